#include "generation/history_file.h"

#include <algorithm>

#include "generation/folder_listing.h"
#include "generation/run_errors.h"
#include "platform/write_text_file.h"

namespace orlavin::generation {

namespace {

// A run writes into a handful of folders; a history naming more is not the
// program's, and its other folders are looked at file by file.
constexpr size_t kFoldersListed = 16;
// A Category's folder holds one page among thousands of images: a look at
// each of a few files is cheaper than listing the folder.
constexpr size_t kFilesLookedAt = 8;

// The order a run writes a folder's pages in: that of the images they show.
bool byName(const platform::DirEntry& a, const platform::DirEntry& b) {
    return listingOrder(a.name, b.name);
}

}  // namespace

HistoryFile::~HistoryFile() {
    if (out_) {
        (void)out_->close();  // close() reports; this is only for a run that did not get there
    }
}

void HistoryFile::reset() {
    out_.reset();
    written_.reset();
    std::error_code ec;
    if (auto in = files_.openText(path_, ec)) {
        std::string line;
        while (in->readLine(line)) {
            if (!line.empty()) {
                succeeded(listener_, removeListed(line), Step::DeleteGeneratedFile, line);
            }
        }
        succeeded(listener_, in->error(), Step::ReadHistory, path_);
    } else if (ec != std::errc::no_such_file_or_directory) {
        succeeded(listener_, ec, Step::ReadHistory, path_);
    }
    folders_.clear();
    const std::error_code removed = files_.removeFile(path_);
    if (removed != std::errc::no_such_file_or_directory) {
        succeeded(listener_, removed, Step::DeleteHistory, path_);
    }
    writable_ = succeeded(listener_,
                          platform::writeTextFile(files_, path_, platform::WriteMode::Create,
                                                  std::span<const std::string>()),
                          Step::CreateHistory, path_);
}

HistoryFile::Folder* HistoryFile::folderOf(const std::string& dir) {
    auto found = folders_.find(dir);
    if (found == folders_.end()) {
        if (folders_.size() >= kFoldersListed) {
            return nullptr;
        }
        found = folders_.emplace(dir, Folder{}).first;
    }
    Folder& folder = found->second;
    if (!folder.listed && ++folder.lines > kFilesLookedAt) {
        // One listing tells the kind of every entry: no look at each file.
        folder.listed = true;
        std::vector<platform::DirEntry> entries;
        folder.listing = files_.listDirectory(dir, entries);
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
        const platform::DirEntry key{std::string(name), platform::FileKind::Missing};
        const auto found = std::lower_bound(pages.begin(), pages.end(), key, byName);
        if (found == pages.end() || found->name != name) {
            return nullptr;
        }
        at = static_cast<size_t>(found - pages.begin());
    }
    next = at + 1;
    return &pages[at];
}

std::error_code HistoryFile::removeListed(const std::string& line) {
    // Only what the program could have written goes: an absolute path to a
    // plain .htm file. A damaged history must not take a user's file with it.
    if (!settings::isAbsolute(line, style_)) {
        return RunError::NotAbsolute;
    }
    if (!line.ends_with(".htm")) {
        return RunError::NotAPage;
    }
    if (line.find('\0') != std::string::npos) {
        return RunError::NulInFolderName;  // the system would take a shorter path: another file
    }
    const size_t cut = line.rfind(settings::separator(style_));
    Folder* folder = cut == std::string::npos
                         ? nullptr
                         : folderOf(cut == 0 ? line.substr(0, 1) : line.substr(0, cut));
    // The entry's own kind: a link is Other, never what it points to.
    platform::FileKind kind = platform::FileKind::Missing;
    if (folder == nullptr || folder->listing) {
        // Not listed (few files yet, too many folders, or a folder that can be
        // entered but not read).
        std::error_code ec;
        kind = files_.entryKind(line, ec);
        if (ec) {
            return ec;
        }
    } else if (platform::DirEntry* page = folder->find(std::string_view(line).substr(cut + 1))) {
        kind = page->link ? platform::FileKind::Other : page->kind;
        page->kind = platform::FileKind::Missing;  // listed twice, it is gone the second time
    }
    if (kind == platform::FileKind::Missing) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (kind != platform::FileKind::Regular) {
        return RunError::NotAPlainFile;
    }
    const std::error_code ec = files_.removeFile(line);
    if (ec) {
        leftOver_.insert(line);
    } else {
        listener_.fileRemoved(line);
    }
    return ec;
}

bool HistoryFile::owns(const std::string& path) const {
    if (leftOver_.count(path) != 0) {
        return true;
    }
    if (!written_) {
        // Every line is on the file before the next page is made.
        written_.emplace();
        std::error_code ec;
        if (auto in = files_.openText(path_, ec)) {
            std::string line;
            while (in->readLine(line)) {
                written_->insert(line);
            }
        }
    }
    return written_->count(path) != 0;
}

bool HistoryFile::append(const std::string& generatedFile) {
    // One path a line: a path with a line break would come back as two, and a
    // later clean-up would delete the second, a file that was never written.
    if (generatedFile.find_first_of("\r\n") != std::string::npos) {
        listener_.passedOver({Step::AddToHistory, generatedFile, "path holds a line break"});
        return false;
    }
    std::error_code ec;
    if (!out_) {
        out_ = files_.appendText(path_, ec, platform::WhenMissing::Create);
    }
    if (out_) {
        ec = out_->writeLineThrough(generatedFile);
    }
    if (!succeeded(listener_, ec, Step::AddToHistory, path_)) {
        return false;
    }
    if (written_) {
        written_->insert(generatedFile);
    }
    listener_.fileListed(generatedFile);
    return true;
}

void HistoryFile::close() {
    if (out_) {
        succeeded(listener_, out_->close(), Step::WriteHistory, path_);
        out_.reset();
    }
}

}  // namespace orlavin::generation
