// Small versions of large images on modern pages, through a whole Create: made
// and listed, kept while their images stay, and never at the cost of a file
// of the user's. The image library is a fake here (the real one has its own tests).

#include <gtest/gtest.h>

#include <filesystem>

#include "generation/small_version_names.h"
#include "platform/file_system.h"
#include "support/fakes.h"
#include "support/golden.h"
#include "support/session_over_fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using generation::Step;
using settings::Category;
namespace fs = std::filesystem;

// The start of a baseline JPEG that says its size, padded to `bytes`: a photo
// as the start of its file tells it.
std::string jpegOf(int width, int height, size_t bytes) {
    std::string data = "\xFF\xD8\xFF\xC0";
    data += std::string("\x00\x11\x08", 3);
    data += static_cast<char>(height >> 8);
    data += static_cast<char>(height & 0xFF);
    data += static_cast<char>(width >> 8);
    data += static_cast<char>(width & 0xFF);
    data += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    data.resize(std::max(bytes, data.size()), '\0');
    return data;
}

const std::string kPhoto = jpegOf(2000, 1500, 100 * 1024);

class SmallVersions : public SessionOverFakes {
  protected:
    SmallVersions() {
        session.options.options.pageStyle = settings::PageStyle::Modern;
        std::string reason;
        EXPECT_TRUE(settings::setOption(session.options.options, settings::OptionKey::ImageTypes,
                                        "gif jpg png", reason));
        photos = dir / "photos";
        makeDirectory(photos);
        session.held.categoryPaths[Category::AssortedImages] = photos;
    }

    // The name the small version of photos/name gets while the file is as it is now.
    std::string smallOf(const std::string& name) const {
        platform::NativeFileSystem files;
        platform::FileIdentity identity;
        std::error_code ec;
        files.identityOf(photos + "/" + name, identity, ec);
        return photos + "/.orlavin/" + generation::smallVersionName(name, identity, "webp");
    }

    // What the run passed over, as "step: path" lines.
    std::vector<std::string> steps() const {
        std::vector<std::string> lines;
        for (const auto& step : listener.steps) {
            lines.push_back(std::string(generation::wordsOf(step.step).name) + ": " + step.path);
        }
        return lines;
    }

    std::string page() const { return readFile(photos + "/asst.htm"); }

    std::string photos;
};

TEST_F(SmallVersions, ALargeImageOfAssortedImagesGetsOneListedAndShown) {
    writeFile(photos + "/big.jpg", kPhoto);
    writeFile(photos + "/thumb.jpg", jpegOf(600, 400, 100 * 1024));   // small enough in pixels
    writeFile(photos + "/light.jpg", jpegOf(2000, 1500, 60 * 1024));  // and in bytes
    makeDirectory(dir / "buttons");
    writeFile(dir / "buttons/wide.jpg", kPhoto);  // a button is shown as it is
    session.held.categoryPaths[Category::Buttons] = dir / "buttons";

    session.create(listener);

    EXPECT_TRUE(listener.steps.empty()) << steps()[0];
    const std::string small = smallOf("big.jpg");
    EXPECT_EQ(readFile(small), "small version of big.jpg");
    EXPECT_EQ(fake.shrinker.asked, std::vector<std::string>{photos + "/big.jpg"});
    // The folder before its file, each listed as it was made.
    EXPECT_EQ(history(),
              (std::vector<std::string>{dir / "web/orlavin.htm", dir / "buttons/buttons.htm",
                                        photos + "/.orlavin", small, photos + "/asst.htm"}));
    expectMatchesGolden(photos + "/asst.htm", "modern/assorted_small.htm",
                        {{"ART", dir.path()}, {"SMALL", fs::path(small).filename().string()}});
    EXPECT_NE(readFile(dir / "web/orlavin.htm")
                  .find("<img src=\"../photos/.orlavin/" + fs::path(small).filename().string()),
              std::string::npos);
}

