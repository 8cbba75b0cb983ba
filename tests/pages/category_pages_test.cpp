// Every page writer against pages written by hand: its pages, its tile pages,
// its block on the control screen, its history lines and the list files it
// deletes.

#include <gtest/gtest.h>

#include "pages/page_scene.h"

namespace orlavin::testing {
namespace {

struct PageCase {
    std::string name;  // also the golden folder under pages/
    int code;
    settings::DisplayOption style;
    bool tiling;
    std::vector<std::vector<std::string>> lists;  // one list a page
    std::vector<Written> written;                 // in the order of the history
    std::string controlBlock;                     // golden under pages/control/
    std::string folder = {};                      // the Category's folder, when not its own
    std::string urlFolder = {};                   // that folder as it stands in a URL
};

std::ostream& operator<<(std::ostream& out, const PageCase& c) {
    return out << c.name;
}

const std::vector<PageCase> kPageCases = {
    // Backgrounds. Seven images with SKY.GIF, SKY.JPG and MY.BACK.GIF: the padded
    // second row, the blank before WIDTH in columns 1 and 2 only, one tile page each.
    {.name = "backs_page_a_tiling_seven",
     .code = 1,
     .style = settings::DisplayOption::A,
     .tiling = true,
     .lists = {padded({"CLOUDS.GIF", "MY.BACK.GIF", "SKY.GIF", "SKY.JPG", "STONE.JPG", "WATER.GIF",
                       "WOOD.JPG"})},
     .written = {tile1("CLOUDS.htm", "CLOUDS.GIF"), tile1("MY.htm", "MY.BACK.GIF"),
                 tile1("SKY.htm", "SKY.GIF"), tile1("SKY.JPG.htm", "SKY.JPG"),
                 tile1("STONE.htm", "STONE.JPG"), tile1("WATER.htm", "WATER.GIF"),
                 tile1("WOOD.htm", "WOOD.JPG"), page("backs.htm")},
     .controlBlock = "backs.htm"},
    {.name = "backs_page_b_off",
     .code = 1,
     .style = settings::DisplayOption::B,
     .tiling = false,
     .lists = {padded({"BRICK.GIF", "MARBLE.JPG", "SAND.GIF"})},
     .written = {page("backs.htm")},
     .controlBlock = "backs.htm"},
    {.name = "backs_series_a_tiling_three",
     .code = 2,
     .style = settings::DisplayOption::A,
     .tiling = true,
     .lists = {{"A1.GIF", "A2.GIF", "A3.GIF", "A4.GIF", "A5.GIF"},
               padded({"B1.GIF"}),
               padded({"C1.JPG"})},
     .written = {tile1("A1.htm", "A1.GIF"), tile1("A2.htm", "A2.GIF"), tile1("A3.htm", "A3.GIF"),
                 tile1("A4.htm", "A4.GIF"), tile1("A5.htm", "A5.GIF"), page("backs1.htm"),
                 tile1("B1.htm", "B1.GIF"), page("backs2.htm"), tile1("C1.htm", "C1.JPG"),
                 page("backs3.htm")},
     .controlBlock = "backs_index3.htm"},
    // A paged folder without images: one page of head and closing lines.
    {.name = "backs_series_b_empty",
     .code = 2,
     .style = settings::DisplayOption::B,
     .tiling = false,
     .lists = {{}},
     .written = {page("backs1.htm")},
     .controlBlock = "backs1.htm"},
    // Names that must be escaped, in a folder with a blank and a % in it.
    {.name = "backs_page_b_escaped",
     .code = 1,
     .style = settings::DisplayOption::B,
     .tiling = true,
     .lists = {padded({"café.gif", "R&D <1> \"x\".GIF"})},
     .written = {tile1("café.htm", "caf%C3%A9.gif"),
                 tile1("R&D <1> \"x\".htm", "R&amp;D &lt;1&gt; &quot;x&quot;.GIF"),
                 page("backs.htm")},
     .controlBlock = "backs.htm",
     .folder = "back drops%",
     .urlFolder = "back drops%25"},

    // Names a browser would read otherwise: a leading blank, a colon, a trailing
    // blank the page keeps. A blank inside a longer URL stays as it is.
    {.name = "backs_page_a_odd_names",
     .code = 1,
     .style = settings::DisplayOption::A,
     .tiling = true,
     .lists = {padded({" lead.gif", "c:x.gif", "trail.gif "})},
     .written = {tile1(" lead.htm", " lead.gif"), tile1("c:x.htm", "c%3Ax.gif"),
                 tile1("trail.htm", "trail.gif%20"), page("backs.htm")},
     .controlBlock = "backs.htm"},

    // Extra Backgrounds: tile pages in temp2, the CollectionIndex heading with <P>.
    {.name = "extra_page_a_tiling",
     .code = 11,
     .style = settings::DisplayOption::A,
     .tiling = true,
     .lists = {padded({"DUNE.GIF", "FERN.JPG", "ROCK.GIF"})},
     .written = {tile2("DUNE.htm", "DUNE.GIF"), tile2("FERN.htm", "FERN.JPG"),
                 tile2("ROCK.htm", "ROCK.GIF"), page("extra.htm")},
     .controlBlock = "extra.htm"},
    {.name = "extra_page_b_off",
     .code = 11,
     .style = settings::DisplayOption::B,
     .tiling = false,
     .lists = {padded({"LEAF.GIF", "MOSS.JPG"})},
     .written = {page("extra.htm")},
     .controlBlock = "extra.htm"},
    {.name = "extra_series_a_one",
     .code = 12,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {padded({"GRASS.GIF", "SNOW.JPG"})},
     .written = {page("extra1.htm")},
     .controlBlock = "extra1.htm"},
    {.name = "extra_series_b_tiling_two",
     .code = 12,
     .style = settings::DisplayOption::B,
     .tiling = true,
     .lists = {padded({"ICE.GIF"}), padded({"LAVA.JPG"})},
     .written = {tile2("ICE.htm", "ICE.GIF"), page("extra1.htm"), tile2("LAVA.htm", "LAVA.JPG"),
                 page("extra2.htm")},
     .controlBlock = "extra_index2.htm"},

    // Buttons. A list padded as a table's (the Buttons folder may be the Backgrounds
    // folder): padding lines write nothing on a list page.
    {.name = "buttons_list_page",
     .code = 3,
     .style = settings::DisplayOption::A,
     .tiling = true,
     .lists = {padded({"BACK.GIF", "HOME.GIF", "NEXT.JPG"})},
     .written = {page("buttons.htm")},
     .controlBlock = "buttons.htm"},
    // A backslash, other schemes and blanks at the ends never reach the browser raw.
    {.name = "buttons_list_page_odd_names",
     .code = 3,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {{"a\\b.gif", "http:evil.example\\x.gif", "javascript:alert(1).gif", "mid dle.gif",
                " lead.gif", "trail.gif "}},
     .written = {page("buttons.htm")},
     .controlBlock = "buttons.htm"},
    {.name = "buttons_list_series_one",
     .code = 4,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {{"DOWN.GIF", "UP.GIF"}},
     .written = {page("button1.htm")},
     .controlBlock = "button1.htm"},
    {.name = "buttons_list_series_two",
     .code = 4,
     .style = settings::DisplayOption::B,
     .tiling = false,
     .lists = {{"ONE.GIF", "TWO.GIF"}, {"ZED.JPG"}},
     .written = {page("button1.htm"), page("button2.htm")},
     .controlBlock = "button_index2.htm"},
    {.name = "buttons_table_page_a_seven",
     .code = 5,
     .style = settings::DisplayOption::A,
     .tiling = true,
     .lists = {padded({"B1.GIF", "B2.GIF", "B3.GIF", "B4.GIF", "B5.GIF", "B6.GIF", "B7.GIF"})},
     .written = {page("buttons.htm")},
     .controlBlock = "buttons.htm"},
    {.name = "buttons_table_page_b",
     .code = 5,
     .style = settings::DisplayOption::B,
     .tiling = false,
     .lists = {padded({"BACK.GIF", "HOME.GIF", "NEXT.JPG"})},
     .written = {page("buttons.htm")},
     .controlBlock = "buttons.htm"},
    {.name = "buttons_table_series_a_four",
     .code = 6,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {padded({"P1.GIF"}), padded({"P2.GIF"}), padded({"P3.GIF"}), padded({"P4.GIF"})},
     .written = {page("button1.htm"), page("button2.htm"), page("button3.htm"),
                 page("button4.htm")},
     .controlBlock = "button_index4.htm"},
    // A list that is not a multiple of five: the last row is filled with empty cells.
    {.name = "buttons_table_series_b_one_unpadded",
     .code = 6,
     .style = settings::DisplayOption::B,
     .tiling = false,
     .lists = {{"DOWN.GIF", "UP.GIF"}},
     .written = {page("button1.htm")},
     .controlBlock = "button1.htm"},

    // Bars: bar1.htm for the list series against bars1.htm for the table series,
    // "WIDTH= 550" on the single table page against " WIDTH=550" on the series.
    {.name = "bars_list_page_empty",
     .code = 7,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {{}},
     .written = {page("bars.htm")},
     .controlBlock = "bars.htm"},
    {.name = "bars_list_series_one",
     .code = 8,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {{"RULE.GIF", "WAVE.JPG"}},
     .written = {page("bar1.htm")},
     .controlBlock = "bar1.htm"},
    {.name = "bars_list_series_two",
     .code = 8,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {{"LINE1.GIF"}, {"LINE2.GIF"}},
     .written = {page("bar1.htm"), page("bar2.htm")},
     .controlBlock = "bar_index2.htm"},
    {.name = "bars_table_page_a",
     .code = 9,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {padded({"GOLD.GIF", "RULE.GIF"})},
     .written = {page("bars.htm")},
     .controlBlock = "bars.htm"},
    {.name = "bars_table_page_b",
     .code = 9,
     .style = settings::DisplayOption::B,
     .tiling = false,
     .lists = {padded({"WAVE.JPG"})},
     .written = {page("bars.htm")},
     .controlBlock = "bars.htm"},
    {.name = "bars_table_series_a_two",
     .code = 10,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {padded({"BAR1.GIF"}), padded({"BAR2.GIF"})},
     .written = {page("bars1.htm"), page("bars2.htm")},
     .controlBlock = "bars_index2.htm"},
    {.name = "bars_table_series_b_one",
     .code = 10,
     .style = settings::DisplayOption::B,
     .tiling = false,
     .lists = {padded({"GOLD.GIF"})},
     .written = {page("bars1.htm")},
     .controlBlock = "bars1.htm"},

    // Assorted Images: the list page's title in mixed case.
    {.name = "asst_list_page",
     .code = 13,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {{"CAT.GIF", "DOG.JPG"}},
     .written = {page("asst.htm")},
     .controlBlock = "asst.htm"},
    {.name = "asst_list_series_one",
     .code = 14,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {{"FOX.GIF"}},
     .written = {page("asst1.htm")},
     .controlBlock = "asst1.htm"},
    {.name = "asst_list_series_three",
     .code = 14,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {{"ANT.GIF"}, {"BEE.GIF"}, {"COW.JPG"}},
     .written = {page("asst1.htm"), page("asst2.htm"), page("asst3.htm")},
     .controlBlock = "asst_index3.htm"},
    {.name = "asst_table_page_a_unpadded",
     .code = 15,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {{"EMU.GIF", "GNU.GIF", "YAK.JPG"}},
     .written = {page("asst.htm")},
     .controlBlock = "asst.htm"},
    {.name = "asst_table_page_b",
     .code = 15,
     .style = settings::DisplayOption::B,
     .tiling = false,
     .lists = {padded({"OWL.GIF"})},
     .written = {page("asst.htm")},
     .controlBlock = "asst.htm"},
    {.name = "asst_table_series_a_one",
     .code = 16,
     .style = settings::DisplayOption::A,
     .tiling = false,
     .lists = {padded({"CAT.GIF", "DOG.JPG"})},
     .written = {page("asst1.htm")},
     .controlBlock = "asst1.htm"},
    {.name = "asst_table_series_b_two",
     .code = 16,
     .style = settings::DisplayOption::B,
     .tiling = false,
     .lists = {padded({"ANT.GIF"}), padded({"BEE.GIF"})},
     .written = {page("asst1.htm"), page("asst2.htm")},
     .controlBlock = "asst_index2.htm"},
};

class CategoryPagesTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(CategoryPagesTest, WritesPagesControlLinksAndHistory) {
    const PageCase& c = GetParam();
    PageScene scene;
    const int category = categoryOfCode(c.code);
    if (!c.folder.empty()) {
        scene.setFolder(category, c.folder);
    }
    makeDirectory(scene.folderPath(category));
    scene.context.displayStyle = c.style;
    scene.context.tiling = c.tiling;
    scene.writeLists(c.code, c.lists);

