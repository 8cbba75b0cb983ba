// The Bars pages: one bar to a line or to a table row, 550 pixels wide.

#include "pages/category_literals.h"

namespace orlavin::pages {

namespace {

// Used by all four variants, single page and series, list and table.
constexpr std::string_view kTitle = "<HEAD><TITLE>BARS - Created by Orlavin</TITLE>";
// Serves the single list page and a list series of one page; a longer series takes the numbered
// heading below, which has to be changed along with this one.
constexpr std::string_view kHeading =
    R"(<FONT SIZE=+2><STRONG><FONT COLOR="{text}">Bar Collection</STRONG></FONT><BR><FONT SIZE=3><FONT COLOR="{text}"><FONT COLOR="{body}"><BR>)";

// The name comes before the switch to the body colour, which is also the page background. With the
// order reversed the name would vanish into the page.
constexpr std::string_view kCellB =
    R"(<TD VALIGN=top><CENTER>{name}<BR><FONT COLOR="{body}"><IMG SRC="{src}" WIDTH=550 BORDER=10></CENTER>)";
// The single page writes "WIDTH= 550" against the quote; the series " WIDTH=550".
constexpr Cells kPageCells = {
    {R"(<TD><CENTER><IMG SRC="{src}"WIDTH= 550 BORDER=0></CENTER><BR><VALIGN=bottom><CENTER>{name}</CENTER>)"},
    {kCellB},
};
// Only the first element of each array is given, and the other four are empty views. That is
// enough while rowShape is OneCell, since writeRows then reads column 0 alone; with FiveCells the
// other columns would come out blank.
constexpr Cells kSeriesCells = {
    {R"(<TD><CENTER><IMG SRC="{src}" WIDTH=550 BORDER=0></CENTER><BR><VALIGN=bottom><CENTER>{name}</CENTER>)"},
    {kCellB},
};

// The series stems differ by layout: page 2 is bar2.htm as a list and bars2.htm as a table, while
// both single pages are bars.htm. Every variant stops at the first failure, so if page 2 of 3
// cannot be created, page 3 and the control screen links are not written.
const CategoryLiterals kBars = {
    .category = settings::Category::Bars,
    .listPage = "bars.htm",
    .listSeriesStem = "bar",
    .tablePage = "bars.htm",
    .tableSeriesStem = "bars",
    .listPageVariant = {kTitle, kHeading, FailurePolicy::StopAtFirstFailure},
    .listSeriesVariant = {kTitle, kHeading, FailurePolicy::StopAtFirstFailure},
    .listSeriesHeadingNumbered =
        R"(<FONT SIZE=+2><STRONG><FONT COLOR="{text}">Bar Collection #{n}</STRONG></FONT><BR><FONT SIZE=3><FONT COLOR="{text}"><FONT COLOR="{body}"><BR>)",
    .imageLine = R"(<IMG SRC="{src}" BORDER=18><BR>)",
    .rowShape = RowShape::OneCell,
    .tableCaption = "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Bars</STRONG></FONT>{tail}",
    .tableSeriesCaptionOne = "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Bars</FONT></STRONG>{tail}",
    .tableSeriesCaptionNumbered =
        "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Bar Collection #{n}</FONT></STRONG>{tail}",
    .tablePageVariant = {kTitle, kPageCells, kPageCells, FailurePolicy::StopAtFirstFailure},
    .tableSeriesVariant = {kTitle, kSeriesCells, kSeriesCells, FailurePolicy::StopAtFirstFailure},
    .tileFolder = TileFolder::None,
};

}  // namespace

const CategoryLiterals& barLiterals() {
    return kBars;
}

}  // namespace orlavin::pages
