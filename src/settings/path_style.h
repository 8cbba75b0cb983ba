#pragma once
// The two ways of writing paths: the Windows letter (drive, backslash, upper
// case) and the POSIX paths the program uses on Linux.

#include <string>
#include <string_view>

#include "platform/path_style.h"

namespace orlavin::settings {

using platform::PathStyle;

inline char separator(PathStyle style) {
    return style == PathStyle::Windows ? '\\' : '/';
}

// dir + separator + name, plainly joined: a drive root gives a doubled separator.
inline std::string joinPath(std::string_view dir, std::string_view name, PathStyle style) {
    std::string path(dir);
    path += separator(style);
    path += name;
    return path;
}

// Posix: begins with "/". Windows: begins with a drive ("C:") or with "\".
inline bool isAbsolute(std::string_view path, PathStyle style) {
    if (style == PathStyle::Posix) {
        return !path.empty() && path.front() == '/';
    }
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && path.front() == '\\');
}

// A folder as the run uses it: one that is not absolute is taken from the
// start folder, so that the history names the same file wherever a clean-up runs.
inline std::string absoluteFolder(std::string_view folder, std::string_view startDirectory,
                                  PathStyle style) {
    if (folder.empty() || isAbsolute(folder, style)) {
        return std::string(folder);
    }
    return joinPath(startDirectory, folder, style);
}

// Directories are stored upper-cased in Windows style; on a case-sensitive file
// system that would name another directory, so Posix style keeps them.
std::string storedDirectory(std::string_view dir, PathStyle style);

}  // namespace orlavin::settings
