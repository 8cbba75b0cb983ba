#pragma once
// The list of every file the last run generated, one full path a line, so the
// next run, Clear Files and Exit can delete them again. It also answers which
// files are the program's own: only those may a run replace.

#include <string>
#include <unordered_set>

#include "generation/run_listener.h"
#include "platform/file_system.h"
#include "settings/path_style.h"

namespace orlavin::generation {

class HistoryFile {
  public:
    HistoryFile(platform::FileSystem& files, std::string path, RunListener& listener,
                settings::PathStyle style)
        : files_(files), path_(std::move(path)), listener_(listener), style_(style) {}

    // Deletes every listed plain file, then starts an empty history. A missing
    // history counts as an empty one; a line that is not an absolute path is
    // left alone, since run from another folder it would name another file.
    void reset();
    // Adds one path, written through before the call returns.
    bool append(const std::string& generatedFile);
    // Whether the reset left a history that can be written: a run that cannot
    // list what it writes must not write it.
    bool writable() const { return writable_; }

    // Whether a file of this path may be replaced: one the history listed when
    // the run began (and the reset could not delete), or one this run listed.
    bool owns(const std::string& path) const {
        return leftOver_.count(path) != 0 || written_.count(path) != 0;
    }

  private:
    std::error_code removeListed(const std::string& line);

    platform::FileSystem& files_;
    std::string path_;
    RunListener& listener_;
    settings::PathStyle style_;
    bool writable_ = true;
    std::unordered_set<std::string> leftOver_;
    std::unordered_set<std::string> written_;
};

}  // namespace orlavin::generation
