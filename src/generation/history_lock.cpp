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

std::string historyLockPath(const settings::ProgramPaths& paths) {
    return besideHistory(paths.historyFile, ".lock");
}

HistoryLock lockHistory(const settings::ProgramPaths& paths, platform::FileSystem& files) {
    // Never a history somewhere else, such as the root folder: the next
    // clean-up run elsewhere would not find it.
    HistoryLock held;
    if (paths.stateDirectory.empty() ||
        files.kindOf(paths.stateDirectory, held.ec) != platform::FileKind::Directory) {
        if (!held.ec) {
            held.ec = RunError::NoStateFolder;
        }
        held.failed = Step::FindStateFolder;
        return held;
    }
    held.lock = files.lockFile(historyLockPath(paths), held.ec);
    if (held.ec == std::errc::resource_unavailable_try_again) {
        held.ec = RunError::HistoryHeld;
    }
    return held;
}

std::unique_ptr<platform::FileLock> holdHistory(const settings::ProgramPaths& paths,
                                                platform::FileSystem& files,
                                                RunListener& listener) {
    HistoryLock held = lockHistory(paths, files);
    if (!held.lock) {
        succeeded(
            listener, held.ec, held.failed,
            held.failed == Step::FindStateFolder ? paths.stateDirectory : historyLockPath(paths));
        return nullptr;
    }
    // A history that is no plain file (a link, a FIFO) is never read or written
    // through: its entry goes, and a new list takes its place. When it cannot go
    // (a read-only state folder), no command starts: it could not list its files.
    std::error_code ec;
    const platform::FileKind kind = platform::entryKindOf(files, paths.historyFile, ec);
    if (kind == platform::FileKind::Missing || kind == platform::FileKind::Regular) {
        return std::move(held.lock);
    }
    if (files.removeFile(paths.historyFile)) {
        succeeded(listener, RunError::HistoryNotReplaceable, Step::FindStateFolder,
                  paths.historyFile);
        return nullptr;
    }
    succeeded(listener, RunError::HistoryNotAPlainFile, Step::ReadHistory, paths.historyFile);
    return std::move(held.lock);
}

}  // namespace orlavin::generation
