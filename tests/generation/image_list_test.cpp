// From a Category's folder to the image list and pages its writer reads.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "generation/folder_listing.h"
#include "generation/image_list.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using generation::GenerationContext;

// Names are folded to lower case before comparing: '_' (0x5F) then sorts below 'a' (0x61), which
// puts "_a.gif" first, where folding to upper case would put it after 'A' (0x41). Names equal
// after folding fall back to their raw bytes, giving "A.gif", "a.GIF", "a.gif". Bytes past ASCII
// compare as unsigned, so 0xC3 comes after 'e' and "cafe.gif" precedes its accented form.
TEST(ListingOrder, FoldsAsciiCaseThenBreaksTiesByBytes) {
    std::vector<std::string> names = {"b.gif",  "a.gif",           "Z.JPG",    "A.gif",
                                      "_a.gif", "caf\xc3\xa9.gif", "cafe.gif", "a.GIF"};
    std::sort(names.begin(), names.end(), generation::listingOrder);
    EXPECT_EQ(names, (std::vector<std::string>{"_a.gif", "A.gif", "a.GIF", "a.gif", "b.gif",
                                               "cafe.gif", "caf\xc3\xa9.gif", "Z.JPG"}));
    // Longer names, differing past their first eight bytes or only in case there.
    names = {"picture_b.gif", "PICTURE_A.gif",       "picture_a.gif",
             "Picture_c.gif", "picture_.gif",        "picture_a.gif.bak",
             "PICTURES.gif",  "pictures_Long_b.gif", "PICTURES_long_a.gif"};
    std::sort(names.begin(), names.end(), generation::listingOrder);
    // The ninth byte settles "picture_.gif" before "PICTURE_A.gif", as '.' (0x2E) is below 'a'. A
    // name that is the start of another goes first, as "picture_a.gif" does before
    // "picture_a.gif.bak".
    EXPECT_EQ(names, (std::vector<std::string>{"picture_.gif", "PICTURE_A.gif", "picture_a.gif",
                                               "picture_a.gif.bak", "picture_b.gif",
                                               "Picture_c.gif", "PICTURES.gif",
                                               "PICTURES_long_a.gif", "pictures_Long_b.gif"}));
}

TEST(ListFolder, RegularVisibleFilesOnly) {
    TempDir dir;
    touchFiles(dir.path(), {"b.gif", ".hidden.gif", "a.jpg", "bad\nname.gif", "tab\tname.gif"});
    makeDirectory(dir / "sub.gif");
    // The link's target is relative, so it resolves in the link's own folder and leads to the
    // regular file a.jpg. That is why link.gif is listed while the directory sub.gif is not.
    ASSERT_EQ(::symlink("a.jpg", (dir / "link.gif").c_str()), 0);
    platform::NativeFileSystem files;
    RecordingListener listener;
    EXPECT_EQ(generation::listFolder(files, dir.path(), listener),
              (std::vector<std::string>{"a.jpg", "b.gif", "link.gif"}));
    // The hidden file and the directory are skipped without a report, or there would be more than
    // two steps.
    ASSERT_EQ(listener.steps.size(), 2u);  // the two names a list file could not hold
    EXPECT_EQ(listener.steps[0].reason, "name holds a control character");
}

// An empty result alone would look the same as an empty folder, so the reported step is what tells
// a caller the two apart.
TEST(ListFolder, AFolderThatCannotBeListedGivesNothingAndIsReported) {
    TempDir dir;
    platform::NativeFileSystem files;
    RecordingListener listener;
    EXPECT_TRUE(generation::listFolder(files, dir / "gone", listener).empty());
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].path, dir / "gone");
}

class ImageList : public ::testing::Test {
  protected:
    ImageList() {
        makeDirectory(dir / "art");
        // No Category is given a directory here, so lists stay unpadded until a test points a
        // padded Category at this folder.
        context.listedDirectory = dir / "art";
    }

