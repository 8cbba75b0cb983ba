// What each writer does when a step fails. The background writers and the
// single Assorted table page pass over the failing step and go on; the other
// writers end at it. A page that was not written is never listed in the history.

#include <gtest/gtest.h>

#include <algorithm>

#include "pages/page_scene.h"

namespace orlavin::testing {
namespace {

enum class Fault {
    MissingFolder,             // the Category's folder does not exist
    FileNotCreated,            // creating one page or tile page fails
    ListNotOpened,             // the list file cannot be opened
    ControlScreenNotAppended,  // the control screen cannot be appended to
};

struct FailureCase {
    std::string name;
    int code;
    Fault fault;
    std::vector<std::vector<std::string>> lists;
    std::vector<Written> written;        // what stays on disk, in the order of the history
    std::vector<std::string> listsLeft;  // list files not deleted
    std::string controlBlock;            // golden under pages/control/, or none
    std::string failingFile = {};        // below the root
    std::string tiling = "OFF";
    std::string golden = {};  // the folder of the written pages' goldens, when checked
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

const std::vector<std::string> kTwoImages = padded({"ONE.GIF", "TWO.GIF"});

const std::vector<FailureCase> kFailureCases = {
    // Passing over: the tile pages, the control screen link and the deleted list
    // stay; the page that was not written is not listed.
    {.name = "backs_page_missing_folder",
     .code = 1,
     .fault = Fault::MissingFolder,
     .lists = {padded({"SKY.GIF"})},
     .written = {tile1("SKY.htm", "SKY.GIF")},
     .listsLeft = {},
     .controlBlock = "backs.htm",
     .tiling = "ON"},
    {.name = "extra_series_missing_folder",
     .code = 12,
     .fault = Fault::MissingFolder,
     .lists = {padded({"ICE.GIF"}), padded({"LAVA.JPG"})},
     .written = {},
     .listsLeft = {},
     .controlBlock = "extra_index2.htm"},
    {.name = "extra_series_second_page_not_created",
     .code = 12,
     .fault = Fault::FileNotCreated,
     .lists = {padded({"ICE.GIF"}), padded({"LAVA.JPG"})},
     .written = {tile2("ICE.htm", "ICE.GIF"), page("extra1.htm"), tile2("LAVA.htm", "LAVA.JPG")},
     .listsLeft = {},
     .controlBlock = "extra_index2.htm",
     .failingFile = "extra/extra2.htm",
     .tiling = "ON"},
    {.name = "asst_table_page_missing_folder",
     .code = 15,
     .fault = Fault::MissingFolder,
     .lists = {kTwoImages},
     .written = {},
     .listsLeft = {},
     .controlBlock = "asst.htm"},
    {.name = "asst_table_page_not_created",
     .code = 15,
     .fault = Fault::FileNotCreated,
     .lists = {kTwoImages},
     .written = {},
     .listsLeft = {},
     .controlBlock = "asst.htm",
     .failingFile = "assorted/asst.htm"},
    {.name = "backs_page_tile_not_created",
     .code = 1,
     .fault = Fault::FileNotCreated,
     .lists = {padded({"SKY.GIF", "SUN.GIF"})},
     .written = {tile1("SUN.htm", "SUN.GIF"), page("backs.htm")},
     .listsLeft = {},
     .controlBlock = "backs.htm",
     .failingFile = "htmlwork/temp1/SKY.htm",
     .tiling = "ON"},
    // A list that cannot be read gives a table without rows.
    {.name = "backs_page_list_not_opened",
     .code = 1,
     .fault = Fault::ListNotOpened,
     .lists = {kTwoImages},
     .written = {page("backs.htm")},
     .listsLeft = {},
     .controlBlock = "backs.htm",
     .golden = "backs_page_list_not_opened"},
    {.name = "backs_page_control_screen_not_appended",
     .code = 1,
     .fault = Fault::ControlScreenNotAppended,
     .lists = {kTwoImages},
     .written = {page("backs.htm")},
     .listsLeft = {},
     .controlBlock = ""},
    {.name = "asst_table_page_control_screen_not_appended",
     .code = 15,
     .fault = Fault::ControlScreenNotAppended,
     .lists = {kTwoImages},
     .written = {page("asst.htm")},
     .listsLeft = {},
     .controlBlock = ""},

    // Ending at the first failing step: the list files stay, and nothing after
    // the step is done.
    {.name = "buttons_table_page_missing_folder",
     .code = 5,
     .fault = Fault::MissingFolder,
     .lists = {kTwoImages},
     .written = {},
     .listsLeft = {"htmldir.tmp"},
     .controlBlock = ""},
    {.name = "asst_list_page_missing_folder",
     .code = 13,
     .fault = Fault::MissingFolder,
     .lists = {{"ONE.GIF"}},
     .written = {},
     .listsLeft = {"htmldir.tmp"},
     .controlBlock = ""},
    {.name = "asst_table_series_missing_folder",
     .code = 16,
     .fault = Fault::MissingFolder,
     .lists = {kTwoImages, kTwoImages},
     .written = {},
     .listsLeft = {"dir1.tmp", "dir2.tmp"},
     .controlBlock = ""},
    {.name = "bars_list_series_second_page_not_created",
     .code = 8,
     .fault = Fault::FileNotCreated,
     .lists = {{"LINE1.GIF"}, {"LINE2.GIF"}},
     .written = {page("bar1.htm")},
     .listsLeft = {"dir2.tmp"},
     .controlBlock = "",
     .failingFile = "bars/bar2.htm"},
    // The page keeps the lines written before the list failed to open.
    {.name = "buttons_list_page_list_not_opened",
     .code = 3,
     .fault = Fault::ListNotOpened,
     .lists = {{"ONE.GIF"}},
     .written = {page("buttons.htm", false)},
     .listsLeft = {"htmldir.tmp"},
     .controlBlock = "",
     .golden = "buttons_list_page_list_not_opened"},
    // A page writer lists its page after its link, so a failing link leaves it unlisted.
    {.name = "buttons_list_page_control_screen_not_appended",
     .code = 3,
     .fault = Fault::ControlScreenNotAppended,
     .lists = {{"ONE.GIF"}},
     .written = {page("buttons.htm", false)},
     .listsLeft = {},
     .controlBlock = ""},
    // A series lists each page as it is done, before the links.
    {.name = "buttons_table_series_control_screen_not_appended",
     .code = 6,
     .fault = Fault::ControlScreenNotAppended,
     .lists = {kTwoImages, kTwoImages},
     .written = {page("button1.htm"), page("button2.htm")},
     .listsLeft = {},
     .controlBlock = ""},
};

class WriterFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WriterFailureTest, LeavesWhatItsPolicySays) {
    const FailureCase& c = GetParam();
    PageScene scene;
    const int category = categoryOfCode(c.code);
    if (c.fault != Fault::MissingFolder) {
        makeDirectory(scene.folderPath(category));
    }
    if (c.fault == Fault::FileNotCreated) {
        scene.files.failPath(FaultyFileSystem::Operation::Create, scene.root / c.failingFile);
    }
    if (c.fault == Fault::ListNotOpened) {
        scene.files.failPath(FaultyFileSystem::Operation::Open, scene.lists.imageList);
    }
    if (c.fault == Fault::ControlScreenNotAppended) {
        scene.files.failPath(FaultyFileSystem::Operation::Append, scene.context.controlScreenPath);
    }
    scene.context.tiling = c.tiling;
    scene.writeLists(c.code, c.lists);

    scene.run(c.code);

    const std::string failing = c.fault == Fault::MissingFolder    ? scene.folderPath(category)
                                : c.fault == Fault::FileNotCreated ? scene.root / c.failingFile
                                : c.fault == Fault::ListNotOpened  ? scene.lists.imageList
                                                                  : scene.context.controlScreenPath;
    EXPECT_TRUE(scene.listener.mentionsBelow(failing))
        << "the failing step on " << failing << " was not reported";
    const Substitutions marks = scene.marks(category, {});
    scene.expectControlScreen(c.controlBlock, marks);
    scene.expectWritten(category, c.written, c.golden, marks, c.listsLeft);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace orlavin::testing
