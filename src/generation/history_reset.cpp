#include "generation/history_reset.h"

#include <algorithm>

#include "generation/run_errors.h"
#include "generation/small_version_names.h"
#include "platform/write_text_file.h"
#include "settings/text.h"

namespace orlavin::generation {

namespace {

// A run writes into a handful of folders; a history naming more is not the
// program's, and its other folders are looked at file by file.
constexpr size_t kFoldersListed = 16;
// A Category's folder holds one page among thousands of images: a look at
// each of a few files is cheaper than listing the folder.
constexpr size_t kFilesLookedAt = 8;
// Files deleted together: enough to keep two at work, few enough that each is
// deleted moments after it was found to be the program's own.
constexpr size_t kRemovedAtOnce = 1024;

// A folder's pages by their bytes: for most names that is also the order a
// run writes them in (that of the images they show), so the next line of the
// history most often names the next page.
bool byName(const platform::DirEntry& a, const platform::DirEntry& b) {
    return a.name < b.name;
}

}  // namespace

HistoryReset::HistoryReset(platform::FileSystem& files, const std::string& historyFile,
                           const std::string& identityFile, RunListener& listener,
                           paths::PathStyle style, SmallVersions small)
    : files_(files),
      historyFile_(historyFile),
      identityFile_(identityFile),
      listener_(listener),
      style_(style),
      small_(small) {}

KeptFiles HistoryReset::deleteListed() {
    // Told once: without its records the listed files are taken by path alone.
    succeeded(listener_, recorded_.read(files_, identityFile_), Step::ReadHistory, identityFile_);
    KeptFiles kept;
    Doomed doomed;
    platform::FileKind kind = platform::FileKind::Missing;
    std::error_code ec;
    if (auto in = files_.openPlainText(historyFile_, kind, ec)) {
        std::string line;
        while (in->readLine(line)) {
            if (!in->lineEnded()) {
                // The line of a file the run removed again, or of one being
                // created when it was killed: no path to trust.
                removeDoomed(doomed, kept);
                succeeded(listener_, RunError::TornLine, Step::ReadHistory, line);
                break;
            }
            if (line.empty()) {
                continue;
            }
            if (paths::isAbsolute(line, style_) && isSmallVersionFolder(line, style_)) {
                smallFolders_.push_back(std::move(line));  // once its files are gone
                continue;
            }
            const platform::FileIdentity* recorded = recorded_.find(line);
            bool byListing = false;
            Folder* folder = nullptr;
            ec = whyNotRemove(line, recorded, byListing, folder);
            if (!ec && small_ == SmallVersions::Keep && recorded != nullptr && recorded->known &&
                isSmallVersionPath(line, style_)) {
                kept.emplace_back(std::move(line), *recorded);  // the next Create may list it again
                continue;
            }
            if (!ec) {
                if (folder != doomed.folder) {
                    removeDoomed(doomed, kept);  // each group goes through its own folder
                    doomed.folder = folder;
                }
                doomed.paths.push_back(std::move(line));
                doomed.records.push_back(recorded);
                // One looked at alone goes at once, as it was found: a path
                // listed twice then finds nothing the second time.
                if (!byListing || doomed.paths.size() == kRemovedAtOnce) {
                    removeDoomed(doomed, kept);
                }
                continue;
            }
            if (!isMissing(ec)) {
                removeDoomed(doomed, kept);  // what came before is told first
            }
            tellNotRemoved(line, recorded, ec, kept);
        }
        removeDoomed(doomed, kept);
        succeeded(listener_, in->error(), Step::ReadHistory, historyFile_);
        removeSmallVersionFolders(kept);
    } else if (ec) {
        succeeded(listener_, ec, Step::ReadHistory, historyFile_);
    } else if (kind != platform::FileKind::Missing) {
        succeeded(listener_, RunError::HistoryNotAPlainFile, Step::ReadHistory, historyFile_);
    }
    return kept;
}

void HistoryReset::removeSmallVersionFolders(KeptFiles& kept) {
    // A folder held open here could not be removed on Windows.
    folders_.clear();
    lastFolder_ = nullptr;
    lastDir_.clear();
    lone_ = Folder{};
    for (std::string& line : smallFolders_) {
        const platform::FileIdentity* recorded = recorded_.find(line);
        platform::FileIdentity now;
        std::error_code ec;
        const platform::FileKind kind = files_.identityOf(line, now, ec);
        if (ec || kind == platform::FileKind::Missing) {
            if (ec && !isMissing(ec)) {
                succeeded(listener_, ec, Step::DeleteGeneratedFile, line);
            }
            continue;
        }
        if (kind != platform::FileKind::Directory) {
            succeeded(listener_, RunError::NotAFolder, Step::DeleteGeneratedFile, line);
            continue;
        }
        // A folder's size and time change with what it holds: its volume and index tell it.
        if (recorded != nullptr && recorded->known && now.known &&
            (recorded->volume != now.volume || recorded->index != now.index)) {
            succeeded(listener_, RunError::ChangedSinceWritten, Step::LeaveChangedFile, line);
            continue;
        }
        const bool holdsKept = std::any_of(kept.begin(), kept.end(), [&](const auto& file) {
            return paths::folderOfPath(file.first, style_) == line;
        });
        if (holdsKept) {
            kept.emplace_back(std::move(line),
                              recorded != nullptr ? *recorded : platform::FileIdentity{});
            continue;
        }
        ec = files_.removeEmptyDirectory(line);
        if (ec && !isMissing(ec)) {
            // Something of the user's is in it: the folder stays, and stays listed. A
            // Create goes on using it; a clean-up that leaves it says why.
            if (small_ == SmallVersions::Delete || ec != std::errc::directory_not_empty) {
                succeeded(listener_, ec, Step::DeleteGeneratedFile, line);
            }
            kept.emplace_back(std::move(line),
                              recorded != nullptr ? *recorded : platform::FileIdentity{});
        }
    }
}

void tellRemoved(RunListener& listener, const std::string& path, paths::PathStyle style) {
    if (isSmallVersionPath(path, style)) {
        listener.smallVersionRemoved(path);
    } else {
        listener.fileRemoved(path);
    }
}

bool startHistoryAfresh(platform::FileSystem& files, const std::string& historyFile,
                        const std::string& identityFile, const KeptFiles& kept,
                        RunListener& listener) {
    for (const std::string* file : {&historyFile, &identityFile}) {
        const std::error_code removed = files.removeFile(*file);
        if (removed && !isMissing(removed)) {
            succeeded(listener, removed, Step::DeleteHistory, *file);
        }
    }
    std::vector<std::string> lines;
    std::vector<std::string> records;
    for (const auto& [line, identity] : kept) {
        lines.push_back(line);
        if (identity.known) {
            records.push_back(recordLine(line, identity));
        }
    }
    const bool writable = succeeded(
        listener, platform::writeTextFile(files, historyFile, platform::WriteMode::Create, lines),
        Step::CreateHistory, historyFile);
    if (!records.empty()) {
        // Without it the kept files are taken by path next time: still theirs.
        succeeded(
            listener,
            platform::writeTextFile(files, identityFile, platform::WriteMode::Create, records),
            Step::CreateHistory, identityFile);
    }
    return writable;
}

HistoryReset::Folder* HistoryReset::folderOf(std::string_view dir) {
    // The history names one folder's files one after another: most lines
    // find their folder without a key made and hashed.
    if (lastFolder_ == nullptr || lastDir_ != dir) {
        auto found = folders_.find(std::string(dir));
        if (found == folders_.end()) {
            if (folders_.size() >= kFoldersListed) {
                lastFolder_ = nullptr;
                lone_ = Folder{};
                lone_.open = files_.openFolder(std::string(dir), lone_.opening);
                return &lone_;
            }
            found = folders_.emplace(std::string(dir), Folder{}).first;
            Folder& opened = found->second;
            opened.open = files_.openFolder(std::string(dir), opened.opening);
        }
        lastDir_ = dir;
        lastFolder_ = &found->second;  // an unordered_map does not move its values
    }
    Folder& folder = *lastFolder_;
    if (folder.open && !folder.listed && ++folder.lines > kFilesLookedAt) {
        // One listing tells the kind of every entry: no look at each file.
        folder.listed = true;
        std::vector<platform::DirEntry> entries;
        folder.listing = folder.open->list(entries);
        const bool smallVersions = isSmallVersionFolder(dir, style_);
        for (platform::DirEntry& entry : entries) {
            if (entry.name.ends_with(".htm") || (smallVersions && isSmallVersionName(entry.name))) {
                folder.pages.push_back(std::move(entry));
            }
        }
        std::sort(folder.pages.begin(), folder.pages.end(), byName);
    }
    return &folder;
}

platform::DirEntry* HistoryReset::Folder::find(std::string_view name) {
    size_t at = next;
    if (at >= pages.size() || pages[at].name != name) {
        const auto found = std::lower_bound(
            pages.begin(), pages.end(), name,
            [](const platform::DirEntry& e, std::string_view n) { return e.name < n; });
        if (found == pages.end() || found->name != name) {
            return nullptr;
        }
        at = static_cast<size_t>(found - pages.begin());
    }
    next = at + 1;
    return &pages[at];
}

// The entry's own kind (a link is Other, never what it points to), and
// ChangedSinceWritten when it is no longer the file recorded. A folder of many
// listed pages was listed once (`byListing`: a second line of the path finds
// the page gone): its listing tells each entry's index. A tile page, whose
// record came from a listing too, is that file while its index is the one
// recorded; a page whose record came from the file itself is looked at
// (size and time tell an edit), as is any page of a folder not listed.
platform::FileKind HistoryReset::kindOfListed(const std::string& line,
                                              const platform::FileIdentity* recorded,
                                              std::error_code& ec, bool& byListing,
                                              Folder*& folder) {
    const bool hasRecord = recorded != nullptr && recorded->known;
    byListing = false;
    folder = folderOf(paths::folderOfPath(line, style_));
    if (!folder->open) {
        if (!isMissing(folder->opening)) {
            ec = folder->opening;
        }
        return platform::FileKind::Missing;
    }
    if (folder->listed && !folder->listing) {
        platform::DirEntry* page = folder->find(paths::nameOfPath(line, style_));
        if (page == nullptr) {
            return platform::FileKind::Missing;
        }
        const platform::FileKind kind = page->link ? platform::FileKind::Other : page->kind;
        page->kind = platform::FileKind::Missing;  // listed twice, it is gone the second time
        byListing = true;
        if (kind != platform::FileKind::Regular || !hasRecord) {
            return kind;
        }
        if (page->index != 0 && page->index != recorded->index) {
            ec = RunError::ChangedSinceWritten;
            return kind;
        }
        if (page->index != 0 && recorded->time == 0) {
            return kind;  // recorded from a listing itself (a tile page): its index is its record
        }
    }
    // Not listed (few files yet, too many folders, or a folder that can be
    // entered but not read), or a listing that tells no index.
    platform::FileIdentity now;
    const platform::FileKind kind = folder->open->identityOf(line, now, ec);
    if (!hasRecord) {
        return kind;
    }
    // A file system that tells no identity leaves the path to decide.
    if (!ec && kind == platform::FileKind::Regular && now.known &&
        !platform::isSameFile(*recorded, now)) {
        ec = RunError::ChangedSinceWritten;
    }
    return kind;
}

std::error_code HistoryReset::whyNotRemove(const std::string& line,
                                           const platform::FileIdentity* recorded, bool& byListing,
                                           Folder*& folder) {
    // Only what the program could have written goes: an absolute path to a
    // plain .htm file. A damaged history must not take a user's file with it.
    if (!paths::isAbsolute(line, style_)) {
        return RunError::NotAbsolute;
    }
    if (!line.ends_with(".htm") && !isSmallVersionPath(line, style_)) {
        return RunError::NotAPage;
    }
    if (line.find('\0') != std::string::npos) {
        return RunError::NulInFolderName;  // the system would take a shorter path: another file
    }
    std::error_code ec;
    const platform::FileKind kind = kindOfListed(line, recorded, ec, byListing, folder);
    if (ec) {
        return ec;
    }
    if (kind == platform::FileKind::Missing) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (kind != platform::FileKind::Regular) {
        return RunError::NotAPlainFile;
    }
    return {};
}

void HistoryReset::removeDoomed(Doomed& doomed, KeptFiles& kept) {
    if (doomed.paths.empty()) {
        return;
    }
    std::vector<std::error_code> outcomes(doomed.paths.size());
    doomed.folder->open->removeFiles(doomed.paths, outcomes);
    for (size_t i = 0; i < doomed.paths.size(); ++i) {
        if (!outcomes[i]) {
            tellRemoved(listener_, doomed.paths[i], style_);
        } else {
            tellNotRemoved(doomed.paths[i], doomed.records[i], outcomes[i], kept);
        }
    }
    doomed.paths.clear();
    doomed.records.clear();
}

void HistoryReset::tellNotRemoved(const std::string& line, const platform::FileIdentity* recorded,
                                  std::error_code ec, KeptFiles& kept) {
    if (isMissing(ec)) {
        return;  // already gone: nothing to tell
    }
    if (ec == RunError::ChangedSinceWritten) {
        succeeded(listener_, ec, Step::LeaveChangedFile, line);
        return;
    }
    succeeded(listener_, ec, Step::DeleteGeneratedFile, line);
    if (ec.category() != runErrorCategory()) {
        // Still there but not deleted: the next clean-up tries again.
        kept.emplace_back(line, recorded != nullptr ? *recorded : platform::FileIdentity{});
    }
}
}  // namespace orlavin::generation
