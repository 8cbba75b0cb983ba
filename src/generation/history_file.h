#pragma once
// The list of every file the last run generated, one full path a line, so the
// next run, Clear Files and Exit can delete them again. It also answers which
// files are the program's own: only those may a run replace.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "generation/run_listener.h"
#include "platform/file_system.h"
#include "settings/path_style.h"

namespace orlavin::generation {

class HistoryFile {
  public:
    HistoryFile(platform::FileSystem& files, std::string path, RunListener& listener,
                settings::PathStyle style)
        : files_(files), path_(std::move(path)), listener_(listener), style_(style) {}
    ~HistoryFile();
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;

    // Deletes every listed file the program could have written (an absolute
    // path to a plain .htm file), then starts an empty history. A missing
    // history counts as an empty one; any other line is left alone and reported.
    void reset();
    // Adds one path, on the file before the call returns: a crash after it
    // leaves a history that lists the file. The history stays open meanwhile.
    bool append(const std::string& generatedFile);
    // Closes the history at the end of a run, reporting what its close found.
    void close();

    // Whether the reset left a history that can be written: a run that cannot
    // list what it writes must not write it.
    bool writable() const { return writable_; }

    // Whether a file of this path may be replaced: one the history listed when
    // the run began (and the reset could not delete), or one this run listed.
    bool owns(const std::string& path) const;

  private:
    // A folder's pages as one listing shows them: name -> a plain file or not.
    // Until the folder is listed, its files are looked at one by one. Its
    // pages are kept in the order a run writes them, so the next line of the
    // history most often names the next page: no search, no hash.
    struct Folder {
        size_t lines = 0;  // of the history, naming a file in this folder
        bool listed = false;
        std::error_code listing;
        std::vector<platform::DirEntry> pages;  // a deleted one's kind becomes Missing
        size_t next = 0;

        platform::DirEntry* find(std::string_view name);
    };

    std::error_code removeListed(const std::string& line);
    Folder* folderOf(const std::string& dir);

    platform::FileSystem& files_;
    std::string path_;
    RunListener& listener_;
    settings::PathStyle style_;
    bool writable_ = true;
    std::unique_ptr<platform::TextWriter> out_;
    std::unordered_map<std::string, Folder> folders_;  // during the reset only
    std::unordered_set<std::string> leftOver_;
    // What this run listed, read back from the history at the first file
    // that is in the way: a run rarely meets its own file, and a set of every
    // path would cost each page a hash and an allocation.
    mutable std::optional<std::unordered_set<std::string>> written_;
};

}  // namespace orlavin::generation
