#pragma once
// orlavin-batch: Create and Clear Files without a window, for scripts.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace orlavin::batch {

// The exit statuses, so that a script can tell how a command ended.
inline constexpr int kExitOk = 0;  // it reached its end and passed nothing over
// It did not start: no settings file, no state folder, the history held by
// another run, a settings file that defaults would replace.
inline constexpr int kExitNotStarted = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitPassedOver = 3;  // it reached its end but passed steps over

// The status of a command that reached its end.
constexpr int finishedStatus(std::size_t stepsPassedOver) {
    return stepsPassedOver == 0 ? kExitOk : kExitPassedOver;
}

// Whether standard error is a terminal, where progress can be shown.
enum class ErrorStream { File, Terminal };

// Runs the command for the given arguments (without the program name) and
// returns the exit status.
int runBatch(const std::vector<std::string>& arguments, platform::Platform& platform,
             std::ostream& out, std::ostream& err, ErrorStream errorStream = ErrorStream::File);

}  // namespace orlavin::batch
