/*
 * Asks the system whether standard error is a terminal; a failed query counts as no.
 */
#include <unistd.h>

#include "platform/terminal.h"

namespace orlavin::platform {

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace orlavin::platform
