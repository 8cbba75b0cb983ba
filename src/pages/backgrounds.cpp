// The Backgrounds and Extra Backgrounds pages: tables of 96 by 96 thumbnails,
// each linked to a tile page when tiling is on. One design, two sets of names.

#include "pages/category_literals.h"

namespace orlavin::pages {

namespace {

// Style A puts the name below the image. The cell is left open on purpose: writeRows adds the
// closing tag after each column, filled or empty.
constexpr std::string_view kOffA =
    R"(<TD><IMG SRC="{src}"WIDTH=96 HEIGHT=96 BORDER=0><BR><VALIGN=bottom><CENTER>{name}</CENTER>)";
constexpr std::string_view kOffB =
    R"(<TD VALIGN=top>{name}<BR><IMG SRC="{src}" WIDTH=96 HEIGHT=96 BORDER=0>)";
// Only columns 1 and 2 of the single page have a blank before WIDTH.
constexpr std::string_view kOnAFirstColumns =
    R"(<TD><A HREF="{tile}"><IMG SRC="{src}" WIDTH=96 HEIGHT=96 BORDER=0></A><BR><VALIGN=bottom><CENTER>{name}</CENTER>)";
// The tile field is set by appendCell only while tiling is on, so templates that use it belong in
// tilingCells alone.
constexpr std::string_view kOnA =
    R"(<TD><A HREF="{tile}"><IMG SRC="{src}"WIDTH=96 HEIGHT=96 BORDER=0></A><BR><VALIGN=bottom><CENTER>{name}</CENTER>)";
constexpr std::string_view kOnB =
    R"(<TD VALIGN=top>{name}<BR><A HREF="{tile}"><IMG SRC="{src}" WIDTH=96 HEIGHT=96 BORDER=0></A>)";

// The position in each array is the column, and style A comes before style B. The page and the
// series share this set when tiling is off.
constexpr Cells kOff = {{kOffA, kOffA, kOffA, kOffA, kOffA}, {kOffB, kOffB, kOffB, kOffB, kOffB}};
constexpr Cells kOnPage = {{kOnAFirstColumns, kOnAFirstColumns, kOnA, kOnA, kOnA},
                           {kOnB, kOnB, kOnB, kOnB, kOnB}};
constexpr Cells kOnSeries = {{kOnA, kOnA, kOnA, kOnA, kOnA}, {kOnB, kOnB, kOnB, kOnB, kOnB}};

// Builds the literals of both background categories. The list fields stay empty, so these
// categories must be paired with Layout::Table only: for a single list page pageFileOf would
// return an empty name. The string views are stored without copying their text, so the arguments
// must be literals or live as long as the result.
constexpr CategoryLiterals backgroundCategory(settings::Category category, std::string_view page,
                                              std::string_view stem, std::string_view title,
                                              std::string_view caption, std::string_view captionOne,
                                              std::string_view captionNumbered) {
    // PassOver matters here because tile pages hang on the rows: when a page cannot be created,
    // the writer still walks its rows and writes their tile pages. Any category other than
    // Backgrounds gets Temp2, which keeps the tile pages of the two in separate folders.
    return {
        .category = category,
        .listPage = {},
        .listSeriesStem = {},
        .tablePage = page,
        .tableSeriesStem = stem,
        .listPageVariant = {},
        .listSeriesVariant = {},
        .listSeriesHeadingNumbered = {},
        .imageLine = {},
        .rowShape = RowShape::FiveCells,
        .tableCaption = caption,
        .tableSeriesCaptionOne = captionOne,
        .tableSeriesCaptionNumbered = captionNumbered,
        .tablePageVariant = {title, kOff, kOnPage, FailurePolicy::PassOver},
        .tableSeriesVariant = {title, kOff, kOnSeries, FailurePolicy::PassOver},
        .tileFolder =
            category == settings::Category::Backgrounds ? TileFolder::Temp1 : TileFolder::Temp2,
    };
}

// In a series of three, page 2 is backs2.htm and its caption reads Background Collection #2; a
// series of one page takes the caption without a number. The captions end with the run's caption
// tail.
constexpr CategoryLiterals kBackgrounds = backgroundCategory(
    settings::Category::Backgrounds, "backs.htm", "backs",
    "<HEAD><TITLE>BACKGROUNDS - Created by Orlavin</TITLE>",
    "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Backgrounds</STRONG></FONT>{tiling}{tail}",
    "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Backgrounds</FONT></STRONG>{tiling}{tail}",
    "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Background Collection "
    "#{n}</FONT></STRONG>{tiling}{tail}");

// These captions close themselves and have no tail field, so the run's caption tail has no effect
// on them.
constexpr CategoryLiterals kExtraBackgrounds = backgroundCategory(
    settings::Category::ExtraBackgrounds, "extra.htm", "extra",
    "<HEAD><TITLE>EXTRA BACKGROUNDS - Created by Orlavin</TITLE>",
    "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Extra Backgrounds</STRONG></FONT>{tiling}</CAPTION>",
    "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Extra Backgrounds</FONT></STRONG>{tiling}</CAPTION>",
    "<CAPTION ALIGN=top><FONT SIZE=+2><STRONG>Extra Background Collection "
    "#{n}</FONT></STRONG>{tiling}</CAPTION>");

}  // namespace

// The object is constant for the life of the program, so callers may keep the reference.
const CategoryLiterals& backgroundLiterals() {
    return kBackgrounds;
}
const CategoryLiterals& extraBackgroundLiterals() {
    return kExtraBackgrounds;
}

}  // namespace orlavin::pages
