#include "settings/program_paths.h"

namespace orlavin::settings {

ProgramPaths formPaths(PathStyle style, std::string windowsDirectory, std::string systemDirectory,
                       std::string startDirectory) {
    ProgramPaths paths;
    paths.style = style;
    paths.windowsDirectory = std::move(windowsDirectory);
    paths.systemDirectory = std::move(systemDirectory);
    paths.settingsFile = joinPath(paths.windowsDirectory, "orlavin.ini", style);
    paths.historyFile = joinPath(paths.systemDirectory, "orlavin.hst", style);
    paths.startDirectory = std::move(startDirectory);
    paths.workDirectory = joinPath(paths.startDirectory, "htmlwork", style);
    paths.temp1Directory = joinPath(paths.workDirectory, "temp1", style);
    paths.temp2Directory = joinPath(paths.workDirectory, "temp2", style);
    return paths;
}

ProgramPaths fixPaths(PathStyle style, platform::SystemDirectories& directories,
                      platform::FileSystem& files) {
    std::string windowsDirectory = directories.windowsDirectory();
    std::string systemDirectory = directories.systemDirectory();
    ProgramPaths paths = formPaths(style, std::move(windowsDirectory), std::move(systemDirectory),
                                   files.currentDirectory());
    for (const std::string* dir :
         {&paths.workDirectory, &paths.temp1Directory, &paths.temp2Directory}) {
        (void)files.createDirectory(*dir);
    }
    return paths;
}

}  // namespace orlavin::settings
