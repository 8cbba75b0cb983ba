#pragma once
// The cells of the five-to-a-row tables that Buttons and Assorted Images share.

#include "pages/category_literals.h"

namespace orlavin::pages {

inline constexpr std::string_view kCellA =
    R"(<TD><CENTER><IMG SRC="{src}"BORDER=0></CENTER><BR><VALIGN=bottom><CENTER>{name}</CENTER>)";
// The middle column puts <BR> before </CENTER>.
inline constexpr std::string_view kCellAMiddle =
    R"(<TD><CENTER><IMG SRC="{src}"BORDER=0><BR></CENTER><VALIGN=bottom><CENTER>{name}</CENTER>)";
inline constexpr std::string_view kCellB =
    R"(<TD VALIGN=top><CENTER>{name}<BR><FONT COLOR="{body}"><IMG SRC="{src}" BORDER=10></CENTER>)";

inline constexpr Cells kFiveCells = {
    {kCellA, kCellA, kCellAMiddle, kCellA, kCellA},
    {kCellB, kCellB, kCellB, kCellB, kCellB},
};

}  // namespace orlavin::pages
