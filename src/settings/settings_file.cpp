#include "settings/settings_file.h"

#include "settings/settings_lines.h"
#include "settings/text.h"

namespace orlavin::settings {

namespace {

const char* pageBreaksText(PageBreaksOption option) {
    switch (option) {
        case PageBreaksOption::All:
            return "0";
        case PageBreaksOption::Sixty:
            return "60";
        case PageBreaksOption::Ninety:
            return "90";
        case PageBreaksOption::None:
            break;
    }
    return nullptr;
}

std::string& switchValue(HeldValues& held, int slot) {
    return slot == 0 ? held.tiling : slot == 1 ? held.autoClean : held.launch;
}

std::string digitsOf(std::string_view line) {
    return std::string(trimTrailingSpaces(afterEquals(line)));
}

}  // namespace

std::string_view browserProgramName(PathStyle style) {
    return style == PathStyle::Windows ? "netscape.exe" : "xdg-open";
}

std::array<std::string, 15> composeSettings(HeldValues& held, PathStyle style) {
    if (const char* text = pageBreaksText(held.pageBreaksOption)) {
        held.pageBreaks = text;
    }
    std::array<std::string, 15> lines;
    for (int i = 0; i < kSettingsLineCount; ++i) {
        const SettingsLine& def = kSettingsLines[i];
        std::string& line = lines[i];
        switch (def.kind) {
            case LineKind::ControlDirectory:
                line = std::string(def.key) + storedDirectory(held.controlPath(), style);
                break;
            case LineKind::CategoryDirectory: {
                line = def.key;
                const std::string& colour = held.categoryColours[def.slot - 1];
                if (!colour.empty()) {
                    line += "[" + colour + "]";
                }
                line += storedDirectory(held.categoryPath(def.slot), style);
                break;
            }
            case LineKind::DisplayStyle:
                line = std::string(def.key) + (held.displayOption == DisplayOption::A ? "A" : "B");
                break;
            case LineKind::PageBreaks:
                line = std::string(def.key) + held.pageBreaks;
                break;
            case LineKind::BreakAreas:
                line = held.breakAreasLine;
                break;
            case LineKind::Netscape:
                line = held.netscapeLine;
                break;
            case LineKind::Switch:
                line = std::string(def.key) + switchValue(held, def.slot);
                break;
            case LineKind::StyleOverride:
                line = held.styleOverrideLine;
                break;
            case LineKind::Logo:
                line = std::string(def.key) + held.logoFlag;
                break;
        }
    }
    return lines;
}

std::error_code saveSettings(HeldValues& held, const ProgramPaths& paths,
                             platform::FileSystem& files) {
    const std::array<std::string, 15> lines = composeSettings(held, paths.style);
    std::error_code ec;
    if (auto out = files.replaceText(paths.settingsFile, ec)) {
        for (const std::string& line : lines) {
            out->writeLine(line);
        }
        ec = out->close();
    }
    checkBrowser(held, paths, files);
    return ec;
}

void checkBrowser(HeldValues& held, const ProgramPaths& paths, platform::FileSystem& files) {
    held.browserBoxEnabled = true;
    const std::string program =
        joinPath(runValue(held.netscapeLine), browserProgramName(paths.style), paths.style);
    std::error_code ec;
    const platform::FileKind kind = files.kindOf(program, ec);
    if (ec) {
        held.browserBoxEnabled = false;  // the search itself failed: leave Launch as it is
    } else if (kind != platform::FileKind::Regular) {
        held.browserBoxEnabled = false;
        held.launch = "OFF";
    }
}

CategoryValue splitCategoryValue(std::string_view value) {
    // Only a leading "[" opens a colour part, as the writer puts it; any other
    // bracket belongs to the directory.
    const size_t close = value.find(']');
    if (value.empty() || value.front() != '[' || close == std::string_view::npos) {
        return {std::string(value), std::nullopt};
    }
    return {std::string(value.substr(close + 1)), std::string(value.substr(1, close - 1))};
}

std::string runValue(std::string_view line) {
    const size_t eq = line.find('=');
    const std::string_view value = eq == std::string_view::npos ? line : line.substr(eq + 1);
    return std::string(trimTrailingSpaces(value));
}

RunSettings readRunSettings(platform::FileSystem& files, const std::string& path,
                            std::error_code& ec) {
    RunSettings settings;
    auto in = files.openText(path, ec);
    if (!in) {
        return settings;
    }
    std::string line;
    for (int i = 0; i < 14 && in->readLine(line); ++i) {
        const SettingsLine& def = kSettingsLines[i];
        std::string value = runValue(line);
        switch (def.kind) {
            case LineKind::ControlDirectory:
                settings.controlDirectory = std::move(value);
                break;
            case LineKind::CategoryDirectory: {
                CategoryValue category = splitCategoryValue(value);
                category.directory = std::string(trimTrailingSpaces(category.directory));
                settings.categories[def.slot - 1] = std::move(category);
                break;
            }
            case LineKind::DisplayStyle:
                settings.displayStyle = asciiUpper(value);
                break;
            case LineKind::PageBreaks:
                settings.pageBreaks = std::move(value);
                break;
            case LineKind::BreakAreas:
                settings.breakAreas = std::move(value);
                break;
            case LineKind::Netscape:
                settings.netscapeDirectory = std::move(value);
                break;
            case LineKind::Switch:
                (def.slot == 0   ? settings.tiling
                 : def.slot == 1 ? settings.autoClean
                                 : settings.launch) = std::move(value);
                break;
            case LineKind::StyleOverride:
                settings.styleOverride = std::move(value);
                break;
            case LineKind::Logo:
                break;
        }
        settings.linesRead = i + 1;
    }
    ec = in->error();
    if (!ec && settings.linesRead < 14) {
        ec = std::make_error_code(std::errc::no_message_available);
    }
    return settings;
}

std::vector<std::string> readSettingsItems(platform::FileSystem& files, const std::string& path,
                                           std::error_code& ec) {
    std::vector<std::string> items;
    auto in = files.openText(path, ec);
    if (!in) {
        return items;
    }
    std::string line;
    while (items.size() < kSettingsLineCount && in->readLine(line)) {
        const size_t start = line.find_first_not_of(' ');
        items.push_back(start == std::string::npos ? std::string() : line.substr(start));
    }
    ec = in->error();
    return items;
}

void applySettingsItems(HeldValues& held, const std::vector<std::string>& items) {
    const auto item = [&](int lineNumber) -> const std::string* {
        return lineNumber <= static_cast<int>(items.size()) ? &items[lineNumber - 1] : nullptr;
    };
    if (const std::string* style = item(7)) {
        held.displayOption =
            !style->empty() && style->back() == 'A' ? DisplayOption::A : DisplayOption::B;
    }
    if (const std::string* logo = item(15)) {
        held.logoFlag = asciiUpper(afterEquals(*logo).substr(0, 1));
    }
    if (const std::string* breaks = item(kBreakAreasLine)) {
        const std::string digits = digitsOf(*breaks);
        bool any = false;
        for (int i = 0; i < kCategoryCount; ++i) {
            held.breakBoxes[i] = contains(digits, std::string(1, static_cast<char>('1' + i)));
            any = any || held.breakBoxes[i];
        }
        held.breakAreasLine = any ? breakAreasLineFromBoxes(held) : *breaks;
    }
    if (const std::string* override = item(kStyleOverrideLine)) {
        const std::string digits = digitsOf(*override);
        bool any = false;
        for (size_t i = 0; i < kOverrideCategories.size(); ++i) {
            held.overrideBoxes[i] =
                contains(digits, std::string(1, static_cast<char>('0' + kOverrideCategories[i])));
            any = any || held.overrideBoxes[i];
        }
        held.styleOverrideLine = any ? styleOverrideLineFromBoxes(held) : *override;
    }
    if (const std::string* breaks = item(8)) {
        held.pageBreaks = contains(*breaks, "=60") ? "60" : contains(*breaks, "=90") ? "90" : "0";
    }
    applyPathItems(held, items);
    if (const std::string* netscape = item(kNetscapeLine)) {
        held.netscapeLine = *netscape;
    }
    for (int slot = 0; slot < 3; ++slot) {
        if (const std::string* value = item(11 + slot)) {
            switchValue(held, slot) = asciiUpper(trimTrailingSpaces(afterEquals(*value)));
        }
    }
    tickSwitchBoxes(held);
}

void applyPathItems(HeldValues& held, const std::vector<std::string>& items) {
    for (int line = 1; line <= 6 && line <= static_cast<int>(items.size()); ++line) {
        CategoryValue value = splitCategoryValue(afterEquals(items[line - 1]));
        held.pathFields[line - 1] = std::move(value.directory);
        // The control line's bracket part only cuts the directory.
        if (line > 1 && value.colourName) {
            held.categoryColours[line - 2] = asciiUpper(*value.colourName);
        }
    }
}

}  // namespace orlavin::settings
