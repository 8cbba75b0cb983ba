#pragma once
// The start of every command on the history: delete what the last run listed
// and start a history that lists only what could not be deleted.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "generation/identity_records.h"
#include "generation/run_listener.h"
#include "paths/paths.h"
#include "platform/file_system.h"

namespace orlavin::generation {

// What the reset did not delete, with its record (unknown: taken by path).
using KeptFiles = std::vector<std::pair<std::string, platform::FileIdentity>>;

// Whether a reset keeps the small versions of images that are still the
// program's own, for the Create that follows to list again (Create), or
// deletes them as it deletes pages (Clear Files, Exit).
enum class SmallVersions { Delete, Keep };

// Lives for one reset: its listings and the records it read go with it.
class HistoryReset {
  public:
    HistoryReset(platform::FileSystem& files, const std::string& historyFile,
                 const std::string& identityFile, RunListener& listener, paths::PathStyle style,
                 SmallVersions small = SmallVersions::Delete);

    // Deletes every listed file the program could have written (an absolute
    // path to a plain .htm file that is still the file the run recorded). A
    // missing history counts as an empty one; a listed file that is gone is
    // dropped without a word; any other line is left alone and reported.
    // What is still there but could not be deleted comes back, and with
    // SmallVersions::Keep every small version that is still the program's own
    // and its folder. A folder .orlavin goes once it is empty.
    KeptFiles deleteListed();

  private:
    // A folder of the history, held open from its first line: every file is
    // looked at and deleted through it, so a folder moved or replaced meanwhile
    // costs no file of the one now at its path. Its pages as one listing shows
    // them: name -> a plain file or not. Until the folder is listed, its files
    // are looked at one by one. Its pages are kept in byte order, for most
    // names the order a run writes them in, so the next line of the history
    // most often names the next page: no search, no hash.
    struct Folder {
        std::unique_ptr<platform::Folder> open;  // null when it could not be opened
        std::error_code opening;
        size_t lines = 0;  // of the history, naming a file in this folder
        bool listed = false;
        std::error_code listing;
        std::vector<platform::DirEntry> pages;  // a deleted one's kind becomes Missing
        size_t next = 0;

        platform::DirEntry* find(std::string_view name);
    };
    // Listed files of one folder found to be the program's own, waiting to be
    // deleted together through it, each with its record (null: none).
    struct Doomed {
        Folder* folder = nullptr;
        std::vector<std::string> paths;
        std::vector<const platform::FileIdentity*> records;
    };

    // Why a listed file is not deleted (gone already, not the program's, not
    // the file recorded); none when it is to be.
    // `byListing`: told by the folder's listing, without a look at the file.
    // `folder`: the one it was looked at in.
    std::error_code whyNotRemove(const std::string& line, const platform::FileIdentity* recorded,
                                 bool& byListing, Folder*& folder);
    void removeDoomed(Doomed& doomed, KeptFiles& kept);
    // Reports a file the reset did not delete; one still there goes to `kept`.
    void tellNotRemoved(const std::string& line, const platform::FileIdentity* recorded,
                        std::error_code ec, KeptFiles& kept);
    platform::FileKind kindOfListed(const std::string& line, const platform::FileIdentity* recorded,
                                    std::error_code& ec, bool& byListing, Folder*& folder);
    // Beyond the folders kept open, each line's folder is opened for it alone.
    Folder* folderOf(std::string_view dir);
    // The folders .orlavin the history listed, after every file: each goes
    // when it is empty and still the folder the run made.
    void removeSmallVersionFolders(KeptFiles& kept);

    platform::FileSystem& files_;
    std::string historyFile_;
    std::string identityFile_;
    RunListener& listener_;
    paths::PathStyle style_;
    SmallVersions small_;
    std::vector<std::string> smallFolders_;  // listed folders .orlavin, in the history's order
    RecordedIdentities recorded_;
    std::unordered_map<std::string, Folder> folders_;
    std::string lastDir_;
    Folder* lastFolder_ = nullptr;  // that of lastDir_
    Folder lone_;                   // the folder of a line beyond those kept open
};

// Tells the listener of a deleted file: a page, or a small version.
void tellRemoved(RunListener& listener, const std::string& path, paths::PathStyle style);

// Replaces the history and its records by ones that list only `kept`;
// whether the new history could be written.
bool startHistoryAfresh(platform::FileSystem& files, const std::string& historyFile,
                        const std::string& identityFile, const KeptFiles& kept,
                        RunListener& listener);

}  // namespace orlavin::generation