    void images(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            // Three digits with leading zeros keep the sorted order equal to the numeric one for
            // up to 1000 images, so a test can expect lines[6] to be "i006.gif".
            std::snprintf(name, sizeof name, "i%03d.gif", i);
            touchFiles(dir / "art", {name});
        }
    }

    std::vector<std::string> imageList() {
        return generation::makeImageList(files, context, filter, listener);
    }

    TempDir dir;
    GenerationContext context;
    platform::NativeFileSystem files;
    RecordingListener listener;
    settings::ImageTypes types;  // classic unless a test lists extensions
    // Must stay declared after files, types and listener, since it is initialised from them. It
    // has to see later changes to types as well: derived tests assign types once this filter
    // already exists.
    generation::ImageFilter filter{files, types, paths::PathStyle::Posix, listener};
};

TEST_F(ImageList, KeepsGifAndJpgNamesAnywhereInTheNameAndWritesNoFile) {
    touchFiles(dir / "art", {"photo.gif", "LOGO.GIF.BAK", "Pic.Jpg", "photo.jpeg", "notes.txt"});
    EXPECT_EQ(imageList(), (std::vector<std::string>{"LOGO.GIF.BAK", "photo.gif", "Pic.Jpg"}));
    // Looks in the folder above art, where a list file written beside the images' folder would
    // show up.
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"art"});
    EXPECT_TRUE(listener.steps.empty());
}

// Categories 1 and 4 are padded with no override. Categories 2 and 5 are padded when the override
// names their digit and not otherwise: "2" pads buttons, while "35" does not.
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
        // Each case works on its own copy, so a directory set for one Category does not carry over
        // into the next case.
        GenerationContext ctx = context;
        ctx.categories[settings::kCategories[c.buttonsIs - 1]].directory = ctx.listedDirectory;
        ctx.styleOverride = settings::categoriesNamedIn(c.styleOverride);
        EXPECT_EQ(generation::padsList(ctx), c.padded) << c.label;
    }
}

// Buttons shown as a list would get no padding by themselves, but the folder is also the
// backgrounds' one and that decides. Seven images become ten lines, the last three a single space
// each, not empty.
TEST_F(ImageList, ButtonsInTheBackgroundsFolderArePaddedEvenAsAList) {
    images(7);
    context.categories[settings::Category::Backgrounds].directory = dir / "art";
    context.categories[settings::Category::Buttons].directory = dir / "art";
    const auto lines = imageList();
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
        const auto list = imageList();
        EXPECT_EQ(list.size(), lines) << count << " images";
        // The count must leave the filler lines out again: one image gives five lines but still
        // counts as 1.
        EXPECT_EQ(generation::imageCountOf(list), static_cast<size_t>(count));
    }
}

// A list of types: the extension picks the candidates, the first bytes decide.
class TypedImageList : public ImageList {
  protected:
    // The base constructor has already built filter when this assignment runs, so the typed tests
    // work only while filter reads types at the time of use.
    TypedImageList() { types = {false, {"gif", "jpg", "png", "svg", "webp"}}; }

    // Pairs the content of one sample with any name, so that extension and content can be made to
    // disagree.
    void sample(const std::string& sampleName, const std::string& name) {
        writeFile(dir / ("art/" + name),
                  readFile(std::string(ORLAVIN_IMAGE_SAMPLES_DIR) + "/" + sampleName));
    }
};

TEST_F(TypedImageList, KeepsListedExtensionsWhoseContentIsAnImage) {
    sample("rgba.png", "logo.PNG");
    sample("jpeg-named.png", "photo.png");  // a JPEG by its content: browsers show it
    sample("prolog.svg", "icon.svg");
    sample("gif89a-opaque.gif", "anim.gif");
    sample("gif89a-opaque.gif", "old.gif.bak");  // the classic filter took this one
    sample("rgba.png", "shot.bmp");              // an image, but bmp is not listed
    sample("lossy.webp", "noext");
    // The content may be an image of another type than the extension says, as with photo.png. A
    // file dropped for its extension is not reported, even when it holds an image.
    EXPECT_EQ(imageList(),
              (std::vector<std::string>{"anim.gif", "icon.svg", "logo.PNG", "photo.png"}));
    EXPECT_TRUE(listener.steps.empty());
}