    scene.run(c.code);

    const Substitutions marks = scene.marks(category, c.urlFolder);
    scene.expectControlScreen(c.controlBlock, marks);
    scene.expectWritten(category, c.written, c.name, marks);
}

INSTANTIATE_TEST_SUITE_P(Writers, CategoryPagesTest, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return info.param.name; });

// The same image name in both background folders: one tile page in temp1 and
// one in temp2, each showing its own folder's image.
TEST(BackgroundTilePages, SameNameInBothFoldersTilesEachFoldersImage) {
    PageScene scene;
    makeDirectory(scene.folderPath(1));
    makeDirectory(scene.folderPath(4));
    scene.context.tiling = true;
    for (int code : {1, 11}) {
        scene.writeLists(code, {padded({"SKY.GIF"})});
        scene.run(code);
    }
    const std::string tile1Path = scene.paths.temp1Directory + "/SKY.htm";
    const std::string tile2Path = scene.paths.temp2Directory + "/SKY.htm";
    expectMatchesGolden(tile1Path, "pages/tile.htm",
                        {{"BACKGROUND", scene.state(1).url + "/SKY.GIF"}});
    expectMatchesGolden(tile2Path, "pages/tile.htm",
                        {{"BACKGROUND", scene.state(4).url + "/SKY.GIF"}});
    EXPECT_EQ(readCrlfLines(scene.paths.historyFile),
              (std::vector<std::string>{tile1Path, scene.folderPath(1) + "/backs.htm", tile2Path,
                                        scene.folderPath(4) + "/extra.htm"}));
}

}  // namespace
}  // namespace orlavin::testing
