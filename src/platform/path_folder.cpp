/*
 * A Folder that holds nothing open: it passes each call on to the file system with whole paths.
 */
#include "platform/file_system.h"

namespace orlavin::platform {

std::error_code PathFolder::list(std::vector<DirEntry>& out) {
    return files_.listDirectory(path_, out);
}

FileKind PathFolder::identityOf(const std::string& path, FileIdentity& identity,
                                std::error_code& ec) {
    return files_.identityOf(path, identity, ec);
}

void PathFolder::removeFiles(std::span<const std::string> paths,
                             std::span<std::error_code> outcomes) {
    files_.removeFiles(paths, outcomes);
}

std::unique_ptr<Folder> FileSystem::openFolder(const std::string& path, std::error_code& ec) {
    // The path is not looked at here, so a missing folder shows only in later calls. The file
    // system must outlive the folder.
    ec.clear();
    return std::make_unique<PathFolder>(*this, path);
}

}  // namespace orlavin::platform
