// The Assorted Images pages. Their captions close with their own </CAPTION>.

#include "pages/category_literals.h"
#include "pages/five_cell_rows.h"

namespace orlavin::pages {

namespace {

// Shared by the list series and both table variants. The single list page carries its own title in
// mixed case, so a change here does not reach it.
constexpr std::string_view kTitle = "<HEAD><TITLE>ASSORTED IMAGES - Created by Orlavin</TITLE>";

// Both layouts use the same page name and stem, so a list and a table write to the same file
// names: asst.htm for a single page, asst1.htm, asst2.htm and so on for a series. No caption here
// has a tail field, so the run's caption tail does not show. With TileFolder::None the writer
// never tiles, and the second set of cells is never picked.
const CategoryLiterals kAssorted = {
    .category = settings::Category::AssortedImages,
    .listPage = "asst.htm",
    .listSeriesStem = "asst",
    .tablePage = "asst.htm",
    .tableSeriesStem = "asst",
    .listPageVariant =
        {"<HEAD><TITLE>Assorted Images - Created by Orlavin</TITLE>",
         R"(<FONT SIZE=+2><STRONG><FONT COLOR="{text}">Assorted Images</STRONG></FONT><FONT COLOR="{body}"><BR>)",
         FailurePolicy::StopAtFirstFailure},
    .listSeriesVariant =
        {kTitle,
         R"(<FONT SIZE=+1><STRONG><FONT COLOR="{text}">Assorted Collection</FONT><STRONG><FONT COLOR="{body}"><BR>)",
         FailurePolicy::StopAtFirstFailure},
    .listSeriesHeadingNumbered =
        R"(<FONT SIZE=+1><STRONG><FONT COLOR="{text}">Assorted Collection #{n}</FONT><STRONG><FONT COLOR="{body}"><BR>)",
    .imageLine = R"(<IMG SRC="{src}" BORDER=18>)",
    .rowShape = RowShape::FiveCells,
    .tableCaption =
        "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Assorted Images</STRONG></FONT></CAPTION>",
    .tableSeriesCaptionOne =
        "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Assorted Images</FONT></STRONG></CAPTION>",
    .tableSeriesCaptionNumbered =
        "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Assorted Collection "
        "#{n}</FONT></STRONG></CAPTION>",
    // The single table page alone passes over what fails.
    .tablePageVariant = {kTitle, kFiveCells, kFiveCells, FailurePolicy::PassOver},
    .tableSeriesVariant = {kTitle, kFiveCells, kFiveCells, FailurePolicy::StopAtFirstFailure},
    .tileFolder = TileFolder::None,
};

}  // namespace

// The writer holds this reference for its whole run, so it must refer to a lasting object, not a
// temporary.
const CategoryLiterals& assortedLiterals() {
    return kAssorted;
}

}  // namespace orlavin::pages
