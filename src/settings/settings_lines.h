#pragma once
// The fifteen lines of the settings file, once: the key of each and what kind
// of value follows it. The writer, both readers and Default Settings walk this table.

#include <array>
#include <string_view>

namespace orlavin::settings {

enum class LineKind {
    ControlDirectory,
    CategoryDirectory,  // colour part + directory
    DisplayStyle,
    PageBreaks,
    BreakAreas,  // held whole
    Netscape,    // held whole
    Switch,
    StyleOverride,  // held whole
    Logo,
};

struct SettingsLine {
    std::string_view key;  // ends in "="
    LineKind kind;
    int slot;  // Category 1..5 for CategoryDirectory; 0..2 for Tiling, Auto Clean, Launch
};

inline constexpr int kSettingsLineCount = 15;

inline constexpr std::array<SettingsLine, kSettingsLineCount> kSettingsLines = {{
    {"Location of Control HTML=", LineKind::ControlDirectory, 0},
    {"Location of Backgrounds=", LineKind::CategoryDirectory, 1},
    {"Location of Buttons=", LineKind::CategoryDirectory, 2},
    {"Location of Bars=", LineKind::CategoryDirectory, 3},
    {"Location of Extra Backgrounds=", LineKind::CategoryDirectory, 4},
    {"Location of Assorted Images=", LineKind::CategoryDirectory, 5},
    {"Display Style=", LineKind::DisplayStyle, 0},
    {"Page Breaks=", LineKind::PageBreaks, 0},
    {"Break Areas=", LineKind::BreakAreas, 0},
    {"Netscape=", LineKind::Netscape, 0},
    {"Tiling=", LineKind::Switch, 0},
    {"Auto Clean=", LineKind::Switch, 1},
    {"Launch=", LineKind::Switch, 2},
    {"Style Override=", LineKind::StyleOverride, 0},
    {"Logo=", LineKind::Logo, 0},
}};

// Line numbers (1-based) of the lines held whole.
inline constexpr int kBreakAreasLine = 9;
inline constexpr int kNetscapeLine = 10;
inline constexpr int kStyleOverrideLine = 14;

}  // namespace orlavin::settings
