/*
 * Turns a typed NAME=VALUE into a checked Assignment, puts that into a session, and prints held
 * values and help text in the same vocabulary. parseAssignment splits the text, finds the table
 * row with findSetting and lets takeValue check the value, which goes into the one Assignment
 * field that suits the row's kind. holdAssignment later switches on the same kind to read that
 * field back, so the two switches must agree. Refusals travel upward as a reason string, which
 * parseAssignment wraps with the argument. Nothing reaches the session until holdAssignment is
 * called, so a caller can parse several arguments before holding one.
 */
#include "batch/setting_names.h"

#include <algorithm>
#include <vector>

#include "settings/colour_names.h"
#include "settings/printable.h"
#include "settings/settings_file.h"
#include "settings/text.h"

namespace orlavin::batch {

using settings::reportable;

namespace {

using paths::PathStyle;

// The values of the window's Page Breaks options, in its order.
std::string pageBreaksList(std::string_view between, std::string_view beforeLast) {
    std::string list;
    for (size_t i = 0; i < settings::kPageBreaksChoices.size(); ++i) {
        // The last separator differs so that one function serves both uses: choices a, b and c
        // give "a|b|c" for the help and "a, b or c" for a refusal.
        list += i == 0 ? "" : i + 1 == settings::kPageBreaksChoices.size() ? beforeLast : between;
        list += settings::kPageBreaksChoices[i].value;
    }
    return list;
}

// The letters of the display styles.
std::string displayStyleList(std::string_view between) {
    std::string list;
    for (settings::DisplayOption option : settings::kDisplayOptions) {
        list += list.empty() ? "" : between;
        list += settings::displayStyleLetter(option);
    }
    return list;
}

// What the value of a kind looks like, in the help.
std::string valueForm(SettingKind kind) {
    switch (kind) {
        case SettingKind::ControlFolder:
        case SettingKind::CategoryFolder:
        case SettingKind::BrowserFolder:
            return "FOLDER";
        case SettingKind::Colour:
            return "COLOUR";
        case SettingKind::DisplayStyle:
            return displayStyleList("|");
        case SettingKind::PageBreaks:
            return pageBreaksList("|", "|");
        case SettingKind::BreakAreas:
        case SettingKind::Tables:
            return "CATEGORIES";
        case SettingKind::Switch:
        case SettingKind::Logo:
            break;
    }
    // Switch and Logo break out of the switch to end here.
    return "on|off";
}

// Lower case here matches what shownValue prints, although takeValue holds colours in upper case.
std::string colourList() {
    std::string list;
    for (std::string_view name : settings::kColourNames) {
        list += list.empty() ? "" : ", ";
        list += settings::asciiLower(name);
    }
    return list;
}

// With tablesOnly, the list keeps just the Categories that takeCategories accepts for the tables
// setting, so its refusal offers no name that would be refused in turn.
std::string categoryList(bool tablesOnly) {
    std::string list;
    for (Category category : settings::kCategories) {
        if (!tablesOnly || settings::hasTwoLayouts(category)) {
            list += list.empty() ? "" : ", ";
            list += categoryName(category);
        }
    }
    return list;
}

// Category names, or their digits ("1,3" or "13", as the settings file holds them).
bool takeCategories(std::string_view value, bool tables, settings::PerCategory<bool>& named,
                    std::string& reason) {
    // Boxes are only ever set to true here, so the caller must pass them unticked. A refusal can
    // come after some are set: "1,7" ticks the first Category before the 7 fails. That does no
    // harm because parseAssignment drops the whole Assignment on failure.
    for (std::string_view word : settings::listItems(value)) {
        std::vector<Category> categories;
        // An empty word passes this test too and names no Category, which lets an empty value mean
        // "none".
        if (word.find_first_not_of("0123456789") == std::string_view::npos) {
            for (char digit : word) {
                // This check must come before the index below: '1' to '5' become 0 to 4, while '0'
                // or '6' would fall outside. The bound has to follow the number of entries in
                // kCategories.
                if (digit < '1' || digit > '5') {
                    reason = "no Category has the digit " + std::string(1, digit);
                    return false;
                }
                categories.push_back(settings::kCategories[static_cast<size_t>(digit - '1')]);
            }
        } else if (const SettingName* setting = findSetting(word);
                   setting != nullptr && setting->kind == SettingKind::CategoryFolder) {
            // The kind is tested because findSetting knows every setting: "bars-colour" is found
            // as well, but it is no Category name.
            categories.push_back(setting->category);
        } else {
            reason = "no Category is called '" + reportable(word) + "'; the Categories are " +
                     categoryList(false) + ", or their digits 1 to 5";
            return false;
        }
        for (Category category : categories) {
            if (tables && !settings::hasTwoLayouts(category)) {
                reason = std::string(categoryName(category)) +
                         " are always shown as tables; only " + categoryList(true) +
                         " have a choice";
                return false;
            }
            // Naming a Category twice, as in "1,1", just sets the same box again.
            named[category] = true;
        }
    }
    return true;
}

// Letter case is ignored, so "ON" is taken; "yes" or an empty value is refused, and then the
// caller's flag stays as it was.
bool takeSwitch(std::string_view value, bool& on, std::string& reason) {
    const std::string lower = settings::asciiLower(value);
    if (lower != "on" && lower != "off") {
        reason = "it is on or off";
        return false;
    }
    on = lower == "on";
    return true;
}

// A folder as the window's path dialog gives it: one that is there.
bool takeFolder(std::string_view value, platform::FileSystem& files,
                std::string_view startDirectory, PathStyle style, std::string& folder,
                std::string& reason) {
    if (value.empty()) {
        folder.clear();  // as Trash this entry empties the field
        return true;
    }
    if (startDirectory.empty() && !paths::isAbsolute(value, style)) {
        // It would be taken from the root instead.
        reason =
            "the folder Orlavin was started in has no path the system can give: type the "
            "whole path of " +
            reportable(value);
        return false;
    }
    // The path that is checked is the very one that will be held, and the messages below show it
    // whole, so a user who typed a relative folder sees where it was looked for. After a refusal
    // it still stands in the output string, which the caller must ignore.
    folder = typedFolder(value, startDirectory, style);
    std::error_code ec;
    const platform::FileKind kind = files.kindOf(folder, ec);
    // The error is tested before the kind, so a folder that could not be examined is reported with
    // the system's own message and not as missing.
    if (ec) {
        reason = reportable(folder) + ": " + ec.message();
    } else if (kind == platform::FileKind::Missing) {
        reason = "no folder " + reportable(folder);
    } else if (kind != platform::FileKind::Directory) {
        reason = reportable(folder) + " is not a folder";
    } else {
        return true;
    }
    return false;
}

// Each kind writes its own field of the Assignment and leaves the others at their defaults. A new
// SettingKind needs a case here and in valueForm, holdAssignment and shownValue.
bool takeValue(const SettingName& setting, std::string_view value, platform::FileSystem& files,
               std::string_view startDirectory, PathStyle style, Assignment& taken,
               std::string& reason) {
    switch (setting.kind) {
        case SettingKind::ControlFolder:
        case SettingKind::CategoryFolder:
        case SettingKind::BrowserFolder:
            return takeFolder(value, files, startDirectory, style, taken.text, reason);
        case SettingKind::Colour:
            // The colour dialog has no way back to no colour.
            if (!settings::isColourName(value)) {
                reason = "the colours are " + colourList();
                return false;
            }
            // Held in upper case however it was typed; shownValue turns it back to lower case for
            // output.
            taken.text = settings::asciiUpper(value);
            return true;
        case SettingKind::DisplayStyle: {
            if (const auto option = settings::displayOptionNamed(settings::asciiUpper(value))) {
                taken.display = *option;
                return true;
            }
            reason = "the display style is " + displayStyleList(" or ");
            return false;
        }
        case SettingKind::PageBreaks:
            // The window's three option buttons; none of them is "no choice".
            for (const settings::PageBreaksChoice& choice : settings::kPageBreaksChoices) {
                // This compares text, not numbers: a choice written "60" is not matched by "060"
                // or by "60 " with a space.
                if (value == choice.value) {
                    taken.pageBreaks = choice.option;
                    return true;
                }
            }
            reason = "page breaks are " + pageBreaksList(", ", " or ");
            return false;
        case SettingKind::BreakAreas:
            return takeCategories(value, false, taken.categories, reason);
        case SettingKind::Tables:
            return takeCategories(value, true, taken.categories, reason);
        case SettingKind::Switch:
        case SettingKind::Logo:
            return takeSwitch(value, taken.on, reason);
    }
    return false;
}

// Names come out in the order of kCategories, not as they were typed, joined by bare commas so
// that the output can be given back to `set`. No ticked box gives an empty string.
std::string namedCategories(const settings::PerCategory<bool>& boxes) {
    std::string list;
    for (Category category : settings::kCategories) {
        if (boxes[category]) {
            list += list.empty() ? "" : ",";
            list += categoryName(category);
        }
    }
    return list;
}

}  // namespace

// Only the typed name is lowered, so the names in the table must be in lower case to be found. The
// pointer leads into the constant table and stays valid for the whole program, which lets an
// Assignment keep it.
const SettingName* findSetting(std::string_view name) {
    const std::string lower = settings::asciiLower(name);
    for (const SettingName& setting : kSettingNames) {
        if (setting.name == lower) {
            return &setting;
        }
    }
    return nullptr;
}

std::string_view categoryName(Category category) {
    for (const SettingName& setting : kSettingNames) {
        // The Category alone would not do: colour rows carry one too, and rows that have no use
        // for it still hold a default value.
        if (setting.kind == SettingKind::CategoryFolder && setting.category == category) {
            return setting.name;
        }
    }
    return {};
}

std::optional<Assignment> parseAssignment(std::string_view argument, platform::FileSystem& files,
                                          std::string_view startDirectory, PathStyle style,
                                          std::string& problem) {
    // The first equals sign splits the argument, so a folder may contain others: "control=/a=b"
    // gives the value "/a=b". "control=" gives an empty value, which clears the folder, and "=x"
    // fails below for want of a name.
    const size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        problem = "'" + reportable(argument) + "' is not NAME=VALUE";
        return std::nullopt;
    }
    const std::string_view name = argument.substr(0, equals);
    const std::string_view value = argument.substr(equals + 1);
    Assignment taken;
    taken.setting = findSetting(name);
    if (taken.setting == nullptr) {
        problem = "no setting is called '" + reportable(name) + "' (--help lists them)";
        return std::nullopt;
    }
    // The reason alone does not say which argument it concerns, so the argument goes in front:
    // "logo=maybe" yields "'logo=maybe': it is on or off". The problem string is written only on
    // failure.
    if (std::string reason;
        !takeValue(*taken.setting, value, files, startDirectory, style, taken, reason)) {
        problem = "'" + reportable(argument) + "': " + reason;
        return std::nullopt;
    }
    return taken;
}