TEST_F(SmallVersions, AnUnchangedImageKeepsItsSmallVersionAChangedOneGetsANewOne) {
    writeFile(photos + "/a.jpg", kPhoto);
    writeFile(photos + "/b.jpg", kPhoto);
    writeFile(photos + "/c.jpg", kPhoto);
    session.create(listener);
    const std::string keptA = smallOf("a.jpg");
    const std::string oldB = smallOf("b.jpg");
    const std::string oldC = smallOf("c.jpg");
    platform::NativeFileSystem files;
    platform::FileIdentity before;
    std::error_code ec;
    files.identityOf(keptA, before, ec);
    writeFile(photos + "/b.jpg", jpegOf(2000, 1500, 120 * 1024));
    fs::remove(photos + "/c.jpg");
    fake.shrinker.asked.clear();
    listener.steps.clear();

    session.create(listener);

    EXPECT_TRUE(listener.steps.empty()) << steps()[0];
    EXPECT_EQ(fake.shrinker.asked, std::vector<std::string>{photos + "/b.jpg"});
    platform::FileIdentity after;
    files.identityOf(keptA, after, ec);
    EXPECT_EQ(after, before);  // the very file: kept, not made again
    EXPECT_FALSE(fileExists(oldB));
    EXPECT_FALSE(fileExists(oldC));
    EXPECT_TRUE(fileExists(smallOf("b.jpg")));
    const std::vector<std::string> listed = history();
    for (const std::string& path : {keptA, smallOf("b.jpg"), photos + "/.orlavin"}) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << path;
    }
    // A third run finds the same: nothing made, nothing reported.
    fake.shrinker.asked.clear();
    session.create(listener);
    EXPECT_TRUE(fake.shrinker.asked.empty());
    EXPECT_TRUE(listener.steps.empty()) << steps()[0];
}

TEST_F(SmallVersions, ClearFilesLeavesNoSmallVersionAndNoFolderTheRunMade) {
    writeFile(photos + "/a.jpg", kPhoto);
    session.create(listener);
    ASSERT_TRUE(fileExists(smallOf("a.jpg")));

    session.clearFiles(listener);

    EXPECT_TRUE(listener.steps.empty()) << steps()[0];
    EXPECT_FALSE(fs::exists(photos + "/.orlavin"));
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(readFile(photos + "/a.jpg"), kPhoto);
}

// The Create after the last large image went takes its small version and the folder.
TEST_F(SmallVersions, ACreateWithNoLargeImageLeftTakesTheFolderToo) {
    writeFile(photos + "/a.jpg", kPhoto);
    session.create(listener);
    ASSERT_TRUE(fileExists(smallOf("a.jpg")));
    writeFile(photos + "/a.jpg", jpegOf(600, 400, 100 * 1024));  // small enough now

    session.create(listener);

    EXPECT_TRUE(listener.steps.empty()) << steps()[0];
    EXPECT_FALSE(fs::exists(photos + "/.orlavin"));
}

// A .orlavin of the user's, a folder or a file, stays as it is; the cards show the images.
TEST_F(SmallVersions, AUsersOrlavinInTheWayIsLeftAndReported) {
    for (const bool asFolder : {true, false}) {
        SCOPED_TRACE(asFolder ? "a folder" : "a file");
        fs::remove_all(photos + "/.orlavin");
        if (asFolder) {
            makeDirectory(photos + "/.orlavin");
            writeFile(photos + "/.orlavin/notes.txt", "mine");
        } else {
            writeFile(photos + "/.orlavin", "mine");
        }
        writeFile(photos + "/a.jpg", kPhoto);
        listener.steps.clear();

        session.create(listener);

        ASSERT_EQ(steps(),
                  std::vector<std::string>{"make small versions: " + photos + "/.orlavin"});
        EXPECT_EQ(readFile(photos + (asFolder ? "/.orlavin/notes.txt" : "/.orlavin")), "mine");
        if (asFolder) {
            EXPECT_EQ(std::distance(fs::directory_iterator(photos + "/.orlavin"),
                                    fs::directory_iterator()),
                      1);
        }
        EXPECT_NE(page().find("<img src=\"a.jpg\""), std::string::npos);
        const std::vector<std::string> listed = history();
        EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                                [](const std::string& line) {
                                    return line.find(".orlavin") != std::string::npos;
                                }),
                  0);
        session.clearFiles(listener);
        EXPECT_EQ(readFile(photos + (asFolder ? "/.orlavin/notes.txt" : "/.orlavin")), "mine");
    }
}

