/*
 * Builds the per-user configuration and state folder paths from the environment on each call;
 * nothing is created on disk, and an empty string means neither variable gave an absolute path.
 */
#include <cstdlib>

#include "platform/user_directories.h"

namespace orlavin::platform {

namespace {

std::string xdgDirectory(const char* variable, const char* fallbackUnderHome) {
    std::string base;
    // A relative or empty value counts as unset, so HOME is tried next.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        base = value;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::string(home) + fallbackUnderHome;
    } else {
        return {};
    }
    // A base of /cfg// is cut to /cfg, giving /cfg/orlavin.
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base + "/orlavin";
}

}  // namespace

std::string NativeDirectories::configDirectory() {
    return xdgDirectory("XDG_CONFIG_HOME", "/.config");
}

std::string NativeDirectories::stateDirectory() {
    return xdgDirectory("XDG_STATE_HOME", "/.local/state");
}

}  // namespace orlavin::platform
