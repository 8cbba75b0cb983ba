#include "generation/history_file.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "generation/folder_listing.h"
#include "generation/run_errors.h"
#include "platform/interruption.h"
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

size_t hashOf(std::string_view path) {
    return std::hash<std::string_view>{}(path);
}

bool isMissing(std::error_code ec) {
    return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

// One record: "volume index size time length path"; the length tells a line
// cut short (the last one of a run that was killed) from a whole one.
void composeRecord(std::string& line, const std::string& path,
                   const platform::FileIdentity& identity) {
    line.clear();
    char number[24];
    const auto add = [&](auto n) {
        const auto end = std::to_chars(number, number + sizeof number, n).ptr;
        line.append(number, static_cast<size_t>(end - number));
        line += ' ';
    };
    add(identity.volume);
    add(identity.index);
    add(identity.size);
    add(identity.time);
    add(path.size());
    line += path;
}

std::string recordLine(const std::string& path, const platform::FileIdentity& identity) {
    std::string line;
    composeRecord(line, path, identity);
    return line;
}

template <typename Number>
bool readNumber(std::string_view& text, Number& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end == text.data() + text.size() || *end != ' ') {
        return false;
    }
    text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
    return true;
}

bool parseRecord(std::string_view text, std::string_view& path, platform::FileIdentity& identity) {
    size_t length = 0;
    if (!readNumber(text, identity.volume) || !readNumber(text, identity.index) ||
        !readNumber(text, identity.size) || !readNumber(text, identity.time) ||
        !readNumber(text, length) || text.size() != length) {
        return false;
    }
    identity.known = true;
    path = text;
    return true;
}

}  // namespace

std::string besideHistory(const std::string& historyFile, std::string_view suffix) {
    const std::string_view stem =
        std::string_view(historyFile).ends_with(".hst")
            ? std::string_view(historyFile).substr(0, historyFile.size() - 4)
            : std::string_view(historyFile);
    return std::string(stem) + std::string(suffix);
}

std::unique_ptr<platform::FileLock> holdHistory(const settings::ProgramPaths& paths,
                                                platform::FileSystem& files,
                                                RunListener& listener) {
    // Never a history somewhere else, such as the root folder: the next
    // clean-up run elsewhere would not find it.
    std::error_code ec;
    if (paths.stateDirectory.empty() ||
        files.kindOf(paths.stateDirectory, ec) != platform::FileKind::Directory) {
        succeeded(listener, ec ? ec : make_error_code(RunError::NoStateFolder),
                  Step::FindStateFolder, paths.stateDirectory);
        return nullptr;
    }
    const std::string lockPath = besideHistory(paths.historyFile, ".lock");
    std::unique_ptr<platform::FileLock> lock = files.lockFile(lockPath, ec);
    if (!lock) {
        succeeded(listener,
                  ec == std::errc::resource_unavailable_try_again
                      ? make_error_code(RunError::HistoryHeld)
                      : ec,
                  Step::LockHistory, paths.historyFile);
    }
    return lock;
}

HistoryFile::HistoryFile(platform::FileSystem& files, std::string path, RunListener& listener,
                         paths::PathStyle style)
    : files_(files),
      path_(std::move(path)),
      identityPath_(besideHistory(path_, ".ids")),
      listener_(listener),
      style_(style) {}

HistoryFile::~HistoryFile() {
    // close() reports; this is only for a run that did not get there
    if (out_) {
        (void)out_->close();
    }
    if (records_) {
        (void)records_->close();
    }
}

void HistoryFile::forEachRecord(
    const std::function<void(std::string_view, const platform::FileIdentity&)>& take) const {
    platform::FileKind kind = platform::FileKind::Missing;
    std::error_code ec;
    if (auto in = files_.openPlainText(identityPath_, kind, ec)) {
        std::string line;
        std::string_view path;
        platform::FileIdentity identity;
        // A line that does not parse (cut short, or damaged) is no record: its
        // file is taken by path, as before there were records.
        while (in->readLine(line)) {
            if (parseRecord(line, path, identity)) {
                take(path, identity);
            }
        }
    }
}

void HistoryFile::readIdentities() {
    recorded_.clear();
    forEachRecord([this](std::string_view path, const platform::FileIdentity& identity) {
        recorded_.push_back({hashOf(path), identity});
    });
    std::stable_sort(recorded_.begin(), recorded_.end(),
                     [](const Recorded& a, const Recorded& b) { return a.hash < b.hash; });
}

const platform::FileIdentity* HistoryFile::recordedIdentity(const std::string& path) const {
    const size_t hash = hashOf(path);
    auto found = std::upper_bound(recorded_.begin(), recorded_.end(), hash,
                                  [](size_t h, const Recorded& r) { return h < r.hash; });
    if (found == recorded_.begin() || std::prev(found)->hash != hash) {
        return nullptr;
    }
    return &std::prev(found)->identity;  // the last record of the path
}

