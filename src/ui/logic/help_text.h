#pragma once
// The help file as both front ends show it: the Qt window shows its HTML, a
// front end without an HTML view the same text laid out as plain lines; and
// what an old caption of the forms means today, for its tooltip.

#include <string>
#include <string_view>

#include "paths/path_style.h"

namespace orlavin::ui {

// The help window's title bar, on both systems.
inline constexpr std::string_view kHelpWindowTitle = "Orlavin Help";

// The help's HTML as plain text: headings underlined, paragraphs apart, list
// items bulleted or numbered, a table row a line with its cells joined by a
// dash, preformatted text as it stands, entities decoded, every other tag dropped.
std::string helpPlainText(std::string_view html);

// What the help window shows in place of a help file that cannot be read.
std::string helpUnreadable(std::string_view path, std::string_view reason);

// The caption "NetScape" kept from the old forms: the folder of the program
// that opens pages, named for the system the program runs on.
std::string netscapeCaptionTip(paths::PathStyle style);

}  // namespace orlavin::ui
