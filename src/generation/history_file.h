#pragma once
// The list of every file the last run generated, one full path a line, so the
// next run, Clear Files and Exit can delete them again. It also answers which
// files are the program's own: only those may a run replace.
//
// Beside it, the identity file (orlavin.ids) records what each listed file was
// when the run finished it, one line a file: volume, index, size, time, the
// path's length and the path. A file is the program's own only while it is
// still that file: one whose folder was replaced, or that the user edited, is
// left alone. A line of the history without a record (a history from before
// the identity file, or a run that ended without its last records) is taken by
// its path, as before. The history itself holds the paths alone.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "generation/history_reset.h"
#include "generation/run_listener.h"
#include "paths/paths.h"
#include "platform/file_system.h"
#include "platform/interruption.h"

namespace orlavin::generation {

class HistoryFile {
  public:
    // `stop`: whether the run was asked to stop (mayCreate).
    HistoryFile(platform::FileSystem& files, std::string path, RunListener& listener,
                paths::PathStyle style, const platform::StopSignal& stop);
    ~HistoryFile();
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;

    // Deletes every listed file the program could have written, then starts
    // a history that lists only what could not be deleted (HistoryReset), and
    // with SmallVersions::Keep the small versions that are still its own.
    void reset(SmallVersions small = SmallVersions::Delete);
    // A small version the reset kept, taken by this run (true once per path):
    // it is listed already. What no one takes goes at sweepUnclaimed().
    bool claimKept(const std::string& path);
    // Whether the reset kept this folder of small versions: it is the program's own.
    bool keptFolder(const std::string& path) const;
    // Deletes the kept small versions this run did not take (their images
    // changed or went), while each is still the file recorded, and their
    // folders once empty. They stay listed: gone, the next reset drops them.
    void sweepUnclaimed();
    // Adds one path, on the file before the call returns: a crash after it
    // leaves a history that lists the file. The history stays open meanwhile.
    // Once a line could not be written, no later one is tried.
    bool append(const std::string& generatedFile);
    // Lists a file the run has just created, before anything is written to it.
    // When the history cannot take the line, the file is closed and removed
    // again (it is the run's own) and `file` is reset: false.
    bool listCreated(const std::string& path, std::unique_ptr<platform::TextWriter>& file);
    // What a finished file is, after its writer closed. `reopened`: a file the
    // run appends to later (the control screen), whose record is looked at then
    // and written when the history closes.
    void recordIdentity(const std::string& path, const platform::FileIdentity& identity,
                        bool reopened = false);
    // Many files written into one folder (the tile pages) are not each looked
    // at: the first is (a witness), the others are recorded from one listing
    // of the folder at identifyListed(), their index from the listing, their
    // size as written, no time. Whether `path` is one of those others.
    bool identifiesByListing(const std::string& path) const;
    // The first of its folder, with the identity its writer took.
    void recordWitness(const std::string& path, const platform::FileIdentity& identity);
    void recordFromListing(const std::string& path, std::uint64_t size);
    // Records the files recordFromListing() named. When the listing does not
    // show the witness as it was, the folder at the path is another one now
    // (replaced during the run): each file is recorded as none the path can
    // name, so what stands there is left alone. One the listing tells no
    // index of is looked at alone; one no longer there gets no record.
    void identifyListed();
    // The last record of a file recorded as reopened; null when none.
    const platform::FileIdentity* reopenedIdentity(const std::string& path) const;
    // Closes the history at the end of a run, reporting what its close found.
    void close();

    // Whether the reset left a history that can be written: a run that cannot
    // list what it writes must not write it.
    bool writable() const { return writable_; }
    // Whether the run may create its next file: the history takes lines and
    // no one asked the run to stop.
    bool mayCreate() const;
    // Whether a line could not be written to the history in this run.
    bool full() const { return full_; }

    // Whether a file of this path may be replaced: one the history listed when
    // the run began (and the reset could not delete), or one this run listed,
    // while it is still the file recorded.
    bool owns(const std::string& path);

  private:
    struct Written {
        size_t hash;  // of the path
        std::uint64_t size;
    };
    struct ListedFolder {
        std::string folder;
        std::string witness;  // the name of its first file
        platform::FileIdentity witnessIdentity;
        std::vector<Written> files;
    };
    void recordListedFolder(ListedFolder& listed);
    void writeRecord(const std::string& path, const platform::FileIdentity& identity);
    void loadWritten();

    platform::FileSystem& files_;
    std::string path_;
    std::string identityPath_;
    RunListener& listener_;
    paths::PathStyle style_;
    const platform::StopSignal& stop_;
    bool writable_ = true;
    bool full_ = false;
    std::uint64_t size_ = 0;  // of the history as written so far
    std::unique_ptr<platform::TextWriter> out_;
    // Records are written through a buffer: a run that is killed loses only
    // the last ones, whose files are then taken by path.
    std::unique_ptr<platform::TextWriter> records_;
    std::string record_;  // the one being written
    // What the reset could not delete, with its record (unknown: by path).
    std::unordered_map<std::string, platform::FileIdentity> leftOver_;
    std::unordered_map<std::string, platform::FileIdentity> reopened_;
    std::unordered_set<std::string> keptSmall_;    // kept by the reset, not yet claimed
    std::unordered_set<std::string> keptFolders_;  // folders of small versions the reset kept
    std::vector<ListedFolder> toIdentify_;         // waiting for identifyListed()
    // What this run listed and recorded, read back from the files at the
    // first file that is in the way: a run rarely meets its own file, and a
    // map of every path would cost each page a hash and an allocation.
    std::optional<std::unordered_map<std::string, platform::FileIdentity>> written_;
};

}  // namespace orlavin::generation
