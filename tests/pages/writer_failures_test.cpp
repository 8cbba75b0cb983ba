// What each writer does when a step fails. The background writers and the
// single Assorted table page pass over the failing step and go on; the other
// writers end at it. A page that was not created is never listed in the
// history; one that was created is listed, even when its writer ended early.

#include <gtest/gtest.h>

#include <algorithm>

#include "pages/page_scene.h"

namespace orlavin::testing {
namespace {

enum class Fault {
    MissingFolder,             // the Category's folder does not exist
    FileNotCreated,            // creating one page or tile page fails
    PageNotWritten,            // a page is created, but writing it fails (a full disk)
    ControlScreenNotAppended,  // the control screen cannot be appended to
};

struct FailureCase {
    std::string name;
    int code;
    Fault fault;
    std::vector<std::vector<std::string>> lists;
    std::vector<Written> written;  // what stays on disk, in the order of the history
    std::string controlBlock;      // golden under pages/control/, or none
    std::string failingFile = {};  // below the root
    bool tiling = false;
    std::string golden = {};  // the folder of the written pages' goldens, when checked
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

const std::vector<std::string> kTwoImages = padded({"ONE.GIF", "TWO.GIF"});

const std::vector<FailureCase> kFailureCases = {
    // Passing over: the tile pages and the control screen link stay; the page
    // that was not created is not listed.
    {.name = "backs_page_missing_folder",
     .code = 1,
     .fault = Fault::MissingFolder,
     .lists = {padded({"SKY.GIF"})},
     .written = {tile1("SKY.htm", "SKY.GIF")},
     .controlBlock = "backs.htm",
     .tiling = true},
    {.name = "extra_series_missing_folder",
     .code = 12,
     .fault = Fault::MissingFolder,
     .lists = {padded({"ICE.GIF"}), padded({"LAVA.JPG"})},
     .written = {},
     .controlBlock = "extra_index2.htm"},
    {.name = "extra_series_second_page_not_created",
     .code = 12,
     .fault = Fault::FileNotCreated,
     .lists = {padded({"ICE.GIF"}), padded({"LAVA.JPG"})},
     .written = {tile2("ICE.htm", "ICE.GIF"), page("extra1.htm"), tile2("LAVA.htm", "LAVA.JPG")},
     .controlBlock = "extra_index2.htm",
     .failingFile = "extra/extra2.htm",
     .tiling = true},
    {.name = "asst_table_page_missing_folder",
     .code = 15,
     .fault = Fault::MissingFolder,
     .lists = {kTwoImages},
     .written = {},
     .controlBlock = "asst.htm"},
    {.name = "asst_table_page_not_created",
     .code = 15,
     .fault = Fault::FileNotCreated,
     .lists = {kTwoImages},
     .written = {},
     .controlBlock = "asst.htm",
     .failingFile = "assorted/asst.htm"},
    {.name = "backs_page_tile_not_created",
     .code = 1,
     .fault = Fault::FileNotCreated,
     .lists = {padded({"SKY.GIF", "SUN.GIF"})},
     .written = {tile1("SUN.htm", "SUN.GIF"), page("backs.htm")},
     .controlBlock = "backs.htm",
     .failingFile = "htmlwork/temp1/SKY.htm",
     .tiling = true},
    // A page that could not be written whole is still the program's: listed.
    {.name = "backs_page_not_written",
     .code = 1,
     .fault = Fault::PageNotWritten,
     .lists = {kTwoImages},
     .written = {page("backs.htm")},
     .controlBlock = "backs.htm",
     .failingFile = "backs/backs.htm"},
    {.name = "backs_page_control_screen_not_appended",
     .code = 1,
     .fault = Fault::ControlScreenNotAppended,
     .lists = {kTwoImages},
     .written = {page("backs.htm")},
     .controlBlock = ""},
    {.name = "asst_table_page_control_screen_not_appended",
     .code = 15,
     .fault = Fault::ControlScreenNotAppended,
     .lists = {kTwoImages},
     .written = {page("asst.htm")},
     .controlBlock = ""},

    // Ending at the first failing step: nothing after the step is done, but a
    // page already created is listed before the writer ends.
    {.name = "buttons_table_page_missing_folder",
     .code = 5,
     .fault = Fault::MissingFolder,
     .lists = {kTwoImages},
     .written = {},
     .controlBlock = ""},
    {.name = "asst_list_page_missing_folder",
     .code = 13,
     .fault = Fault::MissingFolder,
     .lists = {{"ONE.GIF"}},
     .written = {},
     .controlBlock = ""},
    {.name = "asst_table_series_missing_folder",
     .code = 16,
     .fault = Fault::MissingFolder,
     .lists = {kTwoImages, kTwoImages},
     .written = {},
     .controlBlock = ""},
    {.name = "bars_list_series_second_page_not_created",
     .code = 8,
     .fault = Fault::FileNotCreated,
     .lists = {{"LINE1.GIF"}, {"LINE2.GIF"}},
     .written = {page("bar1.htm")},
     .controlBlock = "",
     .failingFile = "bars/bar2.htm"},
    {.name = "buttons_list_page_not_written",
     .code = 3,
     .fault = Fault::PageNotWritten,
     .lists = {{"ONE.GIF"}},
     .written = {page("buttons.htm")},
     .controlBlock = "",
     .failingFile = "buttons/buttons.htm"},
    {.name = "bars_list_series_first_page_not_written",
     .code = 8,
     .fault = Fault::PageNotWritten,
     .lists = {{"LINE1.GIF"}, {"LINE2.GIF"}},
     .written = {page("bar1.htm")},
     .controlBlock = "",
     .failingFile = "bars/bar1.htm"},
    // A page writer lists its page after its link; when the link fails, before it ends.
    {.name = "buttons_list_page_control_screen_not_appended",
     .code = 3,
     .fault = Fault::ControlScreenNotAppended,
     .lists = {{"ONE.GIF"}},
     .written = {page("buttons.htm")},
     .controlBlock = ""},
    // A series lists each page as it is done, before the links.
    {.name = "buttons_table_series_control_screen_not_appended",
     .code = 6,
     .fault = Fault::ControlScreenNotAppended,
     .lists = {kTwoImages, kTwoImages},
     .written = {page("button1.htm"), page("button2.htm")},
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
    if (c.fault == Fault::PageNotWritten) {
        scene.files.failPath(FaultyFileSystem::Operation::Write, scene.root / c.failingFile,
                             std::errc::no_space_on_device);
    }
    if (c.fault == Fault::ControlScreenNotAppended) {
        scene.files.failPath(FaultyFileSystem::Operation::Append, scene.context.controlScreenPath);
    }
    scene.context.tiling = c.tiling;
    scene.writeLists(c.code, c.lists);

    scene.run(c.code);

    const std::string failing = c.fault == Fault::MissingFolder ? scene.folderPath(category)
                                : c.fault == Fault::ControlScreenNotAppended
                                    ? scene.context.controlScreenPath
                                    : scene.root / c.failingFile;
    EXPECT_TRUE(scene.listener.mentionsBelow(failing))
        << "the failing step on " << failing << " was not reported";
    const Substitutions marks = scene.marks(category, {});
    scene.expectControlScreen(c.controlBlock, marks);
    scene.expectWritten(category, c.written, c.golden, marks);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace orlavin::testing
