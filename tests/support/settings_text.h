#pragma once
// The settings file's fifteen lines made from the settings table: each line's
// key, then the value a test names for it or else the table's default. Tests
// and scripts (orlavin-settings-text) name only what they mean, so a new line
// in the table reaches them all.

#include <string>
#include <utility>
#include <vector>

#include "settings/settings_lines.h"

namespace orlavin::testing {

// A line, named by what it holds; its place and its key are the table's.
struct SettingsKey {
    settings::LineKind kind;
    settings::Category category = settings::Category::Backgrounds;  // CategoryDirectory lines
    settings::Switch which = settings::Switch::Tiling;              // Switch lines
};

struct Key {
    using Kind = settings::LineKind;
    using Category = settings::Category;
    using Switch = settings::Switch;
    static constexpr SettingsKey ControlDirectory{Kind::ControlDirectory};
    static constexpr SettingsKey Backgrounds{Kind::CategoryDirectory, Category::Backgrounds};
    static constexpr SettingsKey Buttons{Kind::CategoryDirectory, Category::Buttons};
    static constexpr SettingsKey Bars{Kind::CategoryDirectory, Category::Bars};
    static constexpr SettingsKey ExtraBackgrounds{Kind::CategoryDirectory,
                                                  Category::ExtraBackgrounds};
    static constexpr SettingsKey AssortedImages{Kind::CategoryDirectory, Category::AssortedImages};
    static constexpr SettingsKey DisplayStyle{Kind::DisplayStyle};
    static constexpr SettingsKey PageBreaks{Kind::PageBreaks};
    static constexpr SettingsKey BreakAreas{Kind::BreakAreas};
    static constexpr SettingsKey Netscape{Kind::Netscape};
    static constexpr SettingsKey Tiling{Kind::Switch, {}, Switch::Tiling};
    static constexpr SettingsKey AutoClean{Kind::Switch, {}, Switch::AutoClean};
    static constexpr SettingsKey Launch{Kind::Switch, {}, Switch::Launch};
    static constexpr SettingsKey StyleOverride{Kind::StyleOverride};
    static constexpr SettingsKey Logo{Kind::Logo};
};

// Values after the "=", by line; of two values for one line the later counts,
// so a test may add to another's list.
using SettingsValues = std::vector<std::pair<SettingsKey, std::string>>;

// The index of a line in the table, counted from 0.
int indexOf(SettingsKey key);

// The fifteen lines in order. A line not named takes the table's default:
// "C:\NETSCAPE" for the control folder, "[GRAY]" for a Category, and nothing
// after "Netscape=" and "Logo=".
std::vector<std::string> settingsFileLines(const SettingsValues& values = {});
// Lines as a settings file holds them: each one ending in CR LF.
std::string crlfText(const std::vector<std::string>& lines);
std::string settingsText(const SettingsValues& values = {});

}  // namespace orlavin::testing
