// From a Category's folder to the list files its writer reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "generation/folder_listing.h"
#include "generation/image_list.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using generation::GenerationContext;
using generation::ListFiles;

TEST(ListingOrder, FoldsAsciiCaseThenBreaksTiesByBytes) {
    std::vector<std::string> names = {"b.gif",  "a.gif",           "Z.JPG",    "A.gif",
                                      "_a.gif", "caf\xc3\xa9.gif", "cafe.gif", "a.GIF"};
    std::sort(names.begin(), names.end(), generation::listingOrder);
    EXPECT_EQ(names, (std::vector<std::string>{"_a.gif", "A.gif", "a.GIF", "a.gif", "b.gif",
                                               "cafe.gif", "caf\xc3\xa9.gif", "Z.JPG"}));
}

TEST(ListFolder, RegularVisibleFilesOnly) {
    TempDir dir;
    touchFiles(dir.path(), {"b.gif", ".hidden.gif", "a.jpg", "bad\nname.gif", "tab\tname.gif"});
    makeDirectory(dir / "sub.gif");
    ASSERT_EQ(::symlink("a.jpg", (dir / "link.gif").c_str()), 0);
    platform::PosixFileSystem files;
    RecordingListener listener;
    EXPECT_EQ(generation::listFolder(files, dir.path(), listener),
              (std::vector<std::string>{"a.jpg", "b.gif", "link.gif"}));
    ASSERT_EQ(listener.steps.size(), 2u);  // the two names a list file could not hold
    EXPECT_EQ(listener.steps[0].reason, "name holds a control character");
}

TEST(ListFolder, AFolderThatCannotBeListedGivesNothingAndIsReported) {
    TempDir dir;
    platform::PosixFileSystem files;
    RecordingListener listener;
    EXPECT_TRUE(generation::listFolder(files, dir / "gone", listener).empty());
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].path, dir / "gone");
}

class ImageList : public ::testing::Test {
  protected:
    ImageList()
        : paths(settings::formPaths(settings::PathStyle::Posix, "", "", dir / "start")),
          lists(paths) {
        makeDirectory(dir / "start");
        makeDirectory(dir / "art");
        context.listedDirectory = dir / "art";
    }

    void images(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "i%03d.gif", i);
            touchFiles(dir / "art", {name});
        }
    }

    TempDir dir;
    settings::ProgramPaths paths;
    ListFiles lists;
    GenerationContext context;
    platform::PosixFileSystem files;
    RecordingListener listener;
};

TEST_F(ImageList, KeepsGifAndJpgNamesAnywhereInTheNameAndDeletesTheListing) {
    touchFiles(dir / "art", {"photo.gif", "LOGO.GIF.BAK", "Pic.Jpg", "photo.jpeg", "notes.txt"});
    generation::makeImageList(files, lists, context, listener);
    EXPECT_EQ(readFile(lists.imageList), "LOGO.GIF.BAK\r\nphoto.gif\r\nPic.Jpg\r\n");
    EXPECT_FALSE(fileExists(lists.listing));
    EXPECT_TRUE(listener.steps.empty());
}

TEST_F(ImageList, PaddingFollowsTheFolderComparison) {
    struct Case {
        const char* label;
        int buttonsIs;  // which Category's directory the listed folder is
        std::string styleOverride;
        bool padded;
    };
    for (const Case& c : std::vector<Case>{
             {"backgrounds", 1, "", true},
             {"extra backgrounds", 4, "", true},
             {"buttons as a list", 2, "35", false},
             {"buttons as a table", 2, "2", true},
             {"bars as a table", 3, "3", true},
             {"assorted as a table", 5, "5", true},
             {"assorted as a list", 5, "23", false},
         }) {
        GenerationContext ctx = context;
        ctx.categories[settings::kCategories[c.buttonsIs - 1]].directory = ctx.listedDirectory;
        ctx.styleOverride = c.styleOverride;
        EXPECT_EQ(generation::padsList(ctx), c.padded) << c.label;
    }
}

TEST_F(ImageList, ButtonsInTheBackgroundsFolderArePaddedEvenAsAList) {
    images(7);
    context.categories[settings::Category::Backgrounds].directory = dir / "art";
    context.categories[settings::Category::Buttons].directory = dir / "art";
    generation::makeImageList(files, lists, context, listener);
    const auto lines = readCrlfLines(lists.imageList);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[6], "i006.gif");
    EXPECT_EQ(lines[7], " ");
    EXPECT_EQ(lines[9], " ");
}

TEST_F(ImageList, PaddingFillsUpToAMultipleOfFive) {
    for (const auto& [count, lines] :
         std::vector<std::pair<int, size_t>>{{0, 0}, {1, 5}, {5, 5}, {9, 10}}) {
        TempDir art;
        context.listedDirectory = art.path();
        context.categories[settings::Category::Backgrounds].directory = art.path();
        for (int i = 0; i < count; ++i) {
            touchFiles(art.path(), {"p" + std::to_string(i) + ".jpg"});
        }
        generation::makeImageList(files, lists, context, listener);
        EXPECT_EQ(readCrlfLines(lists.imageList).size(), lines) << count << " images";
    }
}

TEST_F(ImageList, SplitsIntoPagesOfPageSizeLines) {
    struct Case {
        int images;
        bool padded;
        std::vector<size_t> pageLines;
    };
    for (const Case& c : std::vector<Case>{
             {61, true, {60, 5}},
             {60, false, {60}},
             {0, true, {0}},
             {121, false, {60, 60, 1}},
         }) {
        TempDir art;
        context.listedDirectory = art.path();
        context.categories[settings::Category::Backgrounds].directory = c.padded ? art.path() : "";
        context.pageSize = 60;
        for (int i = 0; i < c.images; ++i) {
            touchFiles(art.path(), {"p" + std::to_string(1000 + i) + ".gif"});
        }
        generation::makeImageList(files, lists, context, listener);
        generation::splitIntoPages(files, lists, context, listener);
        EXPECT_EQ(context.pageCount, static_cast<int>(c.pageLines.size())) << c.images;
        for (size_t page = 0; page < c.pageLines.size(); ++page) {
            EXPECT_EQ(readCrlfLines(lists.page(static_cast<int>(page) + 1)).size(),
                      c.pageLines[page])
                << c.images << " images, page " << page + 1;
        }
        EXPECT_FALSE(fileExists(lists.page(static_cast<int>(c.pageLines.size()) + 1)));
        EXPECT_FALSE(fileExists(lists.imageList));
        generation::removeListFiles(files, lists, context.pageCount);
    }
    if (!listener.steps.empty()) {
        ADD_FAILURE() << listener.steps[0].step << " " << listener.steps[0].path;
    }
}

TEST_F(ImageList, TheSecondPageHoldsTheLastNameAndItsPadding) {
    images(61);
    context.categories[settings::Category::ExtraBackgrounds].directory = dir / "art";
    context.pageSize = 60;
    generation::makeImageList(files, lists, context, listener);
    generation::splitIntoPages(files, lists, context, listener);
    EXPECT_EQ(readFile(lists.page(2)), "i060.gif\r\n \r\n \r\n \r\n \r\n");
}

}  // namespace
}  // namespace orlavin::testing
