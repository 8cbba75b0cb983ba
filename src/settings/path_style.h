#pragma once
// The two ways of writing paths: the Windows letter (drive, backslash, upper
// case) and the POSIX paths the program uses on Linux.

#include <string>
#include <string_view>

namespace orlavin::settings {

enum class PathStyle { Windows, Posix };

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

// Directories are stored upper-cased in Windows style; on a case-sensitive file
// system that would name another directory, so Posix style keeps them.
std::string storedDirectory(std::string_view dir, PathStyle style);

}  // namespace orlavin::settings
