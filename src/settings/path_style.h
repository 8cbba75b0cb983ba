#pragma once
// The two ways of writing paths: the Windows letter (drive, backslash, upper
// case) and the POSIX paths the program uses on Linux.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/path_style.h"

namespace orlavin::settings {

using platform::PathStyle;

// What a path style decides, in one place; the functions below read it and never
// ask which style it is.
struct PathStyleFacts {
    char separator;
    // Names are the same whatever their case: directories are stored
    // upper-cased and names compared without case.
    bool foldsCase;
    bool hasDrives;             // a path may begin with a drive letter and ':'
    std::size_t rootLength;     // of the root of a drive or the file system: "C:\", "/"
    std::string_view urlStart;  // what a file URL puts before the path
    // Looked for in the Netscape directory, in this order; the first one there starts.
    std::span<const std::string_view> browserPrograms;
};

// explorer.exe opens a page in the user's own browser, so the Windows folder
// serves as the Netscape folder; netscape.exe, the browser the user named by
// its folder, comes first.
inline constexpr std::string_view kWindowsBrowsers[] = {"netscape.exe", "explorer.exe"};
inline constexpr std::string_view kPosixBrowsers[] = {"xdg-open"};

inline constexpr PathStyleFacts kWindowsStyle = {'\\', true, true, 3, "file:///", kWindowsBrowsers};
inline constexpr PathStyleFacts kPosixStyle = {'/', false, false, 1, "file://", kPosixBrowsers};

constexpr const PathStyleFacts& factsOf(PathStyle style) {
    return style == PathStyle::Windows ? kWindowsStyle : kPosixStyle;
}

constexpr char separator(PathStyle style) {
    return factsOf(style).separator;
}

// dir + separator + name, plainly joined: a drive root gives a doubled separator.
inline std::string joinPath(std::string_view dir, std::string_view name, PathStyle style) {
    std::string path(dir);
    path += separator(style);
    path += name;
    return path;
}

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

// Begins with the separator (Posix "/", Windows "\\") or with a drive ("C:").
constexpr bool isAbsolute(std::string_view path, PathStyle style) {
    const PathStyleFacts& facts = factsOf(style);
    return (!path.empty() && path.front() == facts.separator) ||
           (facts.hasDrives && path.size() >= 2 && path[1] == ':');
}

// A root ("C:\\", "/") without its separator, so that a name joins below it
// with one separator: "C:", "". Any other folder stays as it is.
inline std::string joinableFolder(std::string_view dir, PathStyle style) {
    const PathStyleFacts& facts = factsOf(style);
    if (dir.size() == facts.rootLength && dir.back() == facts.separator) {
        dir.remove_suffix(1);
    }
    return std::string(dir);
}

// A directory as a file URL: Windows style "file:///c|/gifs/buttons",
// Posix style "file:///home/me/gifs".
std::string fileUrl(std::string_view directory, PathStyle style);

// A folder as the run uses it: one that is not absolute is taken from the
// start folder, so that the history names the same file wherever a clean-up runs.
inline std::string absoluteFolder(std::string_view folder, std::string_view startDirectory,
                                  PathStyle style) {
    if (folder.empty() || isAbsolute(folder, style)) {
        return std::string(folder);
    }
    return joinPath(startDirectory, folder, style);
}

// Directories are stored upper-cased where case is folded; on a case-sensitive
// file system that would name another directory, so Posix style keeps them.
std::string storedDirectory(std::string_view dir, PathStyle style);

}  // namespace orlavin::settings
