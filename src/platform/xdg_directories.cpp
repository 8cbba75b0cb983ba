/*
 * Finds a per-user folder and creates it if needed. An environment variable names its base, or
 * else a default under HOME does. An empty string means no folder could be had.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system_directories.h"

namespace orlavin::platform {

namespace {

// mkdir -p; true when the directory exists afterwards.
bool makeDirectories(const std::string& path) {
    // The search starts past the root slash, so /a/b makes /a and then /a/b.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // EEXIST also comes up for a plain file, so only stat shows that a directory is there.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string xdgDirectory(const char* variable, const char* fallbackUnderHome) {
    std::string base;
    // A relative value counts as unset, and HOME is tried instead.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        base = value;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::string(home) + fallbackUnderHome;
    } else {
        return {};
    }
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    std::string dir = base + "/orlavin";
    return makeDirectories(dir) ? dir : std::string();
}

}  // namespace

std::string XdgDirectories::windowsDirectory() {
    return xdgDirectory("XDG_CONFIG_HOME", "/.config");
}

std::string XdgDirectories::systemDirectory() {
    return xdgDirectory("XDG_STATE_HOME", "/.local/state");
}

}  // namespace orlavin::platform
