#pragma once
// The paths fixed once at start and never changed afterwards.

#include <string>
#include <string_view>

#include "paths/paths.h"
#include "platform/file_system.h"
#include "platform/user_directories.h"

namespace orlavin::settings {

// The four sounds, kept in the configuration directory.
enum class Sound { Start, Help, Completion, Finish };
std::string_view soundFileName(Sound sound);
inline constexpr Sound kSounds[] = {Sound::Start, Sound::Help, Sound::Completion, Sound::Finish};

struct ProgramPaths {
    paths::PathStyle style = paths::PathStyle::Posix;
    std::string configDirectory;        // settings, options and sounds; empty when there is none
    std::string unmadeConfigDirectory;  // the one the system names, when it could not be made
    std::string stateDirectory;         // the history of generated files
    std::string settingsFile;
    std::string optionsFile;  // Orlavin's own options, beside the settings file
    std::string historyFile;
    std::string startDirectory;  // empty when the start folder has no path the system gives
    std::string workDirectory;
    std::string temp1Directory;  // tile pages of the Backgrounds
    std::string temp2Directory;  // tile pages of the Extra Backgrounds

    std::string soundFile(Sound sound) const {
        return paths::joinPath(configDirectory, soundFileName(sound), style);
    }
    // The temporary list files live in the start directory.
    std::string inStartDirectory(std::string_view name) const {
        return paths::joinPath(startDirectory, name, style);
    }
};

// Forms every path from the two directories and the current directory.
ProgramPaths formPaths(paths::PathStyle style, std::string configDirectory,
                       std::string stateDirectory, std::string startDirectory);

// What fixing the paths may create on disk.
enum class PathCreation {
    Nothing,       // only look: to find the settings file before anything is made
    HistoryOnly,   // the state directory, for a Clear Files that needs nothing else
    SettingsOnly,  // the configuration directory, for a settings file written on its own
    Everything,    // both directories: start-up
};

// Looks up the directories (creating them when asked; one that cannot be made
// counts as not found) and forms the paths. The work directory with temp1 and
// temp2 is made by the run that first writes tile pages there.
ProgramPaths fixPaths(paths::PathStyle style, platform::UserDirectories& directories,
                      platform::FileSystem& files,
                      PathCreation creation = PathCreation::Everything);

}  // namespace orlavin::settings
