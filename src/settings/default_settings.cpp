#include "settings/default_settings.h"

#include "settings/settings_file.h"
#include "settings/settings_lines.h"

namespace orlavin::settings {

namespace {

// The tenth line as it stands, or the last line there is when the file is shorter.
std::string currentNetscapeLine(platform::FileSystem& files, const std::string& path) {
    std::string kept;
    std::error_code ec;
    if (auto in = files.openText(path, ec)) {
        std::string line;
        for (int i = 0; i < kNetscapeLine && in->readLine(line); ++i) {
            kept = line;
        }
    }
    return kept;
}

}  // namespace

std::array<std::string, 15> defaultSettingsContent(const std::string& netscapeLine,
                                                   const std::string& logoFlag, PathStyle style) {
    const std::string controlDirectory = style == PathStyle::Windows ? "C:\\NETSCAPE" : "";
    return {
        "Location of Control HTML=" + controlDirectory,
        "Location of Backgrounds=[GRAY]",
        "Location of Buttons=[GRAY]",
        "Location of Bars=[GRAY]",
        "Location of Extra Backgrounds=[GRAY]",
        "Location of Assorted Images=[GRAY]",
        "Display Style=A",
        "Page Breaks=0",
        "Break Areas=12345",
        netscapeLine,
        "Tiling=OFF",
        "Auto Clean=ON",
        "Launch=OFF",
        "Style Override=",
        "Logo=" + logoFlag,
    };
}

std::error_code applyDefaultSettings(HeldValues& held, const ProgramPaths& paths,
                                     platform::FileSystem& files, platform::Desktop& desktop) {
    desktop.setBusyPointer(true);
    const std::array<std::string, 15> content = defaultSettingsContent(
        currentNetscapeLine(files, paths.settingsFile), held.logoFlag, paths.style);
    std::error_code ec;
    if (auto out = files.replaceText(paths.settingsFile, ec)) {
        for (const std::string& line : content) {
            out->writeLine(line);
        }
        ec = out->close();
    }

    // The window shows the defaults whether or not the write succeeded, so the
    // items are taken from the content rather than read back from the disk.
    const std::vector<std::string> items(content.begin(), content.end());
    applyPathItems(held, items);
    held.breakAreasLine = items[kBreakAreasLine - 1];
    held.netscapeLine = items[kNetscapeLine - 1];

    held.tiling = "OFF";
    held.tilingBox = false;
    held.autoClean = "ON";
    held.cleanBox = true;
    held.launch = "OFF";
    held.browserBox = false;
    held.breakBoxes.fill(true);
    held.overrideBoxes.fill(false);
    held.styleOverrideLine = "Style Override=";
    held.displayOption = DisplayOption::A;
    held.pageBreaksOption = PageBreaksOption::All;
    held.createEnabled = anyCategoryPathSet(held);

    desktop.setBusyPointer(false);
    desktop.repaint();
    return ec;
}

}  // namespace orlavin::settings
