// orlavin-batch as a script sees it: a process with arguments, an environment,
// output streams and an exit status.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

#include "batch/batch_folders.h"
#include "batch/batch_process.h"
#include "support/golden.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using Result = BatchResult;

class Batch : public ::testing::Test, protected BatchFolders {
  protected:
    Batch() : BatchFolders({"config/orlavin", "art/buttons", "web"}) {
        touchFiles(dir / "art/buttons", {"a.gif", "b.jpg"});
    }

    Result run(std::vector<std::string> arguments) {
        return runBatchProcess(environment(dir.path()), std::move(arguments));
    }

    void writeSettings(const std::string& controlDirectory, const std::string& netscape = "",
                       const std::string& launch = "OFF") {
        writeFile(settingsFile(), settingsText({{Key::ControlDirectory, controlDirectory},
                                                {Key::Backgrounds, ""},
                                                {Key::Buttons, "[GRAY]" + dir / "art/buttons"},
                                                {Key::Bars, ""},
                                                {Key::ExtraBackgrounds, ""},
                                                {Key::AssortedImages, dir / "art/missing"},
                                                {Key::BreakAreas, ""},
                                                {Key::Netscape, netscape},
                                                {Key::Launch, launch},
                                                {Key::Logo, "Y"}}));
    }

    std::string settingsFile() const { return dir / "config/orlavin/orlavin.ini"; }
};

TEST_F(Batch, UsageErrorsExitWithTwoAndTheUsage) {
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"frobnicate"},
                                               {"create", "--bogus"},
                                               {"clear", "--launch"},
                                               {"create", "--launch", "--launch"},
                                               {"clear", "--quiet", "--quiet"}}) {
        const Result r = run(arguments);
        EXPECT_EQ(r.status, 2) << (arguments.empty() ? "" : arguments[0]);
        EXPECT_NE(r.err.find("usage: orlavin-batch create [--launch]"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Batch, HelpAndVersion) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage:"), std::string::npos);
    // Made from the table of page styles, wrapped as the lines around it are.
    EXPECT_NE(help.out.find(
                  "\n  --page-style STYLE    for this run: 'classic' or 'modern' (cards with each\n"
                  "                        image's size, type and file size)\n"
                  "  --quiet  "),
              std::string::npos);
    const Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "orlavin-batch 2.0\n");
}

// A script tells by the status alone how a command ended: 0 it reached its
// end and passed nothing over, 3 it reached its end but passed steps over,
// 1 it did not start, 2 a usage error. One command after another on one tree.
TEST_F(Batch, TheExitStatusTellsHowTheCommandEnded) {
    struct Step {
        std::string what;
        std::function<void()> arrange;
        std::vector<std::string> arguments;
        int status;
    };
    const std::vector<Step> steps = {
        {"no settings file", [] {}, {"create"}, 1},
        {"no settings file", [] {}, {"show"}, 1},
        {"no settings file", [] {}, {"set", "tiling=on"}, 1},
        {"nothing listed", [] {}, {"clear"}, 0},
        {"settings made", [] {}, {"defaults"}, 0},
        {"settings there", [] {}, {"defaults"}, 1},
        {"settings there", [] {}, {"defaults", "--force"}, 0},
        {"a usage error", [] {}, {"defaults", "--launch"}, 2},
        {"a folder missing", [&] { writeSettings(dir / "web"); }, {"create"}, 3},
        {"a folder missing, quietly", [] {}, {"create", "--quiet"}, 3},
        {"every folder there", [&] { makeDirectory(dir / "art/missing"); }, {"create"}, 0},
        {"every page deleted", [] {}, {"clear"}, 0},
        {"a listed folder is left alone",
         [&] {
             makeDirectory(dir / "web/folder.htm");
             writeFile(dir / "state/orlavin/orlavin.hst", dir / "web/folder.htm" + "\r\n");
         },
         {"clear"},
         3},
        {"settings changed", [] {}, {"set", "tiling=on"}, 0},
        {"settings shown", [] {}, {"show"}, 0},
        {"options shown", [] {}, {"options"}, 0},
        {"a settings file that cannot be saved",
         [&] {
             std::filesystem::remove(settingsFile());
             ASSERT_EQ(::symlink("/proc/self/status", settingsFile().c_str()), 0);
         },
         {"set", "tiling=on"},
         3},
    };
    for (const Step& step : steps) {
        step.arrange();
        const Result r = run(step.arguments);
        EXPECT_EQ(r.status, step.status) << step.what << ": " << step.arguments[0] << "\n" << r.err;
    }
}

