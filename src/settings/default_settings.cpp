#include "settings/default_settings.h"

#include "settings/settings_file.h"

namespace orlavin::settings {

namespace {

// The tenth line as it stands, or the last line there is when the file is shorter.
std::string currentNetscapeLine(platform::FileSystem& files, const std::string& path) {
    std::string kept;
    std::error_code ec;
    if (auto in = openSettingsFile(files, path, ec)) {
        std::string line;
        for (int i = 0; i < kNetscapeLine && in->readLine(line); ++i) {
            kept = line;
        }
    }
    return kept;
}

}  // namespace

SettingsLines defaultSettingsContent(const std::string& netscapeLine, const std::string& logoFlag,
                                     paths::PathStyle style) {
    SettingsLines lines;
    for (int i = 0; i < kSettingsLineCount; ++i) {
        const SettingsLine& def = kSettingsLines[i];
        switch (def.kind) {
            case LineKind::Netscape:
                lines[i] = netscapeLine;
                break;
            case LineKind::Logo:
                lines[i] = std::string(def.key) + logoFlag;
                break;
            case LineKind::ControlDirectory:
                // The default names a drive: a system without drives has no such
                // folder, and the report says there is no control page.
                lines[i] = std::string(def.key) +
                           std::string(paths::factsOf(style).hasDrives ? def.defaultValue : "");
                break;
            default:
                lines[i] = defaultLineOf(def);
                break;
        }
    }
    return lines;
}

std::error_code applyDefaultSettings(HeldValues& held, const ProgramPaths& paths,
                                     platform::FileSystem& files, SaveFailure* failure) {
    const SettingsLines content = defaultSettingsContent(
        currentNetscapeLine(files, paths.settingsFile), held.logoFlag, paths.style);
    const std::error_code ec = writeSettingsOf(paths, files, content, failure);

    // The window shows the defaults whether or not the write succeeded, so the
    // items are taken from the content rather than read back from the disk,
    // as start-up takes them.
    applySettingsItems(held, std::vector<std::string>(content.begin(), content.end()));
    held.createEnabled = anyCategoryPathSet(held);
    return ec;
}

}  // namespace orlavin::settings