// The setting pointer must not be null; parseAssignment returns no Assignment without one.
void holdAssignment(commands::Session& session, const Assignment& assignment) {
    const SettingName& setting = *assignment.setting;
    switch (setting.kind) {
        case SettingKind::ControlFolder:
            session.holdControlPath(assignment.text);
            break;
        case SettingKind::CategoryFolder:
            session.holdCategoryPath(setting.category, assignment.text);
            break;
        case SettingKind::Colour:
            session.holdColour(setting.category, assignment.text);
            break;
        case SettingKind::DisplayStyle:
            session.holdDisplayOption(assignment.display);
            break;
        case SettingKind::PageBreaks:
            session.pageBreaksOptionSelected(assignment.pageBreaks);
            break;
        case SettingKind::BreakAreas:
            // Every box is held, not just the named ones, so the value replaces the earlier
            // choice: "break-areas=bars" also unticks the other four.
            for (Category category : settings::kCategories) {
                session.holdBreakBox(category, assignment.categories[category]);
            }
            break;
        case SettingKind::Tables:
            // Only these Categories have such a box; takeCategories has already refused the rest.
            for (Category category : settings::kTwoLayoutCategories) {
                session.holdOverrideBox(category, assignment.categories[category]);
            }
            break;
        case SettingKind::Switch:
            session.holdSwitch(setting.which, assignment.on);
            break;
        case SettingKind::BrowserFolder:
            session.holdNetscapePath(assignment.text);
            break;
        case SettingKind::Logo:
            session.holdLogo(assignment.on);
            break;
    }
}

