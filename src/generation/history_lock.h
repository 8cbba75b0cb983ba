#pragma once
// One command at a time on the history: Create, Clear Files and Exit's
// clean-up each hold orlavin.lock beside it while they work.

#include <memory>
#include <string>
#include <string_view>

#include "generation/run_listener.h"
#include "generation/step.h"
#include "platform/file_system.h"
#include "settings/program_paths.h"

namespace orlavin::generation {

// Where a file beside the history lives: "orlavin.hst" gives "orlavin" + suffix.
std::string besideHistory(const std::string& historyFile, std::string_view suffix);

// orlavin.lock, beside the history.
std::string historyLockPath(const settings::ProgramPaths& paths);

// The history's lock, or why it could not be had: the step that failed
// (finding the state folder, or the lock itself) and its reason, HistoryHeld
// while another command holds it.
struct HistoryLock {
    std::unique_ptr<platform::FileLock> lock;
    std::error_code ec;
    Step failed = Step::LockHistory;
};
HistoryLock lockHistory(const settings::ProgramPaths& paths, platform::FileSystem& files);

// Holds the history for one command (Create, Clear Files, Exit's clean-up):
// null, with the reason passed to the listener, when there is no usable state
// folder or another run holds the history. Then the command does not start.
std::unique_ptr<platform::FileLock> holdHistory(const settings::ProgramPaths& paths,
                                                platform::FileSystem& files, RunListener& listener);

}  // namespace orlavin::generation
