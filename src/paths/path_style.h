#pragma once
// The two ways of writing paths: the Windows letter (drive, backslash, upper
// case) and the POSIX paths the program uses on Linux. What a style decides
// stands here once; the path functions read it and never ask which style it is.

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/path_style.h"

namespace orlavin::paths {

using platform::PathStyle;

struct PathStyleFacts {
    char separator;
    // Names are the same whatever their case: directories are stored
    // upper-cased and names compared without case.
    bool foldsCase;
    bool hasDrives;  // a path may begin with a drive letter and ':'
    // The length of a drive's or the file system's root with its separator:
    // "C:\", "/". A control folder of this length that ends in the separator
    // loses it, so that the page's name joins with one separator.
    std::size_t rootLength;
    std::string_view urlStart;  // what a file URL puts before the path
    // Looked for in the Netscape directory, in this order; the first one there starts.
    std::span<const std::string_view> browserPrograms;
    // Where a user usually finds the first of them, as a help text says it.
    std::string_view browserFolderHint;
};

// explorer.exe opens a page in the user's own browser, so the Windows folder
// serves as the Netscape folder; netscape.exe, the browser the user named by
// its folder, comes first.
inline constexpr std::string_view kWindowsBrowsers[] = {"netscape.exe", "explorer.exe"};
inline constexpr std::string_view kPosixBrowsers[] = {"xdg-open"};

inline constexpr PathStyleFacts kWindowsStyle = {'\\',
                                                 true,
                                                 true,
                                                 3,
                                                 "file:///",
                                                 kWindowsBrowsers,
                                                 "or the Windows folder, which holds explorer.exe"};
inline constexpr PathStyleFacts kPosixStyle = {
    '/', false, false, 1, "file://", kPosixBrowsers, "usually /usr/bin"};

constexpr const PathStyleFacts& factsOf(PathStyle style) {
    return style == PathStyle::Windows ? kWindowsStyle : kPosixStyle;
}

constexpr char separator(PathStyle style) {
    return factsOf(style).separator;
}

// The program the Launch box starts, as the window and the reports name it.
constexpr std::string_view browserProgramName(PathStyle style) {
    return factsOf(style).browserPrograms.front();
}

// The main window's rules count a folder's characters, not its names: a path of
// three characters, as long as a drive root such as "C:\", is no folder to
// write into. The same count holds in both styles.
inline constexpr std::size_t kDriveRootLength = 3;

}  // namespace orlavin::paths
