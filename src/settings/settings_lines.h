#pragma once
// The fifteen lines of the settings file, once: the key of each, what kind of
// value follows it, and what Default Settings writes. The writer, both readers
// and Default Settings walk this table; nothing else types a key.

#include <array>
#include <string>
#include <string_view>

#include "settings/category.h"
#include "settings/switches.h"

namespace orlavin::settings {

enum class LineKind {
    ControlDirectory,
    CategoryDirectory,  // colour part + directory
    DisplayStyle,
    PageBreaks,
    BreakAreas,  // held whole
    Netscape,    // held whole; Default Settings keeps it
    Switch,
    StyleOverride,  // held whole
    Logo,           // Default Settings keeps the held flag
};

struct SettingsLine {
    std::string_view key;  // ends in "="
    LineKind kind;
    Category category = Category::Backgrounds;  // CategoryDirectory lines
    Switch which = Switch::Tiling;              // Switch lines
    // What Default Settings writes after the key (Netscape and Logo lines keep theirs).
    std::string_view defaultValue = {};
};

inline constexpr int kSettingsLineCount = 15;
// A generation run reads every line but the logo's.
inline constexpr int kRunSettingsLineCount = 14;

inline constexpr std::array<SettingsLine, kSettingsLineCount> kSettingsLines = {{
    // On Linux Default Settings leaves the control folder unset (defaultSettingsContent).
    {"Location of Control HTML=", LineKind::ControlDirectory, {}, {}, "C:\\NETSCAPE"},
    {"Location of Backgrounds=", LineKind::CategoryDirectory, Category::Backgrounds, {}, "[GRAY]"},
    {"Location of Buttons=", LineKind::CategoryDirectory, Category::Buttons, {}, "[GRAY]"},
    {"Location of Bars=", LineKind::CategoryDirectory, Category::Bars, {}, "[GRAY]"},
    {"Location of Extra Backgrounds=",
     LineKind::CategoryDirectory,
     Category::ExtraBackgrounds,
     {},
     "[GRAY]"},
    {"Location of Assorted Images=",
     LineKind::CategoryDirectory,
     Category::AssortedImages,
     {},
     "[GRAY]"},
    {"Display Style=", LineKind::DisplayStyle, {}, {}, "A"},
    {"Page Breaks=", LineKind::PageBreaks, {}, {}, "0"},
    {"Break Areas=", LineKind::BreakAreas, {}, {}, "12345"},
    {"Netscape=", LineKind::Netscape},
    {"Tiling=", LineKind::Switch, {}, Switch::Tiling, kSwitchOff},
    {"Auto Clean=", LineKind::Switch, {}, Switch::AutoClean, kSwitchOn},
    {"Launch=", LineKind::Switch, {}, Switch::Launch, kSwitchOff},
    {"Style Override=", LineKind::StyleOverride, {}, {}, ""},
    {"Logo=", LineKind::Logo},
}};

// The number of the first line of a kind, counted from 1 as the file's lines are.
constexpr int lineNumberOf(LineKind kind) {
    for (int i = 0; i < kSettingsLineCount; ++i) {
        if (kSettingsLines[static_cast<std::size_t>(i)].kind == kind) {
            return i + 1;
        }
    }
    return 0;
}

inline constexpr int kBreakAreasLine = lineNumberOf(LineKind::BreakAreas);
inline constexpr int kNetscapeLine = lineNumberOf(LineKind::Netscape);
inline constexpr int kStyleOverrideLine = lineNumberOf(LineKind::StyleOverride);

// Line n of the table.
constexpr const SettingsLine& settingsLine(int number) {
    return kSettingsLines[static_cast<std::size_t>(number - 1)];
}
constexpr std::string_view keyOf(int number) {
    return settingsLine(number).key;
}

// The fifteen lines of a file, in order.
using SettingsLines = std::array<std::string, kSettingsLineCount>;

// A line as Default Settings writes it: the key and the table's default.
inline std::string defaultLineOf(const SettingsLine& line) {
    return std::string(line.key) + std::string(line.defaultValue);
}
inline std::string defaultLineOf(LineKind kind) {
    return defaultLineOf(settingsLine(lineNumberOf(kind)));
}

}  // namespace orlavin::settings