// One the user edited is theirs now: left, not made again over it, the card shows the image.
TEST_F(SmallVersions, ASmallVersionTheUserEditedIsLeft) {
    writeFile(photos + "/a.jpg", kPhoto);
    session.create(listener);
    const std::string small = smallOf("a.jpg");
    writeFile(small, "edited by hand, and longer than before");
    listener.steps.clear();

    session.create(listener);

    EXPECT_EQ(steps(),
              (std::vector<std::string>{"leave changed file: " + small, "create page: " + small}));
    EXPECT_EQ(readFile(small), "edited by hand, and longer than before");
    EXPECT_NE(page().find("<img src=\"a.jpg\""), std::string::npos);
    listener.steps.clear();
    session.clearFiles(listener);
    EXPECT_EQ(readFile(small), "edited by hand, and longer than before");
}

// Each that the library cannot decode keeps its card as it is; one line tells them all.
TEST_F(SmallVersions, ImagesTheLibraryCannotDecodeAreReportedOnceAndKeepTheirCards) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        writeFile(photos + "/" + name, kPhoto);
    }
    fake.shrinker.failing = {"a.jpg", "c.jpg"};

    session.create(listener);

    ASSERT_EQ(listener.steps.size(), 1u) << steps()[0];
    EXPECT_EQ(listener.steps[0].step, Step::MakeSmallVersions);
    EXPECT_EQ(listener.steps[0].path, photos);
    EXPECT_EQ(listener.steps[0].reason,
              "2 files could not be made smaller (the image library could not decode it "
              "(damaged or cut short)): a.jpg, c.jpg");
    EXPECT_NE(page().find("<img src=\"a.jpg\""), std::string::npos);
    EXPECT_NE(page().find("<img src=\".orlavin/b.jpg."), std::string::npos);
}

TEST_F(SmallVersions, NoFolderIsMadeWhenNoSmallVersionIs) {
    writeFile(photos + "/a.jpg", kPhoto);
    fake.shrinker.failing = {"a.jpg"};
    session.create(listener);
    EXPECT_FALSE(fs::exists(photos + "/.orlavin"));
    fake.shrinker.failing.clear();
    fake.shrinker.notLarger = {"a.jpg"};
    session.create(listener);
    EXPECT_FALSE(fs::exists(photos + "/.orlavin"));
}

// Stopped while it makes the second, the run leaves the first listed, and nothing else.
TEST_F(SmallVersions, AStoppedRunLeavesNothingUnlisted) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        writeFile(photos + "/" + name, kPhoto);
    }
    fake.shrinker.afterEach = [this] { fake.stop.asked = fake.shrinker.asked.size() == 2; };

    session.create(listener);

    const std::vector<std::string> listed = history();
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(photos + "/.orlavin")) {
        made.push_back(entry.path().string());
    }
    ASSERT_EQ(made, std::vector<std::string>{smallOf("a.jpg")});
    EXPECT_NE(std::find(listed.begin(), listed.end(), made[0]), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), photos + "/.orlavin"), listed.end());
    fake.stop.asked = false;
    fake.shrinker.afterEach = nullptr;
    session.clearFiles(listener);
    EXPECT_FALSE(fs::exists(photos + "/.orlavin"));
}

// A name of 255 bytes, which the small version's name cannot simply extend.
TEST_F(SmallVersions, ANameOf255BytesGetsOne) {
    const std::string name = std::string(249, 'x') + "\xC3\xA9" + ".jpg";  // é across the cut
    ASSERT_EQ(name.size(), 255u);
    writeFile(photos + "/" + name, kPhoto);

    session.create(listener);

    EXPECT_TRUE(listener.steps.empty()) << steps()[0];
    const std::string small = smallOf(name);
    EXPECT_TRUE(fileExists(small));
    EXPECT_LE(fs::path(small).filename().string().size(), 255u);
    session.clearFiles(listener);
    EXPECT_FALSE(fs::exists(photos + "/.orlavin"));
}