std::string shownValue(const SettingName& setting, const settings::HeldValues& held) {
    const auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
    switch (setting.kind) {
        case SettingKind::ControlFolder:
            return held.controlPath;
        case SettingKind::CategoryFolder:
            return held.categoryPaths[setting.category];
        case SettingKind::Colour:
            return settings::asciiLower(held.categoryColours[setting.category]);
        case SettingKind::DisplayStyle:
            return std::string(settings::displayStyleLetter(held.displayOption));
        case SettingKind::PageBreaks:
            return std::string(held.pageBreaks());
        case SettingKind::BreakAreas:
            return namedCategories(held.breakBoxes);
        case SettingKind::Tables:
            return namedCategories(held.overrideBoxes);
        case SettingKind::Switch:
            return onOff(settings::isOn(held.switches[setting.which]));
        case SettingKind::BrowserFolder:
            return settings::runValue(held.netscapeLine);
        case SettingKind::Logo:
            return onOff(held.logoVisible());
    }
    return {};
}

std::string settingNamesHelp() {
    constexpr size_t kColumn = 34;
    std::string help;
    for (const SettingName& setting : kSettingNames) {
        std::string line = "  " + std::string(setting.name) + "=" + valueForm(setting.kind);
        // Pads to the column, but leaves at least one space after a longer entry. "  logo=on|off"
        // has 13 characters and gets 21 spaces; "  extra-backgrounds-colour=COLOUR" has 33 and
        // gets exactly one.
        line.resize(std::max(kColumn, line.size() + 1), ' ');
        help += line + std::string(setting.about) + "\n";
    }
    // The colours follow their table, but the digits 1 to 5 are written out here and in
    // takeCategories, so a change in the number of Categories must reach both.
    help +=
        "  FOLDER: a folder that is there (a relative one is taken from the current\n"
        "  folder), or nothing to empty the field\n"
        "  COLOUR: " +
        colourList() +
        "\n"
        "  CATEGORIES: names or digits 1 to 5, separated by commas, or nothing\n";
    return help;
}

std::string typedFolder(std::string_view value, std::string_view startDirectory, PathStyle style) {
    std::string path(value);
    std::replace(path.begin(), path.end(), '/', paths::separator(style));  // Windows takes either
    // The path is made absolute first so that ".." can climb out of the start directory: "../x"
    // typed in /a/b becomes /a/x.
    return paths::normalFolder(paths::absoluteFolder(path, startDirectory, style), style);
}

}  // namespace orlavin::batch
