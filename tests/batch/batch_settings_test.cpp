// orlavin-batch defaults, set and show as a script uses them: the settings
// made, changed and read without the window, as the window makes them.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "batch/batch_folders.h"
#include "batch/batch_process.h"
#include "batch/setting_names.h"
#include "platform/file_system.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using Result = BatchResult;

// What the window's Default Settings writes on Linux, with no file before it.
constexpr std::string_view kDefaults =
    "Location of Control HTML=\r\n"
    "Location of Backgrounds=[GRAY]\r\n"
    "Location of Buttons=[GRAY]\r\n"
    "Location of Bars=[GRAY]\r\n"
    "Location of Extra Backgrounds=[GRAY]\r\n"
    "Location of Assorted Images=[GRAY]\r\n"
    "Display Style=A\r\n"
    "Page Breaks=0\r\n"
    "Break Areas=12345\r\n"
    "\r\n"
    "Tiling=OFF\r\n"
    "Auto Clean=ON\r\n"
    "Launch=OFF\r\n"
    "Style Override=\r\n"
    "Logo=\r\n";

// Starts each test with the picture folders there but no settings file and no config/orlavin
// folder, so a test can see whether a command makes them. Tests that need a file to begin with
// call writeDefaults or write their own.
class BatchSettings : public ::testing::Test, protected BatchFolders {
  protected:
    BatchSettings()
        : BatchFolders(
              {"web", "bin", "art/backs", "art/buttons", "art/bars", "art/extra", "art/assorted"}) {
        touchFiles(dir / "art/buttons", {"a.gif", "b.jpg"});
        // An executable xdg-open in bin is what lets launch be in force once the browser folder is
        // bin. No test here passes --launch, so the script has nothing to do.
        writeFile(dir / "bin/xdg-open", "#!/bin/sh\n");
        chmod((dir / "bin/xdg-open").c_str(), 0755);
    }

    // Runs one command and waits for its end, so the files can be checked as soon as this returns.
    // Relative folders in the arguments start from dir / "work", the current folder of the run.
    Result run(std::vector<std::string> arguments) {
        return runBatchProcess(environment(dir.path()), std::move(arguments));
    }

    std::string settingsFile() const { return dir / "config/orlavin/orlavin.ini"; }

    // Puts the default file in place without running the defaults command, so that the tests of
    // set do not depend on it. The folder has to be made first, since the fixture leaves it out.
    void writeDefaults() {
        makeDirectory(dir / "config/orlavin");
        writeFile(settingsFile(), kDefaults);
    }
};

