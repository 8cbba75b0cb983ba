// orlavin-batch.exe as a Windows user's script runs it: settings under
// %APPDATA%, the history under %LOCALAPPDATA%, folders on drive C: in the
// Windows path style, pages compared with pages written by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "batch/batch_process.h"
#include "settings/printable.h"
#include "settings/text.h"
#include "support/golden.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"
#include "support/wic_images.h"
#include "support/windows_support.h"

namespace orlavin::testing {
namespace {

namespace fs = std::filesystem;

class WindowsBatchRun : public ::testing::Test {
  protected:
    WindowsBatchRun() {
        for (const char* folder :
             {"roaming\\Orlavin", "local", "start", "web", "art\\backs", "art\\my buttons"}) {
            makeDirectory(dir / folder);
        }
        touchFiles(dir / "art\\backs", {"sky.gif", "Sun.JPG", "caf\xC3\xA9.gif", "notes.txt"});
        touchFiles(dir / "art\\my buttons", {"c.gif", "B.JPG", "a.gif", "hidden.gif"});
        ::SetFileAttributesW(wide(dir / "art\\my buttons\\hidden.gif").c_str(),
                             FILE_ATTRIBUTE_HIDDEN);
        // As a user would type them: not upper-cased.
        writeFile(settingsFile(), settingsText({{Key::ControlDirectory, dir / "web"},
                                                {Key::Backgrounds, "[BLUE]" + dir / "art\\backs"},
                                                {Key::Buttons, "[RED]" + dir / "art\\my buttons"},
                                                {Key::Bars, ""},
                                                {Key::ExtraBackgrounds, ""},
                                                {Key::AssortedImages, ""},
                                                {Key::BreakAreas, ""},
                                                {Key::Tiling, "ON"},
                                                {Key::AutoClean, "OFF"},
                                                {Key::Logo, "Y"}}));
    }

    std::string settingsFile() const { return dir / "roaming\\Orlavin\\orlavin.ini"; }
    std::string historyFile() const { return dir / "local\\Orlavin\\orlavin.hst"; }

    // orlavin-batch.exe with the arguments, started in the start folder, with the
    // test's folders as %APPDATA% and %LOCALAPPDATA% (withAppData false: unset).
    BatchResult run(std::vector<std::string> arguments, bool withAppData = true) {
        BatchEnvironment env;
        env.configHome = withAppData ? dir / "roaming" : "";
        env.stateHome = dir / "local";
        env.workDirectory = dir / "start";
        env.outputDirectory = dir.path();
        return runBatchProcess(env, std::move(arguments));
    }

    // @DIR@ the test's folder as the system gives it, @ART@ upper-cased as the
    // settings store folders, @URL@ its file URL.
    Substitutions marks() const {
        std::string url = "file:///" + settings::asciiLower(dir.path());
        std::replace(url.begin(), url.end(), '\\', '/');
        url.replace(url.find(':', 5), 1, "|");
        return {{"DIR", dir.path()}, {"ART", settings::asciiUpper(dir.path())}, {"URL", url}};
    }

