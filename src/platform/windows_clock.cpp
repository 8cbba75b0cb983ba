/*
 * Reads the local wall-clock time from Windows, cut to whole seconds.
 */
#include <windows.h>

#include "platform/clock.h"

namespace orlavin::platform {

LocalTime SystemClock::now() {
    SYSTEMTIME t{};
    ::GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

}  // namespace orlavin::platform