// Three runs on one tree: with no file the defaults are written, with a file there the command is
// refused with status 1, and with --force the file is replaced. Each stage needs what the one
// before it left.
TEST_F(BatchSettings, DefaultsMakesTheFileAndItsFolderAndReplacesAFileOnlyWithForce) {
    Result r = run({"defaults"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Joining the two streams checks in one go that both are empty: success is silent.
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(readFile(settingsFile()), kDefaults);
    // Only the settings folder is made: no history, no work folder.
    EXPECT_EQ(directoryNames(dir / "config/orlavin"), std::vector<std::string>{"orlavin.ini"});
    EXPECT_EQ(directoryNames(dir / "state"), std::vector<std::string>{});
    EXPECT_EQ(directoryNames(dir / "work"), std::vector<std::string>{});

    // Each of the fifteen lines differs from its default here, so a line that a reset leaves alone
    // shows up, and so does a refused run that changed something.
    const std::string mine = settingsText({{Key::ControlDirectory, dir / "web"},
                                           {Key::Backgrounds, "[RED]" + dir / "art/backs"},
                                           {Key::Buttons, ""},
                                           {Key::Bars, ""},
                                           {Key::ExtraBackgrounds, ""},
                                           {Key::AssortedImages, ""},
                                           {Key::DisplayStyle, "B"},
                                           {Key::PageBreaks, "90"},
                                           {Key::BreakAreas, "2"},
                                           {Key::Netscape, dir / "bin"},
                                           {Key::Tiling, "ON"},
                                           {Key::AutoClean, "OFF"},
                                           {Key::Launch, "ON"},
                                           {Key::StyleOverride, "35"},
                                           {Key::Logo, "Y"}});
    writeFile(settingsFile(), mine);
    r = run({"defaults"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "orlavin-batch: a settings file is already at " + settingsFile() +
                         "; 'orlavin-batch defaults --force' replaces it\n");
    EXPECT_EQ(readFile(settingsFile()), mine);

    // As the window's Default Settings: the Netscape line and the logo stay.
    r = run({"defaults", "--force"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The tenth line of the defaults is blank, and the Netscape line takes its place. The search
    // finds the line end before it; 2 steps over that line end, so the text goes in front of the
    // blank line's own line end. Launch goes back to OFF although the browser folder is kept.
    std::string expected(kDefaults);
    expected.replace(expected.find("\r\n\r\n") + 2, 0, "Netscape=" + dir / "bin");
    // 5 is the length of "Logo=", so the Y lands directly behind the sign. The position is looked
    // up after the insertion above, which has moved this line.
    expected.replace(expected.rfind("Logo=") + 5, 0, "Y");
    EXPECT_EQ(readFile(settingsFile()), expected);
}

// Each name with the line of the settings file it gives, applied one after
// another to the defaults; the second round empties and turns back.
TEST_F(BatchSettings, SetChangesEachSettingAsTheWindowsControlDoes) {
    writeDefaults();
    struct Case {
        std::string argument;
        int line;  // counted from 1
        std::string expected;
    };
    // The order matters, as each case works on the file the one before it left. The colours expect
    // the folders set earlier, and browser-folder comes before launch=on, which would otherwise
    // print a warning and fail the check for silence. Categories may be given by name or digit and
    // are saved as digits in rising order: "5,bars 1" is 5, 3 and 1, saved as 135, and
    // "assorted-images,2" becomes 25.
    const std::vector<Case> cases = {
        {"control=" + dir / "web", 1, "Location of Control HTML=" + dir / "web"},
        {"backgrounds=" + dir / "art/backs", 2,
         "Location of Backgrounds=[GRAY]" + dir / "art/backs"},
        {"buttons=" + dir / "art/buttons", 3, "Location of Buttons=[GRAY]" + dir / "art/buttons"},
        {"bars=" + dir / "art/bars", 4, "Location of Bars=[GRAY]" + dir / "art/bars"},
        {"extra-backgrounds=" + dir / "art/extra", 5,
         "Location of Extra Backgrounds=[GRAY]" + dir / "art/extra"},
        {"assorted-images=" + dir / "art/assorted", 6,
         "Location of Assorted Images=[GRAY]" + dir / "art/assorted"},
        {"backgrounds-colour=white", 2, "Location of Backgrounds=[WHITE]" + dir / "art/backs"},
        {"buttons-colour=Yellow", 3, "Location of Buttons=[YELLOW]" + dir / "art/buttons"},
        {"bars-colour=BLACK", 4, "Location of Bars=[BLACK]" + dir / "art/bars"},
        {"extra-backgrounds-colour=blue", 5,
         "Location of Extra Backgrounds=[BLUE]" + dir / "art/extra"},
        {"assorted-images-colour=green", 6,
         "Location of Assorted Images=[GREEN]" + dir / "art/assorted"},
        {"display-style=b", 7, "Display Style=B"},
        {"page-breaks=90", 8, "Page Breaks=90"},
        {"break-areas=5,bars 1", 9, "Break Areas=135"},
        {"tables=assorted-images,2", 14, "Style Override=25"},
        {"tiling=on", 11, "Tiling=ON"},
        {"auto-clean=OFF", 12, "Auto Clean=OFF"},
        {"browser-folder=" + dir / "bin", 10, "Netscape=" + dir / "bin"},
        {"launch=on", 13, "Launch=ON"},
        {"logo=on", 15, "Logo=Y"},
        // Emptied, as Trash this entry empties a field: the colour stays.
        {"backgrounds=", 2, "Location of Backgrounds=[WHITE]"},
        {"control=", 1, "Location of Control HTML="},
        {"display-style=A", 7, "Display Style=A"},
        {"page-breaks=60", 8, "Page Breaks=60"},
        {"page-breaks=0", 8, "Page Breaks=0"},
        {"break-areas=", 9, "Break Areas="},
        {"break-areas=24", 9, "Break Areas=24"},
        {"tables=", 14, "Style Override="},
        {"launch=off", 13, "Launch=OFF"},
        {"logo=off", 15, "Logo=N"},
    };
    // Gathers the names that have had a case. A set, because several names come twice, once to be
    // filled and once to be emptied or turned back.
    std::set<std::string_view> named;
    for (const Case& c : cases) {
        const Result r = run({"set", c.argument});
        EXPECT_EQ(r.status, 0) << c.argument << ": " << r.err;
        EXPECT_EQ(r.out + r.err, "") << c.argument;
        const std::vector<std::string> lines = readCrlfLines(settingsFile());
        // Stops the test if the number of lines is wrong, since the next check indexes into them.
        // An emptied setting keeps its line, so the count stays at 15 throughout.
        ASSERT_EQ(lines.size(), 15u) << c.argument;
        EXPECT_EQ(lines[static_cast<size_t>(c.line - 1)], c.expected) << c.argument;
        // The part before the first '=' is looked up in the program's own table, so the count
        // after the loop compares like with like.
        named.insert(batch::findSetting(c.argument.substr(0, c.argument.find('=')))->name);
    }
    // A name added to the table without a case above makes the two counts differ and fails here.
    EXPECT_EQ(named.size(), batch::kSettingNames.size()) << "a setting without a case";

    // Nothing else moved on the way.
    EXPECT_EQ(readFile(settingsFile()),
              "Location of Control HTML=\r\n"
              "Location of Backgrounds=[WHITE]\r\n"
              "Location of Buttons=[YELLOW]" +
                  dir / "art/buttons" +
                  "\r\n"
                  "Location of Bars=[BLACK]" +
                  dir / "art/bars" +
                  "\r\n"
                  "Location of Extra Backgrounds=[BLUE]" +
                  dir / "art/extra" +
                  "\r\n"
                  "Location of Assorted Images=[GREEN]" +
                  dir / "art/assorted" +
                  "\r\n"
                  "Display Style=A\r\n"
                  "Page Breaks=0\r\n"
                  "Break Areas=24\r\n"
                  "Netscape=" +
                  dir / "bin" +
                  "\r\n"
                  "Tiling=ON\r\n"
                  "Auto Clean=OFF\r\n"
                  "Launch=OFF\r\n"
                  "Style Override=\r\n"
                  "Logo=N\r\n");
}

// One command with four pairs, saved together. The names and values may be in any case, and a
// folder is saved as a full path with the "." and ".." steps worked out and no slash at its end.
TEST_F(BatchSettings, SetTakesSeveralPairsAndARelativeFolderFromTheCurrentOne) {
    writeDefaults();
    // set refuses a folder that does not exist, so control=pages needs this one to be there,
    // inside the run's current folder.
    makeDirectory(dir / "work/pages");
    const Result r =
        run({"set", "buttons=../art/./buttons/", "control=pages", "Tiling=ON", "bars-colour=red"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The indexes count from 0 here: lines[10] is the eleventh line, Tiling. The Buttons line
    // keeps the [GRAY] it had, and Bars takes a colour while its folder is still empty.
    const std::vector<std::string> lines = readCrlfLines(settingsFile());
    EXPECT_EQ(lines[0], "Location of Control HTML=" + dir / "work/pages");
    EXPECT_EQ(lines[2], "Location of Buttons=[GRAY]" + dir / "art/buttons");
    EXPECT_EQ(lines[3], "Location of Bars=[RED]");
    EXPECT_EQ(lines[10], "Tiling=ON");
}

// A run saves its own values: a change made while it holds the history
// would be put back by it, so none is made.
TEST_F(BatchSettings, SetAndDefaultsAreRefusedWhileARunHoldsTheHistory) {
    writeDefaults();
    // The lock file lies in the state folder, which the fixture leaves empty, so its folder has to
    // be made before the lock can be taken.
    makeDirectory(dir / "state/orlavin");
    platform::NativeFileSystem files;
    std::error_code ec;
    const std::string lock = dir / "state/orlavin/orlavin.lock";
    // The test itself plays the run that holds the history. The lock is held for as long as this
    // pointer lives, so it must outlast both commands below.
    const std::unique_ptr<platform::FileLock> run1 = files.lockFile(lock, ec);
    ASSERT_TRUE(run1) << ec.message();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"set", "buttons-colour=red"},
          std::vector<std::string>{"defaults", "--force"}}) {
        const Result r = run(arguments);
        EXPECT_EQ(r.status, 1) << arguments[0] << "\n" << r.err;
        // The refusal has to name the lock file, which tells this status 1 from one with another
        // cause, such as a missing settings file.
        EXPECT_NE(r.err.find(lock), std::string::npos) << r.err;
    }
    // This proves that set changed nothing. For defaults --force the file would read the same
    // either way, so there the status and the message are what count.
    EXPECT_EQ(readFile(settingsFile()), kDefaults);
}

// Each case must end with status 2, the exact reason on the first line of standard error, the
// usage after it, nothing on standard output and the settings file unchanged. As no case changes
// the file, their order is free.
TEST_F(BatchSettings, ABadNameOrValueIsAUsageErrorNamingItAndNothingIsSaved) {
    writeDefaults();
    // A file where a folder is expected, for the case that must say "is not a folder" rather than
    // "no folder".
    writeFile(dir / "art/notes.txt", "");
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;  // the first line of standard error
    };
    // The reasons quote the argument as it was typed but name a folder by its full path:
    // browser-folder=nowhere is reported as missing in the work folder. The case with four pairs
    // has its bad one in third place, so a set that saved pair by pair would leave the control
    // folder and tiling changed.
    const std::vector<Case> cases = {
        {{"set", "colour=red"}, "no setting is called 'colour' (--help lists them)"},
        {{"set", "tiling"}, "'tiling' is not NAME=VALUE"},
        {{"set"}, "set needs at least one NAME=VALUE"},
        {{"set", "buttons-colour=pink"},
         "'buttons-colour=pink': the colours are black, blue, green, red, yellow, gray, white"},
        {{"set", "bars-colour="},
         "'bars-colour=': the colours are black, blue, green, red, yellow, gray, white"},
        {{"set", "page-breaks=45"}, "'page-breaks=45': page breaks are 0, 60 or 90"},
        {{"set", "page-breaks="}, "'page-breaks=': page breaks are 0, 60 or 90"},
        {{"set", "display-style=C"}, "'display-style=C': the display style is A or B"},
        {{"set", "launch=yes"}, "'launch=yes': it is on or off"},
        {{"set", "break-areas=1,6"}, "'break-areas=1,6': no Category has the digit 6"},
        {{"set", "break-areas=sky"},
         "'break-areas=sky': no Category is called 'sky'; the Categories are backgrounds, "
         "buttons, bars, extra-backgrounds, assorted-images, or their digits 1 to 5"},
        {{"set", "tables=buttons,extra-backgrounds"},
         "'tables=buttons,extra-backgrounds': extra-backgrounds are always shown as tables; "
         "only buttons, bars, assorted-images have a choice"},
        {{"set", "buttons=" + dir / "art/none"},
         "'buttons=" + dir / "art/none" + "': no folder " + dir / "art/none"},
        {{"set", "control=" + dir / "art/notes.txt"},
         "'control=" + dir / "art/notes.txt" + "': " + dir / "art/notes.txt" + " is not a folder"},
        {{"set", "browser-folder=nowhere"},
         "'browser-folder=nowhere': no folder " + dir / "work/nowhere"},
        // One bad pair among good ones: none of them is saved.
        {{"set", "control=" + dir / "web", "tiling=on", "page-breaks=100", "logo=on"},
         "'page-breaks=100': page breaks are 0, 60 or 90"},
        {{"set", "tiling=on", "logo=on", "tiling=off"}, "tiling is given twice"},
        {{"defaults", "--force", "--force"}, "unexpected argument '--force'"},
        {{"defaults", "tiling=on"}, "unexpected argument 'tiling=on'"},
        {{"show", "--quiet"}, "unexpected argument '--quiet'"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.problem;
        // Only the text up to the first line end is compared, exactly, so a change in the wording
        // of a reason has to be made here too.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "orlavin-batch: " + c.problem);
        EXPECT_NE(r.err.find("\nusage: orlavin-batch"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // Checked after each case rather than once at the end, so that a failure names the command
        // that saved something.
        EXPECT_EQ(readFile(settingsFile()), kDefaults) << c.problem;
    }
}

// Runs on the bare fixture: without a file both commands end with status 1 and the same message,
// and not even the settings folder is made.
TEST_F(BatchSettings, SetAndShowNeedASettingsFileAndMakeNone) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"set", "tiling=on"}, {"show"}}) {
        const Result r = run(arguments);
        EXPECT_EQ(r.status, 1) << arguments[0];
        EXPECT_EQ(r.err, "orlavin-batch: no settings file at " + settingsFile() +
                             "; run 'orlavin-batch defaults' (or start orlavin) to make one\n");
        EXPECT_EQ(directoryNames(dir / "config"), std::vector<std::string>{});
        EXPECT_EQ(directoryNames(dir / "work"), std::vector<std::string>{});
    }
}

TEST_F(BatchSettings, ShowPrintsTheSettingsInForceByTheNamesSetTakes) {
    makeDirectory(dir / "config/orlavin");
    // As a hand or an older program may leave it: letters in any case, a
    // Page Breaks value start-up rounds, no colour for the Bars.
    const std::string file = settingsText({{Key::ControlDirectory, dir / "web"},
                                           {Key::Backgrounds, "[white]" + dir / "art/backs"},
                                           {Key::Buttons, "[GRAY]" + dir / "art/buttons"},
                                           {Key::Bars, ""},
                                           {Key::ExtraBackgrounds, "[BLUE]"},
                                           {Key::AssortedImages, "[RED]"},
                                           {Key::DisplayStyle, "B"},
                                           {Key::PageBreaks, "600"},
                                           {Key::BreakAreas, "52"},
                                           {Key::Netscape, dir / "bin"},
                                           {Key::Tiling, "on"},
                                           {Key::AutoClean, ""},
                                           {Key::Launch, "ON"},
                                           {Key::StyleOverride, "3"},
                                           {Key::Logo, "yes"}});
    // The expected text shows how each odd value is read: [white] as white, Page Breaks 600 as 60,
    // an empty Auto Clean as off, and Logo=yes as on. The digits 52 come out as names in Category
    // order, buttons before assorted-images, and Style Override 3 is tables = bars. A setting
    // without a value ends at its '=' with no blank behind it.
    writeFile(settingsFile(), file);
    const std::string shown = "# " + settingsFile() +
                              "\n"
                              "control = " +
                              dir / "web" +
                              "\n"
                              "backgrounds = " +
                              dir / "art/backs" +
                              "\n"
                              "buttons = " +
                              dir / "art/buttons" +
                              "\n"
                              "bars =\n"
                              "extra-backgrounds =\n"
                              "assorted-images =\n"
                              "backgrounds-colour = white\n"
                              "buttons-colour = gray\n"
                              "bars-colour =\n"
                              "extra-backgrounds-colour = blue\n"
                              "assorted-images-colour = red\n"
                              "display-style = B\n"
                              "page-breaks = 60\n"
                              "break-areas = buttons,assorted-images\n"
                              "tables = bars\n"
                              "tiling = on\n"
                              "auto-clean = off\n"
                              "launch = on\n"
                              "browser-folder = " +
                              dir / "bin" +
                              "\n"
                              "logo = on\n";
    Result r = run({"show"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, shown);
    // The values above are put in order for printing only; the file must keep its odd spellings
    // byte for byte.
    EXPECT_EQ(readFile(settingsFile()), file) << "show writes nothing";

    // Without the browser's opener, the next save switches Launch off.
    std::filesystem::remove(dir / "bin/xdg-open");
    r = run({"show"});
    std::string expected = shown;
    // 12 is the length of "launch = on" with its line end, so the whole line is swapped and the
    // rest of the output has to stay the same.
    expected.replace(expected.find("launch = on\n"), 12,
                     "launch = off  # on in the file, but the browser folder holds no "
                     "xdg-open\n");
    EXPECT_EQ(r.out, expected);
}

// The switch as saved and the switch in force are two things. The defaults name no browser folder,
// so launch=on is saved with a warning and status 0, while show gives it as off.
TEST_F(BatchSettings, LaunchWithoutTheBrowsersOpenerIsSavedThenTakenAsOff) {
    writeDefaults();
    Result r = run({"set", "launch=on"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "orlavin-batch: launch is on, but the browser folder holds no xdg-open: a run "
              "takes it as off\n");
    // The window's save: the file holds the switch, the check after it turns it off.
    EXPECT_EQ(readCrlfLines(settingsFile())[12], "Launch=ON");
    EXPECT_NE(run({"show"}).out.find("\nlaunch = off  # on in the file"), std::string::npos);

    // Giving the folder and the switch in one command brings no warning, so the check looks at the
    // settings with both pairs applied.
    r = run({"set", "browser-folder=" + dir / "bin", "launch=on"});
    EXPECT_EQ(r.err, "");
    // The line ends on both sides pin the whole line: the same words followed by a note would not
    // match.
    EXPECT_NE(run({"show"}).out.find("\nlaunch = on\n"), std::string::npos);
}

// A private settings file stays private through a save, and a link to one
// (into a folder of dotfiles, say) stays a link; defaults --force saves too.
TEST_F(BatchSettings, ASaveKeepsAPrivateFilePrivateThroughALink) {
    makeDirectory(dir / "config/orlavin");
    makeDirectory(dir / "dotfiles");
    writeFile(dir / "dotfiles/orlavin.ini", kDefaults);
    ASSERT_EQ(::chmod((dir / "dotfiles/orlavin.ini").c_str(), 0600), 0);
    // A relative target is followed from the folder the link is in, config/orlavin, so two steps
    // up lead to the test's own folder and from there to dotfiles.
    ASSERT_EQ(::symlink("../../dotfiles/orlavin.ini", settingsFile().c_str()), 0);
    // The two saves must run in this order: the first turns Tiling on and the second turns it back
    // off, so each leaves a mark in the linked file that shows it was written.
    const std::vector<std::pair<std::vector<std::string>, std::string>> saves = {
        {{"set", "tiling=on"}, "Tiling=ON"}, {{"defaults", "--force"}, "Tiling=OFF"}};
    for (const auto& [arguments, tiling] : saves) {
        const Result r = run(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        struct stat st {};
        // lstat looks at the link itself, and would show a plain file if a save had put one in its
        // place. The stat below follows the link, and so gives the mode of the file in dotfiles.
        ASSERT_EQ(::lstat(settingsFile().c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << arguments[0];
        ASSERT_EQ(::stat(settingsFile().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << arguments[0];
        EXPECT_EQ(readCrlfLines(dir / "dotfiles/orlavin.ini")[10], tiling);
    }
    // The saves must leave no second file, such as a temporary copy, beside the real one.
    EXPECT_EQ(directoryNames(dir / "dotfiles"), std::vector<std::string>{"orlavin.ini"});
}

// A first run with the batch command alone, as the README gives it.
TEST_F(BatchSettings, FromNothingToAGalleryInFiveCommands) {
    // The steps before create use ASSERT, since each command builds on the file the last one saved
    // and a later failure would only hide the first.
    ASSERT_EQ(run({"defaults"}).status, 0);
    Result r = run({"set", "control=" + dir / "web", "buttons=" + dir / "art/buttons"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = run({"set", "buttons-colour=yellow", "tables=buttons", "page-breaks=60"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = run({"create", "--quiet"});
    // Status 0 although four Categories have a colour and no folder: an empty folder setting is
    // not a step passed over, unlike a named folder that is missing.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(directoryNames(dir / "web"), std::vector<std::string>{"orlavin.htm"});
    // One page takes both images, so button1.htm is the only new file beside them.
    EXPECT_EQ(directoryNames(dir / "art/buttons"),
              (std::vector<std::string>{"a.gif", "b.jpg", "button1.htm"}));
}

}  // namespace
}  // namespace orlavin::testing
