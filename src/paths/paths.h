#pragma once
// Paths as text, in either style: their root, their folder and name, joining,
// comparing, and the forms the program stores and links them in. Nothing here
// looks at a file system.

#include <optional>
#include <string>
#include <string_view>

#include "paths/path_style.h"

namespace orlavin::paths {

// The root an absolute path begins with; empty for a relative one.
// Posix: "/". Windows: "C:\", "C:" (the drive's current folder), "\" (the
// current drive's root), or "\\server\share" (a network path).
std::string_view rootOf(std::string_view path, PathStyle style);

// The root of the drive a path lies on, with its separator: "C:\" for "C:\x"
// and "C:x"; "/" in Posix style, whatever the path; empty when it names no drive.
std::string driveRootOf(std::string_view path, PathStyle style);

// Begins with a root.
inline bool isAbsolute(std::string_view path, PathStyle style) {
    return !rootOf(path, style).empty();
}

constexpr bool endsInSeparator(std::string_view path, PathStyle style) {
    return !path.empty() && path.back() == separator(style);
}

// dir + separator + name, plainly joined: a drive root gives a doubled separator.
inline std::string joinPath(std::string_view dir, std::string_view name, PathStyle style) {
    std::string path(dir);
    path += separator(style);
    path += name;
    return path;
}

// name below dir, with one separator also when dir is a root that ends in it.
std::string childPath(std::string_view dir, std::string_view name, PathStyle style);

// What joinPath joined: the folder before the last separator (the root keeps
// its separator; empty when there is none), and the name after it.
constexpr std::string_view folderOfPath(std::string_view path, PathStyle style) {
    const std::size_t cut = path.rfind(separator(style));
    return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut == 0 ? 1 : cut);
}
constexpr std::string_view nameOfPath(std::string_view path, PathStyle style) {
    const std::size_t cut = path.rfind(separator(style));
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// The same path, where case is folded whatever the case of its letters.
bool samePath(std::string_view a, std::string_view b, PathStyle style);
// The path is dir or lies below it; a root such as "/" or "C:\" ends in its separator.
bool isUnder(std::string_view path, std::string_view dir, PathStyle style);

// A root ("C:\\", "/") without its separator, so that a name joins below it
// with one separator: "C:", "". Any other folder stays as it is.
std::string joinableFolder(std::string_view dir, PathStyle style);

// A folder as the run uses it: one that is not absolute is taken from the
// start folder, so that the history names the same file wherever a clean-up runs.
std::string absoluteFolder(std::string_view folder, std::string_view startDirectory,
                           PathStyle style);

// The folder without "." and ".." names, doubled separators and separators at
// its end; the root stays as it is. A network path, a drive's current folder
// or a relative path is only freed of separators at its end: what ".." means
// there is for the system to say.
std::string normalFolder(std::string_view path, PathStyle style);

// Directories are stored upper-cased where case is folded; on a case-sensitive
// file system that would name another directory, so Posix style keeps them.
std::string storedDirectory(std::string_view dir, PathStyle style);

// The path of `to` from the folder of the file `from`, its parts joined by
// "/" as a URL joins them ("../web/orlavin.htm"); nothing when the two do not
// lie under one root (another drive or share), or a part is "." or "..",
// where only the whole path says what is meant.
std::optional<std::string> relativePath(std::string_view from, std::string_view to,
                                        PathStyle style);

// A directory as a file URL: Windows style "file:///c|/gifs/buttons",
// Posix style "file:///home/me/gifs".
std::string fileUrl(std::string_view directory, PathStyle style);

}  // namespace orlavin::paths
