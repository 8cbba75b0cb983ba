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

std::string madeDirectory(const std::string& dir, PathStyle style, platform::FileSystem& files) {
    if (dir.empty()) {
        return dir;
    }
    const char sep = separator(style);
    for (size_t at = dir.find(sep, 1); at != std::string::npos; at = dir.find(sep, at + 1)) {
        (void)files.createDirectory(dir.substr(0, at));
    }
    (void)files.createDirectory(dir);
    std::error_code ec;
    return files.kindOf(dir, ec) == platform::FileKind::Directory ? dir : std::string();
}

ProgramPaths fixPaths(PathStyle style, platform::SystemDirectories& directories,
                      platform::FileSystem& files) {
    std::string windowsDirectory = madeDirectory(directories.windowsDirectory(), style, files);
    std::string systemDirectory = madeDirectory(directories.systemDirectory(), style, files);
    std::string start = files.currentDirectory();
    if (start.empty()) {
        start.push_back('.');  // the start folder is gone: never fall back to the root
    }
    ProgramPaths paths =
        formPaths(style, std::move(windowsDirectory), std::move(systemDirectory), std::move(start));
    for (const std::string* dir :
         {&paths.workDirectory, &paths.temp1Directory, &paths.temp2Directory}) {
        (void)files.createDirectory(*dir);
    }
    return paths;
}

}  // namespace orlavin::settings
