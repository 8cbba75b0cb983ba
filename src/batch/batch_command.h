#pragma once
// orlavin-batch: Create and Clear Files without a window, for scripts.

#include <ostream>
#include <string>
#include <vector>

#include "batch/exit_status.h"
#include "platform/platform.h"

namespace orlavin::batch {

// Whether standard error is a terminal, where progress can be shown.
enum class ErrorStream { File, Terminal };

// Runs the command for the given arguments (without the program name) and
// returns the exit status.
int runBatch(const std::vector<std::string>& arguments, platform::Platform& platform,
             std::ostream& out, std::ostream& err, ErrorStream errorStream = ErrorStream::File);

}  // namespace orlavin::batch