void HistoryFile::reset() {
    out_.reset();
    records_.reset();
    written_.reset();
    leftOver_.clear();
    reopened_.clear();
    toIdentify_.clear();
    full_ = false;
    size_ = 0;
    readIdentities();
    Kept kept;
    Doomed doomed;
    platform::FileKind kind = platform::FileKind::Missing;
    std::error_code ec;
    if (auto in = files_.openPlainText(path_, kind, ec)) {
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
            const platform::FileIdentity* recorded = recordedIdentity(line);
            bool byListing = false;
            ec = whyNotRemove(line, recorded, byListing);
            if (!ec) {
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
        succeeded(listener_, in->error(), Step::ReadHistory, path_);
    } else if (ec) {
        succeeded(listener_, ec, Step::ReadHistory, path_);
    } else if (kind != platform::FileKind::Missing) {
        succeeded(listener_, RunError::HistoryNotAPlainFile, Step::ReadHistory, path_);
    }
    folders_.clear();
    lastFolder_ = nullptr;
    recorded_.clear();
    recorded_.shrink_to_fit();
    startAfresh(kept);
}

void HistoryFile::startAfresh(const Kept& kept) {
    for (const std::string* file : {&path_, &identityPath_}) {
        const std::error_code removed = files_.removeFile(*file);
        if (removed && !isMissing(removed)) {
            succeeded(listener_, removed, Step::DeleteHistory, *file);
        }
    }
    std::vector<std::string> lines;
    std::vector<std::string> records;
    for (const auto& [line, identity] : kept) {
        lines.push_back(line);
        leftOver_.emplace(line, identity);
        if (identity.known) {
            records.push_back(recordLine(line, identity));
        }
    }
    writable_ = succeeded(
        listener_, platform::writeTextFile(files_, path_, platform::WriteMode::Create, lines),
        Step::CreateHistory, path_);
    if (!records.empty()) {
        // Without it the kept files are taken by path next time: still theirs.
        succeeded(
            listener_,
            platform::writeTextFile(files_, identityPath_, platform::WriteMode::Create, records),
            Step::CreateHistory, identityPath_);
    }
}

HistoryFile::Folder* HistoryFile::folderOf(std::string_view dir) {
    // The history names one folder's files one after another: most lines
    // find their folder without a key made and hashed.
    if (lastFolder_ == nullptr || lastDir_ != dir) {
        auto found = folders_.find(std::string(dir));
        if (found == folders_.end()) {
            if (folders_.size() >= kFoldersListed) {
                return nullptr;
            }
            found = folders_.emplace(std::string(dir), Folder{}).first;
        }
        lastDir_ = dir;
        lastFolder_ = &found->second;  // an unordered_map does not move its values
    }
    Folder& folder = *lastFolder_;
    if (!folder.listed && ++folder.lines > kFilesLookedAt) {
        // One listing tells the kind of every entry: no look at each file.
        folder.listed = true;
        std::vector<platform::DirEntry> entries;
        folder.listing = files_.listDirectory(std::string(dir), entries);
        for (platform::DirEntry& entry : entries) {
            if (entry.name.ends_with(".htm")) {
                folder.pages.push_back(std::move(entry));
            }
        }
        std::sort(folder.pages.begin(), folder.pages.end(), byName);
    }
    return folder.listed ? &folder : nullptr;
}

platform::DirEntry* HistoryFile::Folder::find(std::string_view name) {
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
platform::FileKind HistoryFile::kindOfListed(const std::string& line,
                                             const platform::FileIdentity* recorded,
                                             std::error_code& ec, bool& byListing) {
    const bool hasRecord = recorded != nullptr && recorded->known;
    byListing = false;
    const std::string_view dir = paths::folderOfPath(line, style_);
    Folder* folder = dir.empty() ? nullptr : folderOf(dir);
    if (folder != nullptr && !folder->listing) {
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
    if (!hasRecord) {
        return files_.entryKind(line, ec);
    }
    platform::FileIdentity now;
    const platform::FileKind kind = files_.identityOf(line, now, ec);
    // A file system that tells no identity leaves the path to decide.
    if (!ec && kind == platform::FileKind::Regular && now.known &&
        !platform::isSameFile(*recorded, now)) {
        ec = RunError::ChangedSinceWritten;
    }
    return kind;
}

std::error_code HistoryFile::whyNotRemove(const std::string& line,
                                          const platform::FileIdentity* recorded, bool& byListing) {
    // Only what the program could have written goes: an absolute path to a
    // plain .htm file. A damaged history must not take a user's file with it.
    if (!paths::isAbsolute(line, style_)) {
        return RunError::NotAbsolute;
    }
    if (!line.ends_with(".htm")) {
        return RunError::NotAPage;
    }
    if (line.find('\0') != std::string::npos) {
        return RunError::NulInFolderName;  // the system would take a shorter path: another file
    }
    std::error_code ec;
    const platform::FileKind kind = kindOfListed(line, recorded, ec, byListing);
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

void HistoryFile::removeDoomed(Doomed& doomed, Kept& kept) {
    if (doomed.paths.empty()) {
        return;
    }
    std::vector<std::error_code> outcomes(doomed.paths.size());
    files_.removeFiles(doomed.paths, outcomes);
    for (size_t i = 0; i < doomed.paths.size(); ++i) {
        if (!outcomes[i]) {
            listener_.fileRemoved(doomed.paths[i]);
        } else {
            tellNotRemoved(doomed.paths[i], doomed.records[i], outcomes[i], kept);
        }
    }
    doomed.paths.clear();
    doomed.records.clear();
}

void HistoryFile::tellNotRemoved(const std::string& line, const platform::FileIdentity* recorded,
                                 std::error_code ec, Kept& kept) {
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
    forEachRecord([this](std::string_view path, const platform::FileIdentity& identity) {
        if (auto found = written_->find(std::string(path)); found != written_->end()) {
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
    return writable_ && !full_ && !platform::stopRequested();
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
    listener_.fileListed(generatedFile);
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
    toIdentify_.back().files.push_back({hashOf(path), size});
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
        const size_t hash = hashOf(path);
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
