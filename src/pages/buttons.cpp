// The Buttons pages.

#include "pages/category_literals.h"
#include "pages/five_cell_rows.h"

namespace orlavin::pages {

namespace {

// Used by all four variants, so one change retitles every Buttons page.
constexpr std::string_view kTitle = "<HEAD><TITLE>BUTTONS - Created by Orlavin</TITLE>";
// Stands above a single list page or a list series of one page. From two pages on, the writer
// takes the numbered heading instead.
constexpr std::string_view kHeading =
    R"(<FONT SIZE=+2><STRONG><FONT COLOR="{text}">Button Collection</STRONG></FONT><BR><FONT SIZE=3><FONT COLOR="{text}"><FONT COLOR="{body}"><BR>)";

// Lists and tables share the stem, so page 2 of a series is button2.htm in either layout. The
// image line has no line break, so buttons run on side by side. Both table variants use the same
// cells, and the tiling set merely repeats them because TileFolder::None keeps tiling off.
const CategoryLiterals kButtons = {
    .category = settings::Category::Buttons,
    .listPage = "buttons.htm",
    .listSeriesStem = "button",
    .tablePage = "buttons.htm",
    .tableSeriesStem = "button",
    .listPageVariant = {kTitle, kHeading, FailurePolicy::StopAtFirstFailure},
    .listSeriesVariant = {kTitle, kHeading, FailurePolicy::StopAtFirstFailure},
    .listSeriesHeadingNumbered =
        R"(<FONT SIZE=+2><STRONG><FONT COLOR="{text}">Button Collection #{n}</STRONG></FONT><BR><FONT SIZE=3><FONT COLOR="{text}"><FONT COLOR="{body}"><BR>)",
    .imageLine = R"(<IMG SRC="{src}" BORDER=18>)",
    .rowShape = RowShape::FiveCells,
    .tableCaption = "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Buttons</STRONG></FONT>{tail}",
    .tableSeriesCaptionOne =
        "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Buttons</FONT></STRONG>{tail}",
    .tableSeriesCaptionNumbered =
        "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Button Collection #{n}</FONT></STRONG>{tail}",
    .tablePageVariant = {kTitle, kFiveCells, kFiveCells, FailurePolicy::StopAtFirstFailure},
    .tableSeriesVariant = {kTitle, kFiveCells, kFiveCells, FailurePolicy::StopAtFirstFailure},
    .tileFolder = TileFolder::None,
};

}  // namespace

const CategoryLiterals& buttonLiterals() {
    return kButtons;
}

}  // namespace orlavin::pages