TEST_F(TypedImageList, FilesThatAreNoImageAreLeftOutAndReportedOnceByName) {
    sample("rgb.png", "good.png");
    sample("text.gif", "readme.gif");
    sample("cut-signature.png", "cut.png");
    sample("svgx-root.svg", "odd.svg");
    touchFiles(dir / "art", {"empty.jpg"});
    EXPECT_EQ(imageList(), std::vector<std::string>{"good.png"});
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].path, dir / "art");
    // The names come in listing order, not in the order the files were made, and share one step
    // whose path is the folder.
    EXPECT_EQ(listener.steps[0].reason,
              "4 files are not images: cut.png, empty.jpg, odd.svg, readme.gif");

    // The same folder listed again in the run (chosen for two Categories) is not reported again.
    EXPECT_EQ(imageList(), std::vector<std::string>{"good.png"});
    // The second listing still leaves the four files out; only the report is not repeated.
    EXPECT_EQ(listener.steps.size(), 1u);
}

TEST_F(TypedImageList, AFolderOfManyNonImagesGivesOneLineWithACount) {
    for (int i = 0; i < 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "n%04d.png", i);
        touchFiles(dir / "art", {name});
    }
    EXPECT_TRUE(imageList().empty());
    ASSERT_EQ(listener.steps.size(), 1u);
    // Five names are spelled out and the rest counted: 1000 - 5 = 995. The zero-padded numbers
    // make n0000 to n0004 the first five in listing order.
    EXPECT_EQ(listener.steps[0].reason,
              "1000 files are not images: n0000.png, n0001.png, n0002.png, n0003.png, "
              "n0004.png and 995 more");
}

TEST_F(TypedImageList, AFileThatCannotBeReadIsLeftOutWithTheSystemsReason) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    sample("rgb.png", "locked.png");
    ASSERT_EQ(::chmod((dir / "art/locked.png").c_str(), 0), 0);
    EXPECT_TRUE(imageList().empty());
    ASSERT_EQ(listener.steps.size(), 1u);
    // An unreadable file is worded apart from files that are not images, since its content was
    // never seen.
    EXPECT_EQ(listener.steps[0].reason, "1 file could not be read (Permission denied): locked.png");
}

TEST_F(TypedImageList, TheClassicFilterGoesByTheNameAlone) {
    // Replaces the list set by the constructor, which returns the existing filter to the classic
    // rule.
    types = {};
    sample("text.gif", "notes.gif");  // no image, but the name is all the classic filter asks
    EXPECT_EQ(imageList(), std::vector<std::string>{"notes.gif"});
    EXPECT_TRUE(listener.steps.empty());
}

// The page count rounds up, but is never below one: 0 lines still give one empty page, 60 give one
// full page and no empty second, and 121 give three.
TEST(Pages, SplitIntoPagesOfPageSizeLines) {
    struct Case {
        size_t lines;
        std::vector<size_t> pageLines;
    };
    for (const Case& c : std::vector<Case>{
             {65, {60, 5}},
             {60, {60}},
             {0, {0}},
             {121, {60, 60, 1}},
         }) {
        std::vector<std::string> list;
        for (size_t i = 0; i < c.lines; ++i) {
            // Each line is distinct, so comparing a page's first line with list[next] proves where
            // the page starts.
            list.push_back("p" + std::to_string(1000 + i) + ".gif");
        }
        const int pages = generation::pageCountOf(list.size(), 60);
        ASSERT_EQ(pages, static_cast<int>(c.pageLines.size())) << c.lines;
        size_t next = 0;
        for (int n = 1; n <= pages; ++n) {
            const auto page = generation::pageOf(list, n, 60);
            EXPECT_EQ(page.size(), c.pageLines[static_cast<size_t>(n - 1)])
                << c.lines << " lines, page " << n;
            // An empty page has no front() to compare, which happens for the list of 0 lines.
            if (!page.empty()) {
                EXPECT_EQ(page.front(), list[next]) << "pages follow each other";
            }
            next += page.size();
        }
        // Together with the check on each page's start, this shows that no line is lost or
        // repeated.
        EXPECT_EQ(next, list.size());
    }
}

// Padding is added to the whole list before it is split: 61 images become 65 lines, so page 2
// starts at index 60 with the last name and four fillers.
TEST_F(ImageList, TheSecondPageHoldsTheLastNameAndItsPadding) {
    images(61);
    context.categories[settings::Category::ExtraBackgrounds].directory = dir / "art";
    const auto list = imageList();
    const auto second = generation::pageOf(list, 2, 60);
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.end()),
              (std::vector<std::string>{"i060.gif", " ", " ", " ", " "}));
}

}  // namespace
}  // namespace orlavin::testing
