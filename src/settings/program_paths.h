#pragma once
// The paths fixed once at start and never changed afterwards.

#include <string>

#include "platform/file_system.h"
#include "platform/system_directories.h"
#include "settings/path_style.h"

namespace orlavin::settings {

struct ProgramPaths {
    PathStyle style = PathStyle::Posix;
    std::string windowsDirectory;  // settings and sounds
    std::string systemDirectory;   // the history of generated files
    std::string settingsFile;
    std::string historyFile;
    std::string startDirectory;
    std::string workDirectory;
    std::string temp1Directory;  // tile pages of the Backgrounds
    std::string temp2Directory;  // tile pages of the Extra Backgrounds

    // A file in the Windows directory, such as a sound.
    std::string inWindowsDirectory(std::string_view name) const {
        return joinPath(windowsDirectory, name, style);
    }
    // The temporary list files live in the start directory.
    std::string inStartDirectory(std::string_view name) const {
        return joinPath(startDirectory, name, style);
    }
};

// Forms every path from the two directories and the current directory.
ProgramPaths formPaths(PathStyle style, std::string windowsDirectory, std::string systemDirectory,
                       std::string startDirectory);

// Creates a directory and its parents; empty when it is still not there.
std::string madeDirectory(const std::string& dir, PathStyle style, platform::FileSystem& files);

// Looks up the directories (creating them when missing; one that cannot be
// made counts as not found), forms the paths and creates the work directory
// with temp1 and temp2; a creation that fails (most often: it exists) is passed over.
ProgramPaths fixPaths(PathStyle style, platform::SystemDirectories& directories,
                      platform::FileSystem& files);

}  // namespace orlavin::settings