    TempDir dir;
};

TEST_F(WindowsBatchRun, CreateWritesThePagesInWindowsStyleAndClearRemovesThem) {
    const BatchResult created = run({"create"});
    EXPECT_EQ(created.status, 0);
    // Standard error is a file here: no progress, only the summary.
    EXPECT_TRUE(std::regex_match(
        created.err, std::regex("orlavin-batch: 6 pages written, 6 images, [0-9]+\\.[0-9] s, 0 "
                                "steps passed over\r\n")))
        << created.err;
    Substitutions marks = this->marks();
    expectMatchesGolden(settingsFile(), "windows/orlavin.ini", marks);
    expectMatchesGolden(dir / "art\\backs\\backs.htm", "windows/backs.htm", marks);
    expectMatchesGolden(dir / "art\\my buttons\\buttons.htm", "windows/buttons.htm", marks);
    const std::string backs = marks["URL"] + "/art/backs/";
    for (const auto& [page, image] :
         std::vector<std::pair<std::string, std::string>>{{"caf\xC3\xA9.htm", "caf%C3%A9.gif"},
                                                          {"sky.htm", "sky.gif"},
                                                          {"Sun.htm", "Sun.JPG"}}) {
        expectMatchesGolden(dir / "start\\htmlwork\\temp1\\" + page, "pages/tile.htm",
                            {{"BACKGROUND", backs + image}});
    }
    expectMatchesGolden(historyFile(), "windows/orlavin.hst", marks);

    // The clock is the machine's: the footer is checked for its form, then compared.
    const std::string control = readFile(dir / "web\\orlavin.htm");
    std::smatch stamp;
    ASSERT_TRUE(std::regex_search(control, stamp,
                                  std::regex("Last updated (\\d\\d-\\d\\d-\\d{4}) at "
                                             "(\\d\\d:\\d\\d:\\d\\d)\r\n")));
    marks["DATE"] = stamp[1];
    marks["TIME"] = stamp[2];
    expectMatchesGolden(dir / "web\\orlavin.htm", "windows/orlavin.htm", marks);

    const BatchResult cleared = run({"clear"});
    EXPECT_EQ(cleared.status, 0);
    EXPECT_EQ(cleared.err, "");
    EXPECT_EQ(readFile(historyFile()), "");
    EXPECT_EQ(directoryNames(dir / "art\\backs"),
              (std::vector<std::string>{"Sun.JPG", "caf\xC3\xA9.gif", "notes.txt", "sky.gif"}));
    EXPECT_EQ(directoryNames(dir / "art\\my buttons"),
              (std::vector<std::string>{"B.JPG", "a.gif", "c.gif", "hidden.gif"}));
    EXPECT_EQ(directoryNames(dir / "web"), std::vector<std::string>{});
    EXPECT_EQ(directoryNames(dir / "start\\htmlwork\\temp1"), std::vector<std::string>{});
}

// The same folders with modern pages: the same page names, no tile pages, and
// links relative to each page, the folders as they are stored.
TEST_F(WindowsBatchRun, CreateWritesModernPagesAndClearRemovesThem) {
    const BatchResult created = run({"create", "--page-style", "modern"});
    EXPECT_EQ(created.status, 0) << created.err;
    Substitutions marks = this->marks();
    expectMatchesGolden(dir / "art\\backs\\backs.htm", "windows/modern_backs.htm", marks);
    expectMatchesGolden(dir / "art\\my buttons\\buttons.htm", "windows/modern_buttons.htm", marks);
    EXPECT_EQ(readCrlfLines(historyFile()),
              (std::vector<std::string>{
                  settings::asciiUpper(dir.path()) + "\\WEB\\orlavin.htm",
                  settings::asciiUpper(dir.path()) + "\\ART\\BACKS\\backs.htm",
                  settings::asciiUpper(dir.path()) + "\\ART\\MY BUTTONS\\buttons.htm"}));
    EXPECT_FALSE(fileExists(dir / "start\\htmlwork\\temp1\\sky.htm"));

    const std::string control = readFile(dir / "web\\orlavin.htm");
    std::smatch stamp;
    ASSERT_TRUE(std::regex_search(
        control, stamp,
        std::regex("<time datetime=\"(\\d{4}-\\d\\d-\\d\\d)T(\\d\\d:\\d\\d:\\d\\d)\">")));
    marks["DATE"] = stamp[1];
    marks["TIME"] = stamp[2];
    expectMatchesGolden(dir / "web\\orlavin.htm", "windows/modern_orlavin.htm", marks);

    EXPECT_EQ(run({"clear"}).status, 0);
    EXPECT_EQ(directoryNames(dir / "art\\backs"),
              (std::vector<std::string>{"Sun.JPG", "caf\xC3\xA9.gif", "notes.txt", "sky.gif"}));
    EXPECT_EQ(directoryNames(dir / "art\\my buttons"),
              (std::vector<std::string>{"B.JPG", "a.gif", "c.gif", "hidden.gif"}));
    EXPECT_EQ(directoryNames(dir / "web"), std::vector<std::string>{});
}

// Large images get small versions made through WIC, in a hidden .orlavin
// beside them, which the cards show and clear removes.
TEST_F(WindowsBatchRun, AModernRunMakesSmallVersionsInAHiddenFolder) {
    const std::string photos = dir / "art\\photos";
    makeDirectory(photos);
    writeFile(photos + "\\photo.jpg", encodedImage(GUID_ContainerFormatJpeg, 1200, 900, noise(1)));
    const Paint grey = noise(2);
    writeFile(photos + "\\clear.png",
              encodedImage(GUID_ContainerFormatPng, 800, 1000,
                           [&](UINT x, UINT y) { return y < 100 ? 0u : grey(x, y); }));
    // Small already: its card shows it as it is.
    writeFile(photos + "\\small.png", encodedImage(GUID_ContainerFormatPng, 400, 300, noise(3)));
    // Only this Category: the others' empty files are no images of these types.
    ASSERT_EQ(run({"set", "assorted-images=" + photos, "backgrounds=", "buttons="}).status, 0);

    const BatchResult created =
        run({"create", "--page-style", "modern", "--image-types", "jpg png"});
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_NE(created.err.find(", 2 small versions, "), std::string::npos) << created.err;
    const std::string folder = photos + "\\.orlavin";
    const DWORD attributes = ::GetFileAttributesW(wide(folder).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    const std::vector<std::string> names = directoryNames(folder);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex("clear\\.png\\.[0-9a-f]+\\.png")))
        << names[0];
    EXPECT_TRUE(std::regex_match(names[1], std::regex("photo\\.jpg\\.[0-9a-f]+\\.jpg")))
        << names[1];
    const Decoded clear = decoded(readFile(folder + "\\" + names[0]));
    EXPECT_EQ(clear.container, GUID_ContainerFormatPng);
    EXPECT_EQ(clear.width, 256u);
    EXPECT_EQ(clear.height, 320u);
    const Decoded photo = decoded(readFile(folder + "\\" + names[1]));
    EXPECT_EQ(photo.container, GUID_ContainerFormatJpeg);
    EXPECT_EQ(photo.width, 320u);
    EXPECT_EQ(photo.height, 240u);
    const std::string page = readFile(photos + "\\asst.htm");
    for (const std::string& name : names) {
        EXPECT_NE(page.find("\".orlavin/" + name + "\""), std::string::npos) << name;
    }

