/*
 * Works out the program's paths from a configuration, a state and a start folder. fixPaths asks
 * the system for them, makes the ones its PathCreation value calls for, and hands them to
 * formPaths, which only joins names and touches no disk. A folder that madeDirectory could not
 * make comes back as an empty string, and that empty string, not an error code, is what the rest
 * of the code tests.
 */
#include "settings/program_paths.h"

namespace orlavin::settings {

namespace {

// Creates a directory and its parents; empty when it is still not there.
std::string madeDirectory(const std::string& dir, paths::PathStyle style,
                          platform::FileSystem& files) {
    if (dir.empty()) {
        return dir;
    }
    const char sep = paths::separator(style);
    // The search starts at 1 so that the leading separator of an absolute path does not yield an
    // empty name. For "/home/u/cfg" the loop makes "/home" and "/home/u", and the call after it
    // makes the whole path.
    for (size_t at = dir.find(sep, 1); at != std::string::npos; at = dir.find(sep, at + 1)) {
        (void)files.createDirectory(dir.substr(0, at));
    }
    (void)files.createDirectory(dir);
    std::error_code ec;
    // The results above are dropped because a parent may exist already. This look at the disk
    // alone decides, so a plain file of that name counts as not made.
    return files.kindOf(dir, ec) == platform::FileKind::Directory ? dir : std::string();
}

}  // namespace

std::string_view soundFileName(Sound sound) {
    switch (sound) {
        case Sound::Start:
            return "vkstart.wav";
        case Sound::Help:
            return "htmlhelp.wav";
        case Sound::Completion:
            return "htmlcomp.wav";
        case Sound::Finish:
            return "vkfinish.wav";
    }
    return {};
}

ProgramPaths formPaths(paths::PathStyle style, std::string configDirectory,
                       std::string stateDirectory, std::string startDirectory) {
    ProgramPaths paths;
    paths.style = style;
    paths.configDirectory = std::move(configDirectory);
    paths.stateDirectory = std::move(stateDirectory);
    paths.settingsFile = paths::joinPath(paths.configDirectory, "orlavin.ini", style);
    paths.optionsFile = paths::joinPath(paths.configDirectory, "options.ini", style);
    paths.historyFile = paths::joinPath(paths.stateDirectory, "orlavin.hst", style);
    paths.startDirectory = std::move(startDirectory);
    if (paths.startDirectory.empty()) {
        return paths;  // no work folders either: Create does not start
    }
    paths.workDirectory = paths::joinPath(paths.startDirectory, "htmlwork", style);
    paths.temp1Directory = paths::joinPath(paths.workDirectory, "temp1", style);
    paths.temp2Directory = paths::joinPath(paths.workDirectory, "temp2", style);
    return paths;
}

ProgramPaths fixPaths(paths::PathStyle style, platform::UserDirectories& directories,
                      platform::FileSystem& files, PathCreation creation) {
    const std::string named = directories.configDirectory();
    std::string config = named;
    std::string state = directories.stateDirectory();
    if (creation == PathCreation::Everything || creation == PathCreation::SettingsOnly) {
        config = madeDirectory(config, style, files);
    }
    if (creation == PathCreation::Everything || creation == PathCreation::HistoryOnly) {
        state = madeDirectory(state, style, files);
    }
    // Empty when the start folder has no path (gone, or longer than the
    // system allows): never the root, never "." for a path a history keeps.
    ProgramPaths paths =
        formPaths(style, std::move(config), std::move(state), files.currentDirectory());
    // When the system named no folder, this copies an empty name, and missingSettingsFolder tells
    // the two cases apart by that.
    if (paths.configDirectory.empty()) {
        paths.unmadeConfigDirectory = named;
    }
    return paths;
}

}  // namespace orlavin::settings
