#pragma once
// The main window's path fields as both front ends use them: which field shows
// which path, the name the path dialog's title gives it, and where a choice goes.

#include <array>
#include <string>
#include <string_view>
#include <system_error>

#include "commands/session.h"
#include "settings/settings_file.h"

namespace orlavin::ui {

// The control field first, then one field per Category, top to bottom.
inline constexpr std::array<std::string_view, 6> kPathFields = {"text1", "Text2", "text3",
                                                                "Text4", "text5", "text6"};

// Path field 1 to 5 shows Category 1 to 5.
settings::Category categoryOfField(size_t field);

// The path a field shows.
const std::string& pathShown(const settings::HeldValues& held, size_t field);

// The field a path dialog fills, as its title names it: a Category by the
// name the colour dialog gives it.
std::string pathFieldName(size_t field);
// What the Netscape path's dialog fills.
inline constexpr std::string_view kBrowserFolderName = "the browser folder";

// "Path Selection for Bars": the title names the field the choice fills.
std::string pathDialogTitle(std::string_view fieldName);

// The path dialog's choice for a field, through the Session's handler.
std::error_code pathFieldChosen(commands::Session& session, size_t field,
                                const std::string& chosen);

}  // namespace orlavin::ui
