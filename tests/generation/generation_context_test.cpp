// What a run derives from the settings it read back: colours, URLs, the
// control page's place, the display style, which Categories are active, and
// which writer each Category gets.

#include <gtest/gtest.h>

#include "generation/generation_context.h"
#include "generation/writer_choice.h"

namespace orlavin::testing {
namespace {

using generation::GenerationContext;
using paths::PathStyle;
using settings::Category;
using settings::DisplayOption;

// Builds settings in which only the colour names are set. The array is read through indexOf, so
// position picks the Category: Backgrounds, Buttons, Bars, ExtraBackgrounds, AssortedImages. An
// entry of nullopt means no colour was named at all, which the tests below keep apart from a name
// the table doesn't know.
settings::RunSettings withColours(std::array<std::optional<std::string>, 5> colours) {
    settings::RunSettings s;
    for (Category category : settings::kCategories) {
        s.categories[category].colourName = colours[settings::indexOf(category)];
    }
    return s;
}

// Five spellings in mixed case each reach their pair: a body colour and a text colour that goes
// with it, such as "Gray" giving body #BFBFBF.
TEST(ColourTable, AnyCaseFindsItsPair) {
    GenerationContext context;
    generation::takeRunSettings(context, withColours({"black", "green", "Gray", "YELLOW", "blue"}));
    EXPECT_EQ(context.categories[Category::Backgrounds].bodyColour, "#000000");
    EXPECT_EQ(context.categories[Category::Backgrounds].textColour, "#FFFFFF");
    EXPECT_EQ(context.categories[Category::Buttons].bodyColour, "#228B22");
    EXPECT_EQ(context.categories[Category::Buttons].textColour, "#FFFFFF");
    EXPECT_EQ(context.categories[Category::Bars].bodyColour, "#BFBFBF");
    EXPECT_EQ(context.categories[Category::ExtraBackgrounds].textColour, "#000000");
    EXPECT_EQ(context.categories[Category::AssortedImages].bodyColour, "#0000FF");
    // The lookup ignores case but leaves the name as the settings spelled it.
    EXPECT_EQ(context.categories[Category::Buttons].colourName, "green");
}

// The result depends on the order in which Categories are looked up. PINK is unknown and follows
// RED, so Buttons gets #FF0000 on #FFFFFF. Bars names nothing, then WHITE is found, so the unknown
// X takes white's pair. Looking them up in another order would change these colours.
TEST(ColourTable, AnUnknownNameTakesThePreviousLookupOfTheRun) {
    GenerationContext context;
    generation::takeRunSettings(context, withColours({"RED", "PINK", std::nullopt, "WHITE", "X"}));
    EXPECT_EQ(context.categories[Category::Buttons].bodyColour, "#FF0000");
    EXPECT_EQ(context.categories[Category::Buttons].textColour, "#FFFFFF");
    EXPECT_EQ(context.categories[Category::AssortedImages].bodyColour, "#FFFFFF");
    EXPECT_EQ(context.categories[Category::AssortedImages].textColour, "#000000");
}

// With no earlier lookup in the run to fall back on, an unknown name yields two empty strings, not
// a default colour.
TEST(ColourTable, AnUnknownFirstNameGivesEmptyColours) {
    GenerationContext context;
    generation::takeRunSettings(context, withColours({"PINK", std::nullopt, {}, {}, {}}));
    EXPECT_EQ(context.categories[Category::Backgrounds].bodyColour, "");
    EXPECT_EQ(context.categories[Category::Backgrounds].textColour, "");
}

// Both runs share one context on purpose. The fallback for unknown names starts afresh with each
// run, while a Category without a name isn't touched, so its pair survives from the run before.
TEST(ColourTable, NoColourNameKeepsTheLastRunsPair) {
    GenerationContext context;
    generation::takeRunSettings(context, withColours({"RED", "BLUE", {}, {}, {}}));
    generation::takeRunSettings(context, withColours({"PINK", std::nullopt, {}, {}, {}}));
    EXPECT_EQ(context.categories[Category::Backgrounds].bodyColour,
              "");  // looked up again: nothing before it
    EXPECT_EQ(context.categories[Category::Buttons].bodyColour, "#0000FF");  // not looked up: kept
}

// A root already ends in its separator, so the page name is joined without a second one. Only
// roots get this: "C:\WEB\" keeps its own separator and gains another, and the doubled one is the
// expected result.
TEST(ControlScreenPath, DriveRootsLoseTheirSeparator) {
    struct Case {
        PathStyle style;
        std::string dir, page;
    };
    for (const Case& c : std::vector<Case>{
             {PathStyle::Windows, "C:\\", "C:\\orlavin.htm"},
             {PathStyle::Windows, "C:\\WEB", "C:\\WEB\\orlavin.htm"},
             {PathStyle::Windows, "C:\\WEB\\", "C:\\WEB\\\\orlavin.htm"},
             {PathStyle::Posix, "/", "/orlavin.htm"},
             {PathStyle::Posix, "/srv/web", "/srv/web/orlavin.htm"},
             // nothing chosen: no page, rather than one in the root
             {PathStyle::Posix, "", ""},
             {PathStyle::Windows, "", ""},
         }) {
        GenerationContext context;
        // The style has to be in place before deriveControlScreen, since it decides which
        // separator is used for the join.
        context.style = c.style;
        settings::RunSettings s;
        s.controlDirectory = c.dir;
        generation::takeRunSettings(context, s);
        generation::deriveControlScreen(context);
        EXPECT_EQ(context.controlScreenPath, c.page) << c.dir;
    }
}

// In these rows only "B" selects style B; "C" and an empty text fall back to A. The page size is
// the leading number of its text: " 90x" gives 90 and "abc" gives 0. Tiling accepts both "ON" and
// "On".
TEST(RunWideValues, DisplayStyleActiveFlagsAndPageSize) {
    struct Case {
        std::string style;
        DisplayOption expectedStyle;
        std::string pageBreaks;
        int pageSize;
        std::string tiling;
        bool tilingOn;
    };
    for (const Case& c : std::vector<Case>{{"B", DisplayOption::B, "60", 60, "ON", true},
                                           {"A", DisplayOption::A, "600", 600, "On", true},
                                           {"C", DisplayOption::A, "abc", 0, "OFF", false},
                                           {"", DisplayOption::A, " 90x", 90, "", false}}) {
        GenerationContext context;
        settings::RunSettings s;
        s.displayStyle = c.style;
        s.pageBreaks = c.pageBreaks;
        s.switches.tiling = c.tiling;
        // A bare "C:" counts as no folder chosen, so Backgrounds stays inactive and netscapeSet
        // false, whereas "C:\" is a real root and makes Buttons active. Bars is left without a
        // folder and is inactive too.
        s.categories[Category::Backgrounds].directory = "C:";
        s.categories[Category::Buttons].directory = "C:\\";
        s.netscapeDirectory = "C:";
        generation::takeRunSettings(context, s);
        EXPECT_EQ(context.displayStyle, c.expectedStyle);
        EXPECT_EQ(context.pageSize, c.pageSize);
        EXPECT_EQ(context.tiling, c.tilingOn) << c.tiling;
        EXPECT_FALSE(context.categories[Category::Backgrounds].active);
        EXPECT_TRUE(context.categories[Category::Buttons].active);
        EXPECT_FALSE(context.categories[Category::Bars].active);
        EXPECT_FALSE(context.netscapeSet);
        EXPECT_EQ(context.captionTail, "</CAPTION>");
    }
}

TEST(RunWideValues, UrlsOnlyForActiveCategoriesAndTheTileFolders) {
    GenerationContext context;
    context.style = PathStyle::Windows;
    settings::RunSettings s;
    s.categories[Category::Buttons].directory = "C:\\ART\\BUTTONS";
    generation::takeRunSettings(context, s);
    // Planted after takeRunSettings, so the check below shows what deriveUrls alone does: it
    // leaves the URL of an inactive Category as it was instead of clearing it.
    context.categories[Category::Backgrounds].url = "kept";
    const auto paths = settings::formPaths(PathStyle::Windows, "C:\\W", "C:\\S", "C:\\START");
    generation::deriveUrls(context, paths);
    EXPECT_EQ(context.categories[Category::Backgrounds].url, "kept");
    // The path is lower-cased, the drive's colon becomes a bar and backslashes become slashes. The
    // two temp URLs follow the same form but come from the start folder, the last argument of
    // formPaths.
    EXPECT_EQ(context.categories[Category::Buttons].url, "file:///c|/art/buttons");
    EXPECT_EQ(context.temp1Url, "file:///c|/start/htmlwork/temp1");
    EXPECT_EQ(context.temp2Url, "file:///c|/start/htmlwork/temp2");
}

// A Category is paged only if the page size isn't zero and its digit is in breakAreas; that adds 1
// to its code. An override adds 2, but only for digits 2, 3 and 5. In the last row, Category 1 is
// paged (1 to 2), 2 and 3 are overridden (3 to 5, 7 to 9), 4 is paged (11 to 12) with its override
// ignored, and 5 stays 13.
TEST(DispatchCode, PagingAndLayoutPickTheWriter) {
    struct Case {
        int pageSize;
        std::string breakAreas, styleOverride;
        std::array<int, 5> codes;
    };
    for (const Case& c : std::vector<Case>{
             {0, "12345", "", {1, 3, 7, 11, 13}},
             {0, "12345", "235", {1, 5, 9, 11, 15}},
             {60, "12345", "", {2, 4, 8, 12, 14}},
             {60, "12345", "235", {2, 6, 10, 12, 16}},
             {90, "", "235", {1, 5, 9, 11, 15}},
             {60, "3", "", {1, 3, 8, 11, 13}},
             {60, "14", "1234", {2, 5, 9, 12, 13}},
         }) {
        GenerationContext context;
        settings::RunSettings s;
        s.breakAreas = c.breakAreas;
        s.styleOverride = c.styleOverride;
        generation::takeRunSettings(context, s);
        // Set after takeRunSettings, which works out pageSize from the page-break text and could
        // otherwise overwrite the row's value.
        context.pageSize = c.pageSize;
        for (Category category : settings::kCategories) {
            const generation::WriterChoice choice = generation::chooseWriter(context, category);
            EXPECT_EQ(choice.category, category);
            EXPECT_EQ(generation::dispatchCode(choice), c.codes[settings::indexOf(category)])
                << "Category " << settings::digitOf(category) << " paging " << c.pageSize << " "
                << c.breakAreas << " override " << c.styleOverride;
        }
    }
}

}  // namespace
}  // namespace orlavin::testing
