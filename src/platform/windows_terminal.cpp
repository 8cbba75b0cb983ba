/*
 * Asks the C runtime whether standard error is a character device.
 */
#include <io.h>

#include <cstdio>

#include "platform/terminal.h"

namespace orlavin::platform {

bool standardErrorIsTerminal() {
    return ::_isatty(::_fileno(stderr)) != 0;
}

}  // namespace orlavin::platform
