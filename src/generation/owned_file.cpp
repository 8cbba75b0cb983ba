/*
 * Creates the run's files without overwriting what others put there, and keeps the history in step
 * with them. createOwnedFile tries a plain creation first and asks who owns the path only when
 * something is already there. createListedFile adds the entry in the history, and one of the two
 * finish functions closes the file and records its identity. The order is therefore create, list,
 * write, finish.
 */
#include "generation/owned_file.h"

#include "generation/run_errors.h"

namespace orlavin::generation {

namespace {

// A plain file of exactly these bytes: nothing is lost by writing it again.
bool holdsExactly(platform::FileSystem& files, const std::string& path, std::string_view content) {
    // The size is compared before the content, so a file of another length is turned down without
    // being read.
    platform::FileIdentity identity;
    std::error_code ec;
    if (files.identityOf(path, identity, ec) != platform::FileKind::Regular ||
        identity.size != content.size()) {
        return false;
    }
    // The buffer has room for one byte more than expected. For 10 bytes of content it holds 11, so
    // a file that grew after the size check can give a count of 11 and fail the comparison.
    std::string bytes(content.size() + 1, '\0');
    size_t got = 0;
    return !files.readStart(path, bytes, got, nullptr, nullptr) && got == content.size() &&
           std::string_view(bytes.data(), got) == content;
}

std::unique_ptr<platform::TextWriter> createNew(platform::FileSystem& files,
                                                const std::string& path,
                                                std::optional<std::string_view> content,
                                                std::error_code& ec) {
    return content ? files.createNewTextWith(path, *content, ec) : files.createNewText(path, ec);
}

}  // namespace

std::unique_ptr<platform::TextWriter> createOwnedFile(platform::FileSystem& files,
                                                      HistoryFile& history, const std::string& path,
                                                      std::error_code& ec,
                                                      std::optional<std::string_view> content) {
    // Asked before the disk is touched. A full history gives NotListed; any other refusal is taken
    // as a request to stop.
    if (!history.mayCreate()) {
        ec = history.full() ? RunError::NotListed : RunError::RunStopped;
        return nullptr;
    }
    if (path.find('\0') != std::string::npos) {
        ec = RunError::NulInFolderName;  // the system would write to a shorter path
        return nullptr;
    }
    std::unique_ptr<platform::TextWriter> out = createNew(files, path, content, ec);
    // Only file_exists leads on to the question of ownership. Success and every other error go
    // back to the caller as they are.
    if (out || ec != std::errc::file_exists) {
        return out;
    }
    // A run killed between making a file and listing it leaves it unlisted:
    // one of the very bytes this run writes there is taken too.
    if (!history.owns(path) && !(content && holdsExactly(files, path, *content))) {
        ec = RunError::NotMadeByOrlavin;
        return nullptr;
    }
    // The path is created anew after the removal, not opened for overwriting, so an entry that
    // appears in between makes the second attempt fail instead of being written over.
    ec = files.removeFile(path);
    return ec ? nullptr : createNew(files, path, content, ec);
}

std::unique_ptr<platform::TextWriter> createListedFile(platform::FileSystem& files,
                                                       HistoryFile& history,
                                                       const std::string& path, std::error_code& ec,
                                                       std::string_view content) {
    // Empty content is passed on as none. Otherwise every empty file at this path would match it
    // byte for byte and be replaced.
    std::unique_ptr<platform::TextWriter> out = createOwnedFile(
        files, history, path, ec, content.empty() ? std::nullopt : std::optional(content));
    if (out && !history.listCreated(path, out)) {
        ec = RunError::NotListed;
    }
    return out;
}

// The identity is asked for after the close and recorded even when the close failed; the caller
// still gets the close's error.
std::error_code finishListedFile(HistoryFile& history, platform::TextWriter& file) {
    const std::error_code ec = file.close();
    history.recordIdentity(file.path(), file.identity());
    return ec;
}

std::error_code finishOneOfMany(HistoryFile& history, platform::TextWriter& file) {
    if (!history.identifiesByListing(file.path())) {
        const std::error_code ec = file.close();
        history.recordWitness(file.path(), file.identity());
        return ec;
    }
    // Must come before close, which would otherwise be too late to tell. Only the path and the
    // byte count are recorded here, and nothing at all when the close failed.
    file.identifyLater();
    const std::error_code ec = file.close();
    if (!ec) {
        history.recordFromListing(file.path(), file.bytesWritten());
    }
    return ec;
}

}  // namespace orlavin::generation
