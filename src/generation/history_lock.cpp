#include "generation/history_lock.h"

#include "generation/run_errors.h"

namespace orlavin::generation {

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
                  Step::LockHistory, lockPath);
    }
    return lock;
}

}  // namespace orlavin::generation
