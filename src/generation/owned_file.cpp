#include "generation/owned_file.h"

#include "generation/run_errors.h"

namespace orlavin::generation {

std::unique_ptr<platform::TextWriter> createOwnedFile(platform::FileSystem& files,
                                                      const HistoryFile& history,
                                                      const std::string& path,
                                                      std::error_code& ec) {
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

}  // namespace orlavin::generation
