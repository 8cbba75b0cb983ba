#include "generation/history_file.h"

#include <algorithm>

#include "generation/history_lock.h"
#include "generation/history_reset.h"
#include "generation/identity_records.h"
#include "generation/run_errors.h"
#include "generation/small_version_names.h"
#include "settings/text.h"

namespace orlavin::generation {

HistoryFile::HistoryFile(platform::FileSystem& files, std::string path, RunListener& listener,
                         paths::PathStyle style, const platform::StopSignal& stop)
    : files_(files),
      path_(std::move(path)),
      identityPath_(besideHistory(path_, ".ids")),
      listener_(listener),
      style_(style),
      stop_(stop) {}

HistoryFile::~HistoryFile() {
    // close() reports; this is only for a run that did not get there
    if (out_) {
        (void)out_->close();
    }
    if (records_) {
        (void)records_->close();
    }
}

void HistoryFile::reset(SmallVersions small) {
    out_.reset();
    keptSmall_.clear();
    keptFolders_.clear();
    records_.reset();
    written_.reset();
    leftOver_.clear();
    reopened_.clear();
    toIdentify_.clear();
    full_ = false;
    size_ = 0;
    // The reset's listings and records go before the new history is written.
    const KeptFiles kept =
        HistoryReset(files_, path_, identityPath_, listener_, style_, small).deleteListed();
    leftOver_.insert(kept.begin(), kept.end());
    if (small == SmallVersions::Keep) {
        for (const auto& [path, identity] : kept) {
            if (isSmallVersionPath(path, style_)) {
                keptSmall_.insert(path);
            } else if (isSmallVersionFolder(path, style_)) {
                keptFolders_.insert(path);
            }
        }
    }
    writable_ = startHistoryAfresh(files_, path_, identityPath_, kept, listener_);
}

bool HistoryFile::claimKept(const std::string& path) {
    return keptSmall_.erase(path) != 0;
}

bool HistoryFile::keptFolder(const std::string& path) const {
    return keptFolders_.count(path) != 0;
}

void HistoryFile::sweepUnclaimed() {
    std::vector<std::string> unclaimed(keptSmall_.begin(), keptSmall_.end());
    keptSmall_.clear();
    std::sort(unclaimed.begin(), unclaimed.end());  // each folder's together
    std::unique_ptr<platform::Folder> folder;
    std::string_view folderPath;
    std::unordered_set<std::string> swept;  // folders that held an unclaimed one
    for (const std::string& path : unclaimed) {
        // Looked at and deleted through the folder it lies in, as the reset deletes.
        if (!folder || paths::folderOfPath(path, style_) != folderPath) {
            folderPath = paths::folderOfPath(path, style_);
            std::error_code opening;
            folder = files_.openFolder(std::string(folderPath), opening);
            if (!folder) {
                continue;  // gone with its folder: nothing to delete
            }
            swept.emplace(folderPath);
        }
        const auto kept = leftOver_.find(path);
        platform::FileIdentity now;
        std::error_code ec;
        if (folder->identityOf(path, now, ec) != platform::FileKind::Regular || ec ||
            (kept != leftOver_.end() && kept->second.known && now.known &&
             !platform::isSameFile(kept->second, now))) {
            continue;  // gone, or changed since the reset looked: the user's now
        }
        std::error_code removed;
        folder->removeFiles({&path, 1}, {&removed, 1});
        if (!removed) {
            listener_.smallVersionRemoved(path);
        } else if (!isMissing(removed)) {
            succeeded(listener_, removed, Step::DeleteGeneratedFile, path);
        }
    }
    folder.reset();  // a folder held open could not be removed on Windows
    for (const std::string& kept : keptFolders_) {
        // One that still holds small versions stays; so does whatever else is in it. One
        // whose every small version this run took is not empty: no call for it.
        if (swept.count(kept) != 0) {
            (void)files_.removeEmptyDirectory(kept);
        }
    }
}

void HistoryFile::loadWritten() {
    if (written_) {
        return;
    }
    // Every line is on the file before the next page is made; the records
    // wait in their buffer until now.
    identifyListed();
    if (records_) {
        (void)records_->flushThrough();
    }
    written_.emplace();
    std::error_code ec;
    platform::FileKind kind = platform::FileKind::Missing;
    if (auto in = files_.openPlainText(path_, kind, ec)) {
        std::string line;
        while (in->readLine(line) && in->lineEnded()) {
            written_->emplace(line, platform::FileIdentity{});
        }
    }
    (void)forEachRecord(files_, identityPath_,
                        [this](std::string_view path, const platform::FileIdentity& identity) {
                            if (auto found = written_->find(std::string(path));
                                found != written_->end()) {
                                found->second = identity;
                            }
                        });
    for (const auto& [path, identity] : reopened_) {
        if (auto found = written_->find(path); found != written_->end()) {
            found->second = identity;
        }
    }
}

bool HistoryFile::owns(const std::string& path) {
    platform::FileIdentity recorded;
    if (auto kept = leftOver_.find(path); kept != leftOver_.end()) {
        recorded = kept->second;
    } else {
        loadWritten();
        const auto found = written_->find(path);
        if (found == written_->end()) {
            return false;
        }
        recorded = found->second;
    }
    if (!recorded.known) {
        return true;  // listed before records were kept: by its path
    }
    platform::FileIdentity now;
    std::error_code ec;
    return files_.identityOf(path, now, ec) == platform::FileKind::Regular && !ec &&
           (!now.known || platform::isSameFile(recorded, now));
}

bool HistoryFile::mayCreate() const {
    return writable_ && !full_ && !stop_.requested();
}

bool HistoryFile::append(const std::string& generatedFile) {
    // One path a line: a path with a line break would come back as two, and a
    // later clean-up would delete the second, a file that was never written.
    if (settings::hasLineBreak(generatedFile)) {
        listener_.passedOver({Step::AddToHistory, generatedFile, "path holds a line break"});
        return false;
    }
    if (full_) {
        return false;  // reported once, when it happened
    }
    std::error_code ec;
    if (!out_) {
        out_ = files_.appendText(path_, ec, platform::WhenMissing::Create);
        platform::FileIdentity now;
        if (out_ && !out_->identifyNow(now)) {
            size_ = now.size;  // what the reset kept
        }
    }
    if (out_) {
        ec = out_->writeLineThrough(generatedFile);
    }
    if (!succeeded(listener_, ec, Step::AddToHistory, path_)) {
        // A writer keeps its first error: every later line would be lost too,
        // so none is tried. A line written in part is cut back now (or, when
        // that fails too, dropped at the next reset).
        full_ = true;
        if (out_) {
            (void)out_->cutBack(size_);
        }
        return false;
    }
    size_ += generatedFile.size() + 2;
    if (written_) {
        written_->emplace(generatedFile, platform::FileIdentity{});
    }
    if (isSmallVersionPath(generatedFile, style_)) {
        listener_.smallVersionListed(generatedFile);
    } else if (!isSmallVersionFolder(generatedFile, style_)) {
        listener_.fileListed(generatedFile);
    }
    return true;
}

bool HistoryFile::listCreated(const std::string& path,
                              std::unique_ptr<platform::TextWriter>& file) {
    if (append(path)) {
        return true;
    }
    (void)file->close();  // nothing was written to it yet
    file.reset();
    const std::error_code removed = files_.removeFile(path);
    if (removed && !isMissing(removed)) {
        succeeded(listener_, removed, Step::DeleteGeneratedFile, path);
    }
    return false;
}

void HistoryFile::writeRecord(const std::string& path, const platform::FileIdentity& identity) {
    std::error_code ec;
    if (!records_) {
        records_ = files_.appendText(identityPath_, ec, platform::WhenMissing::Create);
        if (!records_) {
            return;  // files without a record are taken by path: as before
        }
    }
    composeRecord(record_, path, identity);
    records_->writeLine(record_);
}

bool HistoryFile::identifiesByListing(const std::string& path) const {
    const std::string_view folder = paths::folderOfPath(path, style_);
    return !folder.empty() && !toIdentify_.empty() && toIdentify_.back().folder == folder;
}

void HistoryFile::recordWitness(const std::string& path, const platform::FileIdentity& identity) {
    recordIdentity(path, identity);
    const std::string_view folder = paths::folderOfPath(path, style_);
    if (folder.empty() || !identity.known) {
        return;  // the others are looked at one by one, as this one was
    }
    toIdentify_.push_back(
        {std::string(folder), std::string(paths::nameOfPath(path, style_)), identity, {}});
}

void HistoryFile::recordFromListing(const std::string& path, std::uint64_t size) {
    toIdentify_.back().files.push_back({pathHash(path), size});
}

void HistoryFile::identifyListed() {
    for (ListedFolder& listed : toIdentify_) {
        recordListedFolder(listed);
    }
    toIdentify_.clear();
}

void HistoryFile::recordListedFolder(ListedFolder& listed) {
    std::vector<platform::DirEntry> entries;
    if (listed.files.empty() || files_.listDirectory(listed.folder, entries)) {
        return;  // not recorded: taken by path
    }
    std::string path = paths::joinPath(listed.folder, "", style_);
    const size_t stem = path.size();
    const platform::FileIdentity& witness = listed.witnessIdentity;
    std::error_code ec;
    bool sameFolder = false;
    for (const platform::DirEntry& entry : entries) {
        if (entry.name == listed.witness) {
            platform::FileIdentity now;
            path += entry.name;
            sameFolder = entry.index != 0
                             ? entry.index == witness.index && !entry.link
                             : files_.identityOf(path, now, ec) == platform::FileKind::Regular &&
                                   platform::isSameFile(witness, now);
            break;
        }
    }
    std::sort(listed.files.begin(), listed.files.end(),
              [](const Written& a, const Written& b) { return a.hash < b.hash; });
    for (const platform::DirEntry& entry : entries) {
        if (entry.link || entry.kind != platform::FileKind::Regular) {
            continue;
        }
        path.resize(stem);
        path += entry.name;
        const size_t hash = pathHash(path);
        const auto found = std::lower_bound(listed.files.begin(), listed.files.end(), hash,
                                            [](const Written& w, size_t h) { return w.hash < h; });
        if (found == listed.files.end() || found->hash != hash) {
            continue;
        }
        // Index 0, when the folder is another one now: what the run wrote
        // went with the old one, and no file here has that index.
        platform::FileIdentity identity{witness.volume, sameFolder ? entry.index : 0, found->size,
                                        0, true};
        if (sameFolder && entry.index == 0 &&
            files_.identityOf(path, identity, ec) != platform::FileKind::Regular) {
            continue;
        }
        recordIdentity(path, identity);
    }
}

void HistoryFile::recordIdentity(const std::string& path, const platform::FileIdentity& identity,
                                 bool reopened) {
    if (!identity.known) {
        return;
    }
    if (reopened) {
        // Its record waits for the end of the run: a record on the file that
        // a later append outdates would make a killed run's file look changed.
        // Until then it is taken by its path, like any file without a record.
        reopened_[path] = identity;
    } else {
        writeRecord(path, identity);
    }
    if (written_) {
        (*written_)[path] = identity;
    }
}

const platform::FileIdentity* HistoryFile::reopenedIdentity(const std::string& path) const {
    const auto found = reopened_.find(path);
    return found == reopened_.end() ? nullptr : &found->second;
}

void HistoryFile::close() {
    if (out_) {
        const std::error_code closed = out_->close();
        if (!full_) {  // else told when it happened
            succeeded(listener_, closed, Step::WriteHistory, path_);
        }
        out_.reset();
    }
    identifyListed();
    for (const auto& [path, identity] : reopened_) {
        writeRecord(path, identity);
    }
    if (records_) {
        succeeded(listener_, records_->close(), Step::WriteHistory, identityPath_);
        records_.reset();
    }
}

}  // namespace orlavin::generation