    EXPECT_EQ(run({"clear"}).status, 0);
    EXPECT_EQ(directoryNames(photos),
              (std::vector<std::string>{"clear.png", "photo.jpg", "small.png"}));
}

TEST_F(WindowsBatchRun, WithoutAppDataTheSettingsAreLookedForInTheRootOfTheDrive) {
    const BatchResult result = run({"create"}, false);
    EXPECT_EQ(result.status, 1);
    // Standard error is a text stream: its line ends are the system's.
    EXPECT_EQ(result.err,
              "orlavin-batch: no settings file at \\orlavin.ini; run 'orlavin-batch "
              "defaults' (or start orlavin) to make one\r\n");
    EXPECT_FALSE(fileExists(dir / "start\\htmlwork"));
}

// Each argument reaches the program as it was given, blanks, quotes and
// backslashes and all; the report shows it as typed.
TEST_F(WindowsBatchRun, ArgumentsArriveWholeAndAreReportedAsTyped) {
    for (const std::string& argument : {
             std::string("two words"),
             std::string("say \"hi\""),
             std::string("C:\\My Art\\"),  // a backslash before the closing quote
             std::string("back\\\\\"slash"),
             std::string("\\\\server\\share"),
             std::string(""),
         }) {
        const BatchResult r = run({"clear", argument});
        EXPECT_EQ(r.status, 2) << argument;
        EXPECT_EQ(r.err.rfind("orlavin-batch: unexpected argument '" + argument + "'\r\n", 0), 0u)
            << argument << "\n"
            << r.err;
    }
}

// A reported path keeps its single backslashes, as typed.
TEST_F(WindowsBatchRun, AReportedPathIsAsTyped) {
    makeDirectory(dir / "local\\Orlavin");
    makeDirectory(dir / "web\\folder.htm");
    writeFile(historyFile(), dir / "web\\folder.htm" + "\r\n");
    const BatchResult r = run({"clear"});
    EXPECT_EQ(r.status, 3);  // left alone and reported: a step passed over
    EXPECT_EQ(
        r.err.rfind("orlavin-batch: delete generated file: " + dir / "web\\folder.htm" + ": ", 0),
        0u)
        << r.err;
    EXPECT_EQ(r.err.find("\\\\"), std::string::npos) << r.err;
}

// A first run without the window: the settings made, changed and shown by
// the batch command, folders stored in the Windows style.
TEST_F(WindowsBatchRun, DefaultsSetAndShowWithoutTheWindow) {
    fs::remove(nativePath(settingsFile()));
    BatchResult r = run({"defaults"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = readCrlfLines(settingsFile());
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "Location of Control HTML=C:\\NETSCAPE");
    EXPECT_EQ(run({"defaults"}).status, 1);

    // Relative to the start folder, with either separator, a blank quoted.
    r = run({"set", "control=..\\web", "buttons=../art/my buttons", "buttons-colour=Red",
             "tables=buttons", "page-breaks=90", "backgrounds=" + dir / "art\\backs\\."});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string art = settings::asciiUpper(dir.path());
    lines = readCrlfLines(settingsFile());
    EXPECT_EQ(lines[2], "Location of Buttons=[RED]" + art + "\\ART\\MY BUTTONS");

    r = run({"set", "buttons=..\\nowhere"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(readCrlfLines(settingsFile()), lines);

    r = run({"show"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto path = [](const std::string& text) { return settings::printable(text); };
    EXPECT_EQ(r.out,
              "# " + path(settingsFile()) +
                  "\r\n"
                  "control = " +
                  path(art + "\\WEB") +
                  "\r\n"
                  "backgrounds = " +
                  path(art + "\\ART\\BACKS") +
                  "\r\n"
                  "buttons = " +
                  path(art + "\\ART\\MY BUTTONS") +
                  "\r\n"
                  "bars =\r\n"
                  "extra-backgrounds =\r\n"
                  "assorted-images =\r\n"
                  "backgrounds-colour = gray\r\n"
                  "buttons-colour = red\r\n"
                  "bars-colour = gray\r\n"
                  "extra-backgrounds-colour = gray\r\n"
                  "assorted-images-colour = gray\r\n"
                  "display-style = A\r\n"
                  "page-breaks = 90\r\n"
                  "break-areas = backgrounds,buttons,bars,extra-backgrounds,assorted-images\r\n"
                  "tables = buttons\r\n"
                  "tiling = off\r\n"
                  "auto-clean = on\r\n"
                  "launch = off\r\n"
                  "browser-folder =\r\n"
                  "logo = off\r\n");
}

}  // namespace
}  // namespace orlavin::testing
