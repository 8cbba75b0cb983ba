/*
 * Reads the system time in whole seconds and splits it in the local time zone.
 */
#include <ctime>

#include "platform/clock.h"

namespace orlavin::platform {

LocalTime SystemClock::now() {
    const std::time_t t = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&t, &parts);
    // tm_year 125 and tm_mon 0 become 2025 and 1.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace orlavin::platform