TEST_F(Batch, NoSettingsFileWritesNothing) {
    std::filesystem::remove(dir / "config/orlavin");
    const Result r = run({"create"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "orlavin-batch: no settings file at " + settingsFile() +
                         "; run 'orlavin-batch defaults' (or start orlavin) to make one\n");
    EXPECT_TRUE(directoryNames(dir / "work").empty());
    EXPECT_TRUE(directoryNames(dir / "config").empty());
    EXPECT_EQ(directoryNames(dir / "art/buttons"), (std::vector<std::string>{"a.gif", "b.jpg"}));
}

TEST_F(Batch, CreateWritesThePagesAndReportsWhatItPassedOver) {
    writeSettings(dir / "web");
    const Result r = run({"create"});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(fileExists(dir / "web/orlavin.htm"));
    EXPECT_TRUE(fileExists(dir / "art/buttons/buttons.htm"));
    EXPECT_TRUE(directoryNames(dir / "work").empty()) << "no tile pages, no folder for them";
    // The Assorted Images folder does not exist: reported once, not again for its page.
    EXPECT_NE(r.err.find("orlavin-batch: list folder: " + dir / "art/missing" + ": "),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("orlavin-batch: create page: "), std::string::npos) << r.err;
    EXPECT_EQ(readCrlfLines(dir / "state/orlavin/orlavin.hst"),
              (std::vector<std::string>{dir / "web/orlavin.htm", dir / "art/buttons/buttons.htm"}));
    // Start-up's one save wrote the file back as the window would.
    EXPECT_EQ(readCrlfLines(settingsFile())[14], "Logo=Y");
    // Not a terminal: no progress, and a summary to end with.
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << r.err;
    EXPECT_TRUE(std::regex_search(
        r.err, std::regex("\norlavin-batch: 2 pages written, 2 images, [0-9]+\\.[0-9] s, "
                          "1 step passed over\n$")))
        << r.err;
}

TEST_F(Batch, QuietPrintsNothingButWhatWentWrong) {
    writeSettings(dir / "web");
    Result r = run({"create", "--quiet"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("orlavin-batch: list folder: "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("pages written"), std::string::npos) << r.err;

    makeDirectory(dir / "art/missing");
    r = run({"--quiet", "create"});
    EXPECT_EQ(r.status, 2) << "the command comes first";
    r = run({"create", "--quiet", "--launch"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(run({"clear", "--quiet"}).err, "");
}

// No HOME and no XDG folders (env -i): no folder for the history, so no
// command that works on it starts, and no history is made anywhere else.
TEST_F(Batch, NoStateFolderMeansNoRun) {
    const Result r = runBatchProcess({"", "", "", dir / "work", dir.path()}, {"clear"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("orlavin-batch: find state folder: there is no folder to keep the list"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fileExists("/orlavin.hst"));
    EXPECT_FALSE(fileExists("/orlavin.lock"));
}

// A Create that cannot start (no usable state folder, or the history held by
// another run) writes nothing: the settings file stays the same file and no
// work folder is made.
TEST_F(Batch, ACreateThatCannotStartWritesNothing) {
    writeSettings(dir / "web");
    writeFile(dir / "state/orlavin", "a file where the state folder should be");
    // The save replaces the file: a new inode, even when the bytes are the same.
    const auto identity = [&] {
        struct stat st {};
        return ::stat(settingsFile().c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const ino_t before = identity();
    const Result r = run({"create"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(identity(), before) << "the settings file was saved";
    EXPECT_FALSE(fileExists(dir / "work/htmlwork"));
}

TEST_F(Batch, AReportedNameReachesTheTerminalEscaped) {
    // A name that would recolour the terminal, listed by a past run: a folder
    // now, so it is left alone and reported.
    makeDirectory(dir / "state/orlavin");
    makeDirectory(dir / "folder\x1b[31m.htm");
    writeFile(dir / "state/orlavin/orlavin.hst", dir / "folder\x1b[31m.htm" + "\r\n");
    const Result r = run({"clear"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir / "folder<1b>[31m.htm"), std::string::npos) << r.err;
}

// The history holds one path a line: a start folder whose name holds a line
// break can hold no page it lists. What would be written there (the control
// screen and a Category in relative folders, tile pages) is passed over before
// anything is made, and nothing is left that a clean-up would not remove.
TEST_F(Batch, AStartFolderWithALineBreakGetsNoPage) {
    const std::string start = dir / "start\nhere";
    makeDirectory(start + "/buttons");
    makeDirectory(start + "/web");
    touchFiles(start + "/buttons", {"a.gif"});
    makeDirectory(dir / "art/backs");
    touchFiles(dir / "art/backs", {"sky.gif"});
    writeFile(settingsFile(), settingsText({{Key::ControlDirectory, "web"},
                                            {Key::Backgrounds, dir / "art/backs"},
                                            {Key::Buttons, "buttons"},
                                            {Key::Bars, ""},
                                            {Key::ExtraBackgrounds, ""},
                                            {Key::AssortedImages, ""},
                                            {Key::Tiling, "ON"}}));
    const Result r = runBatchProcess(
        {dir / "home", dir / "config", dir / "state", start, dir.path()}, {"create"});
    EXPECT_EQ(r.status, 3);
    const std::string shown = dir / "start<0a>here";
    for (const std::string& step :
         {"write control screen: " + shown + "/web/orlavin.htm",
          "create page: " + shown + "/htmlwork/temp1", "create page: " + shown + "/buttons"}) {
        EXPECT_NE(r.err.find("orlavin-batch: " + step + ": the folder's path holds a line break"),
                  std::string::npos)
            << step << "\n"
            << r.err;
    }
    EXPECT_EQ(readFile(dir / "state/orlavin/orlavin.hst"), "");
    EXPECT_EQ(directoryNames(dir / "art/backs"), std::vector<std::string>{"sky.gif"});
    EXPECT_EQ(directoryNames(start + "/buttons"), std::vector<std::string>{"a.gif"});
    EXPECT_TRUE(directoryNames(start + "/web").empty());
    EXPECT_FALSE(fileExists(start + "/htmlwork"));
}

// Modern pages make no tile pages: such a start folder stands in the way of
// nothing when the pages' folders are elsewhere.
TEST_F(Batch, ModernPagesNeedNoTileFolder) {
    const std::string start = dir / "start\nhere";
    makeDirectory(start);
    makeDirectory(dir / "web");
    makeDirectory(dir / "art/backs");
    touchFiles(dir / "art/backs", {"sky.gif"});
    writeFile(settingsFile(), settingsText({{Key::ControlDirectory, dir / "web"},
                                            {Key::Backgrounds, dir / "art/backs"},
                                            {Key::Buttons, ""},
                                            {Key::Bars, ""},
                                            {Key::ExtraBackgrounds, ""},
                                            {Key::AssortedImages, ""},
                                            {Key::Tiling, "ON"}}));
    const Result r =
        runBatchProcess({dir / "home", dir / "config", dir / "state", start, dir.path()},
                        {"create", "--page-style", "modern"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir / "state/orlavin/orlavin.hst"),
              dir / "web/orlavin.htm\r\n" + dir / "art/backs/backs.htm\r\n");
}

TEST_F(Batch, AnUnreadableSettingsFileIsNotSavedOver) {
    // A regular file that opens but fails to read, even for root.
    ASSERT_EQ(::symlink("/proc/self/mem", settingsFile().c_str()), 0);
    const Result r = run({"create"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot read the settings file"), std::string::npos) << r.err;
    EXPECT_TRUE(directoryNames(dir / "work").empty());
}

TEST_F(Batch, ClearRemovesEveryGeneratedFile) {
    writeSettings(dir / "web");
    ASSERT_EQ(run({"create"}).status, 3);  // the Assorted Images folder is missing
    const Result r = run({"clear"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(directoryNames(dir / "web").empty());
    EXPECT_EQ(directoryNames(dir / "art/buttons"), (std::vector<std::string>{"a.gif", "b.jpg"}));
    EXPECT_EQ(readFile(dir / "state/orlavin/orlavin.hst"), "");
    EXPECT_EQ(run({"clear"}).status, 0);
}

TEST_F(Batch, LaunchGivesTheBrowserOneArgumentEvenWithABlank) {
    makeDirectory(dir / "bin");
    makeDirectory(dir / "my web");
    const std::string record = dir / "launched";
    writeFile(dir / "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record +
                                        ".part'\nmv '" + record + ".part' '" + record + "'\n");
    chmod((dir / "bin/xdg-open").c_str(), 0755);
    writeSettings(dir / "my web", dir / "bin", "ON");

    ASSERT_EQ(run({"create"}).status, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fileExists(record)) << "started without --launch";

    ASSERT_EQ(run({"create", "--launch"}).status, 3);
    for (int i = 0; i < 100 && !fileExists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(readFile(record), "1\n" + dir / "my web/orlavin.htm" + "\n");
}

// Image types: from the options file, or for one run from the command line.
class BatchImageTypes : public Batch {
  protected:
    BatchImageTypes() {
        writeSettings(dir / "web");
        const std::string samples = ORLAVIN_IMAGE_SAMPLES_DIR;
        writeFile(dir / "art/buttons/Logo.PNG", readFile(samples + "/rgba.png"));
        writeFile(dir / "art/buttons/photo.png", readFile(samples + "/jpeg-named.png"));
        writeFile(dir / "art/buttons/icon.svg", readFile(samples + "/prolog.svg"));
        writeFile(dir / "art/buttons/notes.webp", "not a picture\n");
    }
    std::string optionsFile() const { return dir / "config/orlavin/options.ini"; }
};

TEST_F(BatchImageTypes, ACommandLineListTakesImagesByContentAndReportsTheRest) {
    const Result r = run({"create", "--image-types", "GIF, jpg png svg webp"});
    EXPECT_EQ(r.status, 3) << r.err;
    // a.gif and b.jpg of the fixture are empty files: no image either.
    expectMatchesGolden(dir / "art/buttons/buttons.htm", "run/buttons_typed_list.htm");
    EXPECT_NE(r.err.find("orlavin-batch: check images: " + dir / "art/buttons" +
                         ": 3 files are not images: a.gif, b.jpg, notes.webp\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fileExists(optionsFile()));  // one run's choice is not saved

    // Without the flag and without an options file, the classic filter again.
    const Result classic = run({"create"});
    EXPECT_EQ(classic.err.find("check images"), std::string::npos) << classic.err;
    EXPECT_NE(readFile(dir / "art/buttons/buttons.htm").find("<IMG SRC=\"a.gif\" BORDER=18>"),
              std::string::npos);
}

TEST_F(BatchImageTypes, TheOptionsFileChoosesAndItsBadLinesAreReportedByNumber) {
    writeFile(optionsFile(),
              "# mine\n"
              "Image Types = svg png\n"
              "colour = red\n"
              "page style = fancy\n");
    const Result r = run({"create"});
    EXPECT_EQ(r.status, 3) << r.err;
    const std::string page = readFile(dir / "art/buttons/buttons.htm");
    EXPECT_NE(page.find("icon.svg"), std::string::npos);
    EXPECT_EQ(page.find("a.gif"), std::string::npos);
    EXPECT_NE(
        r.err.find("orlavin-batch: read options: " + optionsFile() + ": line 3 (colour = red)"),
        std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(": line 4 (page style = fancy): "), std::string::npos) << r.err;
    // The batch command reads the file and never writes it.
    EXPECT_EQ(readFile(optionsFile()),
              "# mine\nImage Types = svg png\ncolour = red\npage style = fancy\n");
}

TEST_F(BatchImageTypes, OptionsPrintsWhatIsInForceAndWhereEachCameFrom) {
    writeFile(optionsFile(), "\n\nimage types = png,svg\nbogus\n");
    Result r = run({"options"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "# " + optionsFile() +
                         "\n"
                         "image types = png svg  # options file, line 3\n"
                         "page style = classic  # default\n"
                         "# not taken from the options file:\n"
                         "# line 4: bogus: no '=' in the line\n");
    EXPECT_EQ(r.err, "");

    r = run({"options", "--image-types=classic", "--page-style", "classic"});
    EXPECT_NE(r.out.find("image types = classic  # command line\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("page style = classic  # command line\n"), std::string::npos) << r.out;
}

// An options file that cannot be read (here a folder; the tests run as root,
// so no mode keeps a file from them) is not taken as the defaults in silence.
TEST_F(BatchImageTypes, OptionsSaysWhyTheFileWasNotTaken) {
    makeDirectory(optionsFile());
    const Result r = run({"options"});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.starts_with("orlavin-batch: read options: " + optionsFile() + ": ")) << r.err;
    EXPECT_NE(r.out.find("image types = classic  # default\n"), std::string::npos) << r.out;
}

TEST_F(BatchImageTypes, AValueThatCannotBeTakenIsAUsageErrorAndNothingRuns) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"create", "--image-types", "gif tiff"},
             {"create", "--image-types"},
             {"create", "--page-style", "fancy"},
             {"options", "--image-types=classic png"},
             {"clear", "--image-types", "png"},
             {"create", "--quiet=yes"},
         }) {
        const Result r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments.back();
        EXPECT_NE(r.err.find("usage: orlavin-batch"), std::string::npos) << r.err;
        EXPECT_FALSE(fileExists(dir / "art/buttons/buttons.htm"));
    }
    EXPECT_NE(run({"create", "--image-types", "gif tiff"}).err.find("tiff"), std::string::npos);
    // The reason names the value too: escaped there as well.
    const Result escape = run({"create", "--image-types", "png\x1b[2J"});
    EXPECT_EQ(escape.err.find('\x1b'), std::string::npos) << escape.err;
    EXPECT_NE(escape.err.find("unknown image type 'png<1b>[2J'"), std::string::npos) << escape.err;
}

}  // namespace
}  // namespace orlavin::testing
