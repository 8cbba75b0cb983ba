#include "generation/owned_file.h"

#include "generation/run_errors.h"

namespace orlavin::generation {

std::unique_ptr<platform::TextWriter> createOwnedFile(platform::FileSystem& files,
                                                      HistoryFile& history, const std::string& path,
                                                      std::error_code& ec) {
    if (!history.mayCreate()) {
        ec = history.full() ? RunError::NotListed : RunError::RunStopped;
        return nullptr;
    }
    if (path.find('\0') != std::string::npos) {
        ec = RunError::NulInFolderName;  // the system would write to a shorter path
        return nullptr;
    }
    std::unique_ptr<platform::TextWriter> out = files.createNewText(path, ec);
    if (out || ec != std::errc::file_exists) {
        return out;
    }
    if (!history.owns(path)) {
        ec = RunError::NotMadeByOrlavin;
        return nullptr;
    }
    ec = files.removeFile(path);
    return ec ? nullptr : files.createNewText(path, ec);
}

std::unique_ptr<platform::TextWriter> createListedFile(platform::FileSystem& files,
                                                       HistoryFile& history,
                                                       const std::string& path,
                                                       std::error_code& ec) {
    std::unique_ptr<platform::TextWriter> out = createOwnedFile(files, history, path, ec);
    if (out && !history.listCreated(path, out)) {
        ec = RunError::NotListed;
    }
    return out;
}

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
    file.identifyLater();
    const std::error_code ec = file.close();
    if (!ec) {
        history.recordFromListing(file.path(), file.bytesWritten());
    }
    return ec;
}

}  // namespace orlavin::generation
