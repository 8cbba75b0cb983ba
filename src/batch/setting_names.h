#pragma once
// The settings of the window by the names `orlavin-batch set` takes and `show`
// prints: one table, from which the parser, the output and the help all come.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "commands/session.h"
#include "paths/paths.h"
#include "platform/file_system.h"
#include "settings/category.h"
#include "settings/held_values.h"
#include "settings/switches.h"

namespace orlavin::batch {

enum class SettingKind {
    ControlFolder,   // CONTROL MENU
    CategoryFolder,  // a Category's path field
    Colour,          // a Category's colour button
    DisplayStyle,    // Type A, Type B
    PageBreaks,      // Include All, 60 per page, 90 per page
    BreakAreas,      // the BREAK AREAS boxes
    Tables,          // the DISPLAY STYLE ON boxes of Buttons, Bars and Assorted Images
    Switch,          // Enable Tiling, Auto Clean, Launch
    BrowserFolder,   // NetScape's Set Path
    Logo,            // the logo shown or hidden
};

struct SettingName {
    std::string_view name;
    SettingKind kind;
    settings::Category category = settings::Category::Backgrounds;  // folders and colours
    settings::Switch which = settings::Switch::Tiling;              // switches
    std::string_view about;                                         // for the help
};

using settings::Category;
using settings::Switch;

inline constexpr std::array<SettingName, 20> kSettingNames = {{
    {"control", SettingKind::ControlFolder, {}, {}, "the folder of the index page, orlavin.htm"},
    {"backgrounds",
     SettingKind::CategoryFolder,
     Category::Backgrounds,
     {},
     "the Backgrounds folder"},
    {"buttons", SettingKind::CategoryFolder, Category::Buttons, {}, "the Buttons folder"},
    {"bars", SettingKind::CategoryFolder, Category::Bars, {}, "the Bars folder"},
    {"extra-backgrounds",
     SettingKind::CategoryFolder,
     Category::ExtraBackgrounds,
     {},
     "the Extra Backgrounds folder"},
    {"assorted-images",
     SettingKind::CategoryFolder,
     Category::AssortedImages,
     {},
     "the Assorted Images folder"},
    {"backgrounds-colour",
     SettingKind::Colour,
     Category::Backgrounds,
     {},
     "the Backgrounds pages' colour"},
    {"buttons-colour", SettingKind::Colour, Category::Buttons, {}, "the Buttons pages' colour"},
    {"bars-colour", SettingKind::Colour, Category::Bars, {}, "the Bars pages' colour"},
    {"extra-backgrounds-colour",
     SettingKind::Colour,
     Category::ExtraBackgrounds,
     {},
     "the Extra Backgrounds pages' colour"},
    {"assorted-images-colour",
     SettingKind::Colour,
     Category::AssortedImages,
     {},
     "the Assorted Images pages' colour"},
    {"display-style",
     SettingKind::DisplayStyle,
     {},
     {},
     "Type A: names under the images, B: above"},
    {"page-breaks",
     SettingKind::PageBreaks,
     {},
     {},
     "images to a page in the break areas (0: all)"},
    {"break-areas", SettingKind::BreakAreas, {}, {}, "the Categories that page breaks split"},
    {"tables", SettingKind::Tables, {}, {}, "buttons, bars, assorted-images shown as tables"},
    {"tiling", SettingKind::Switch, {}, Switch::Tiling, "a tiled page for each background"},
    {"auto-clean",
     SettingKind::Switch,
     {},
     Switch::AutoClean,
     "the window's Exit deletes the pages"},
    {"launch", SettingKind::Switch, {}, Switch::Launch, "create --launch opens the index page"},
    {"browser-folder",
     SettingKind::BrowserFolder,
     {},
     {},
     "the folder of the program opening the browser"},
    {"logo", SettingKind::Logo, {}, {}, "the window shows its logo"},
}};

// The setting of that name, in any letter case; nothing when there is none.
const SettingName* findSetting(std::string_view name);

// The name that stands for a Category in `set` and `show`: its folder's.
std::string_view categoryName(settings::Category category);

// A value checked as the window's control for it checks it, ready to hold.
struct Assignment {
    const SettingName* setting = nullptr;
    std::string text;  // a folder made absolute (empty: cleared), or a colour name
    bool on = false;
    settings::DisplayOption display = settings::DisplayOption::A;
    settings::PageBreaksOption pageBreaks = settings::PageBreaksOption::All;
    settings::PerCategory<bool> categories;  // break areas, tables
};

// NAME=VALUE as a user typed it. A folder must exist; a relative one is taken
// from the start directory. Nothing, with the problem naming the argument,
// when it cannot be taken.
std::optional<Assignment> parseAssignment(std::string_view argument, platform::FileSystem& files,
                                          std::string_view startDirectory, paths::PathStyle style,
                                          std::string& problem);

// Holds the value as the window's handler for its control does, without the save.
void holdAssignment(commands::Session& session, const Assignment& assignment);

// The value in force as `show` prints it: folders as stored, colours by
// name, switches on or off, Categories by name.
std::string shownValue(const SettingName& setting, const settings::HeldValues& held);

// One line a name, the form of its value and what it is, for --help.
std::string settingNamesHelp();

// A folder as the path dialog would give it: absolute (a relative one taken
// from the start directory), "." and ".." taken out as a shell's cd does, no
// separator at the end but at a root; in Windows style with backslashes.
std::string typedFolder(std::string_view value, std::string_view startDirectory,
                        paths::PathStyle style);

}  // namespace orlavin::batch