TEST(SmallVersionNames, TellTheImageAndItsFileAndStayWithin255Bytes) {
    const platform::FileIdentity photo{1, 2, 3000, 4, true};
    const std::string name = generation::smallVersionName("photo.jpg", photo, "webp");
    EXPECT_TRUE(name.starts_with("photo.jpg."));
    EXPECT_TRUE(name.ends_with(".webp"));
    EXPECT_EQ(name.size(), std::string("photo.jpg.").size() + 16 + 5);
    EXPECT_TRUE(generation::isSmallVersionName(name));
    // Another file at the name, or another name, is another small version.
    for (const platform::FileIdentity& other :
         {platform::FileIdentity{1, 2, 3001, 4, true}, platform::FileIdentity{1, 2, 3000, 5, true},
          platform::FileIdentity{1, 9, 3000, 4, true}}) {
        EXPECT_NE(generation::smallVersionName("photo.jpg", other, "webp"), name);
    }
    EXPECT_NE(generation::smallVersionName("photo2.jpg", photo, "webp"), name);
    // Cut on a character's boundary: the two bytes of é stay together or go together.
    const std::string longName = std::string(232, 'x') + "\xC3\xA9" + "yyyy.jpg";
    const std::string cut = generation::smallVersionName(longName, photo, "webp");
    EXPECT_LE(cut.size(), 255u);
    EXPECT_EQ(cut.substr(0, 232), std::string(232, 'x'));
    EXPECT_NE(cut[232], '\xC3');  // 233 bytes of room: é would not fit whole
    EXPECT_TRUE(generation::isSmallVersionName(cut));
}

TEST(SmallVersionNames, OnlyTheirShapeInAFolderOrlavinIsOne) {
    using paths::PathStyle;
    const struct {
        const char* path;
        PathStyle style;
        bool small;
    } cases[] = {
        {"/art/.orlavin/a.jpg.0123456789abcdef.webp", PathStyle::Posix, true},
        {"/art/.orlavin/a.jpg.0123456789abcdef.png", PathStyle::Posix, true},
        {"C:\\ART\\.orlavin\\A.JPG.0123456789abcdef.jpg", PathStyle::Windows, true},
        {"/art/.orlavin/notes.txt", PathStyle::Posix, false},
        {"/art/.orlavin/a.webp", PathStyle::Posix, false},
        {"/art/.orlavin/a.jpg.0123456789ABCDEF.webp", PathStyle::Posix, false},
        {"/art/.orlavin/a.jpg.0123456789abcdeg.webp", PathStyle::Posix, false},
        {"/art/a.jpg.0123456789abcdef.webp", PathStyle::Posix, false},
        {"/art/orlavin/a.jpg.0123456789abcdef.webp", PathStyle::Posix, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(generation::isSmallVersionPath(c.path, c.style), c.small) << c.path;
    }
}

// The reset deletes a listed small version like a page, and nothing else of a folder .orlavin.
TEST_F(SmallVersions, TheResetTakesOnlyWhatHasTheShapeOfASmallVersion) {
    makeDirectory(photos + "/.orlavin");
    const std::string small = photos + "/.orlavin/a.jpg.0123456789abcdef.webp";
    const std::string notes = photos + "/.orlavin/notes.txt";
    writeFile(small, "x");
    writeFile(notes, "mine");
    writeFile(historyPath(), small + "\r\n" + notes + "\r\n" + photos + "/.orlavin\r\n");

    session.clearFiles(listener);

    EXPECT_FALSE(fileExists(small));
    EXPECT_EQ(readFile(notes), "mine");
    ASSERT_EQ(steps(),
              (std::vector<std::string>{"delete generated file: " + notes,
                                        "delete generated file: " + photos + "/.orlavin"}));
    EXPECT_TRUE(fs::exists(photos + "/.orlavin"));
}

}  // namespace
}  // namespace orlavin::testing
