// The settings file: what a save writes, the browser check after it, and both
// readers on good and broken files.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/settings_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using paths::PathStyle;
using settings::Category;
using settings::HeldValues;
using settings::PageBreaksOption;

// Ends each entry with a newline, so an entry that is empty shows as a bare "\n" in the expected
// text. A line that went missing or moved would therefore fail the comparison.
std::string joined(const settings::SettingsLines& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(ComposeSettings, AFirstRunWritesEmptyValues) {
    HeldValues held;
    // All is written as 0. Left unset, the option would give "Page Breaks=" with no value.
    held.pageBreaksOption = PageBreaksOption::All;
    EXPECT_EQ(joined(settings::composeSettings(held, PathStyle::Posix)),
              "Location of Control HTML=\n"
              "Location of Backgrounds=\n"
              "Location of Buttons=\n"
              "Location of Bars=\n"
              "Location of Extra Backgrounds=\n"
              "Location of Assorted Images=\n"
              "Display Style=A\n"
              "Page Breaks=0\n"
              "\n"
              "\n"
              "Tiling=\n"
              "Auto Clean=\n"
              "Launch=\n"
              "\n"
              "Logo=\n");
}

TEST(ComposeSettings, WindowsStyleUpperCasesDirectoriesAndPutsTheColourFirst) {
    HeldValues held;
    held.controlPath = "c:\\web";
    // The initialisers follow the order of Category: backgrounds, buttons, bars, extra
    // backgrounds, assorted images. The control folder takes the first line, so entry i here lands
    // in line i of the result counted from 0, plus one: Buttons is entry 1 and lines[2].
    held.categoryPaths = {"", "C:\\art\\buttons", "C:\\ART\\BARS", "", ""};
    held.categoryColours = {"", "GRAY", "", "", ""};
    held.displayOption = settings::DisplayOption::B;
    held.pageBreaksOption = settings::PageBreaksOption::Ninety;
    // Held with its label and written as it stands, unlike controlPath above, which is a bare
    // value that composeSettings labels.
    held.breakAreasLine = "Break Areas=25";
    held.netscapeLine = "Netscape=C:\\NETSCAPE";
    held.switches.tiling = "ON";
    held.switches.autoClean = "OFF";
    held.switches.launch = "ON";
    held.styleOverrideLine = "Style Override=3";
    held.logoFlag = "Y";
    const auto lines = settings::composeSettings(held, PathStyle::Windows);
    EXPECT_EQ(joined(lines),
              "Location of Control HTML=C:\\WEB\n"
              "Location of Backgrounds=\n"
              "Location of Buttons=[GRAY]C:\\ART\\BUTTONS\n"
              "Location of Bars=C:\\ART\\BARS\n"
              "Location of Extra Backgrounds=\n"
              "Location of Assorted Images=\n"
              "Display Style=B\n"
              "Page Breaks=90\n"
              "Break Areas=25\n"
              "Netscape=C:\\NETSCAPE\n"
              "Tiling=ON\n"
              "Auto Clean=OFF\n"
              "Launch=ON\n"
              "Style Override=3\n"
              "Logo=Y\n");
    EXPECT_EQ(held.pageBreaks(), "90");
}

TEST(ComposeSettings, PosixStyleKeepsTheCaseOfDirectories) {
    HeldValues held;
    held.categoryPaths[Category::Buttons] = "/home/u/Art/Buttons";
    held.categoryColours[Category::Buttons] = "RED";
    // Index 2 is the buttons line, after control HTML at 0 and backgrounds at 1.
    EXPECT_EQ(settings::composeSettings(held, PathStyle::Posix)[2],
              "Location of Buttons=[RED]/home/u/Art/Buttons");
}

TEST(ComposeSettings, BeforeAnyPageBreaksOptionTheValueIsEmpty) {
    HeldValues held;
    EXPECT_EQ(settings::composeSettings(held, PathStyle::Posix)[7], "Page Breaks=");
}

// The box at index i stands for the digit i + 1, and the digits are joined without a separator.
// Break boxes 1 and 4 are ticked, giving "25"; override boxes 2 and 4 give "35".
TEST(HeldLines, BoxesGiveTheirDigitsInOrder) {
    HeldValues held;
    held.breakBoxes = {false, true, false, false, true};
    held.overrideBoxes = {false, false, true, false, true};
    EXPECT_EQ(settings::breakAreasLineFromBoxes(held), "Break Areas=25");
    EXPECT_EQ(settings::styleOverrideLineFromBoxes(held), "Style Override=35");
    // With no box ticked the label is still written. That differs from a fresh HeldValues, whose
    // break areas line is the empty string.
    held.breakBoxes = {};
    EXPECT_EQ(settings::breakAreasLineFromBoxes(held), "Break Areas=");
}

// Gives each test its own folder tree, default held values and a file system that can be told to
// fail. Files still land on the real disk, so a test can check the outcome with stat and plain
// reads. A save changes held as well as the file, which is why some tests save twice.
class SaveSettings : public ::testing::Test {
  protected:
    // The config folder exists beforehand, so a save has a place to write. The browser folder
    // starts empty: a test that wants a browser found must put xdg-open there itself.
    SaveSettings() {
        paths = settings::formPaths(PathStyle::Posix, dir / "config", dir / "state", dir.path());
        makeDirectory(dir / "config");
        makeDirectory(dir / "browser");
    }
    TempDir dir;
    FakePlatform fake;
    settings::ProgramPaths paths;
    HeldValues held;
};

TEST_F(SaveSettings, WritesFifteenCrLfLines) {
    // saveSettings returns an error code, so false means the save succeeded.
    ASSERT_FALSE(settings::saveSettings(held, paths, fake.files));
    const auto lines = readCrlfLines(paths.settingsFile);
    // Fifteen counts the blank lines too. The readers find a value by its place in the file, so a
    // save must write all of them even when nothing is set.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "Location of Control HTML=");
    EXPECT_EQ(lines[14], "Logo=");
}

// A save of what the file holds already makes no new file; any byte of
// difference (a line's end, a last line, a value) writes it whole.
TEST_F(SaveSettings, OnlyAFileThatDiffersIsWrittenAgain) {
    // The first save's browser check switches Launch off: the second writes that.
    ASSERT_FALSE(settings::saveSettings(held, paths, fake.files));
    ASSERT_FALSE(settings::saveSettings(held, paths, fake.files));
    const std::string saved = readFile(paths.settingsFile);
    std::vector<std::string> replaced;
    // Used as a recorder: the predicate notes each path about to be replaced and returns false, so
    // the replacement goes ahead.
    fake.files.failWhen(FaultyFileSystem::Operation::Replace, [&](const std::string& path) {
        replaced.push_back(path);
        return false;
    });
    // A file swapped for a freshly written one would normally have another inode. The same number
    // before and after, together with an empty list of replacements, shows that the file was left
    // alone and not rewritten with equal bytes.
    struct stat before {};
    ASSERT_EQ(::stat(paths.settingsFile.c_str(), &before), 0);
    ASSERT_FALSE(settings::saveSettings(held, paths, fake.files));
    struct stat after {};
    ASSERT_EQ(::stat(paths.settingsFile.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(replaced, std::vector<std::string>{});

    std::string lfEnds = saved;
    std::erase(lfEnds, '\r');
    // One difference each: LF line ends, one blank line too many, the last CRLF cut off, and a
    // changed first value. "Location of Control HTML=" is 25 characters long, so substr(25)
    // resumes at the line end and "/web" slips in as the value.
    const std::string variants[] = {lfEnds, saved + "\r\n", saved.substr(0, saved.size() - 2),
                                    "Location of Control HTML=/web" + saved.substr(25)};
    for (const std::string& variant : variants) {
        writeFile(paths.settingsFile, variant);
        // Without clearing, paths from earlier rounds would pile up and the comparison with a
        // single path would fail.
        replaced.clear();
        ASSERT_FALSE(settings::saveSettings(held, paths, fake.files));
        EXPECT_EQ(replaced, std::vector<std::string>{paths.settingsFile}) << variant;
        // The result depends on the held values alone: whatever the variant held, the file returns
        // to the same bytes.
        EXPECT_EQ(readFile(paths.settingsFile), saved);
    }
}

TEST_F(SaveSettings, AFailedWriteLeavesTheOldFileWholeAndSaysSo) {
    writeFile(paths.settingsFile, "old settings\r\n");
    // The failure is set on the replacement of the settings file itself, the step that would put
    // the new text in the old one's place.
    fake.files.failPath(FaultyFileSystem::Operation::Replace, paths.settingsFile,
                        std::errc::no_space_on_device);
    EXPECT_EQ(settings::saveSettings(held, paths, fake.files), std::errc::no_space_on_device);
    EXPECT_EQ(readFile(paths.settingsFile), "old settings\r\n");
    // A temporary file left behind by the failed save would show up as a second name.
    EXPECT_EQ(directoryNames(dir / "config"), std::vector<std::string>{"orlavin.ini"});
}

// With no settings folder the file's path names no folder at all ("/orlavin.ini"):
// nothing is written, and the failure names the folder that could not be made.
TEST_F(SaveSettings, ASettingsFolderThatCannotBeMadeIsNamedAndNothingIsWritten) {
    // A plain file stands where a parent folder would be needed, so creating anything below it
    // must fail, whatever rights the test runs with.
    writeFile(dir / "plain", "");
    fake.directories.config = dir / "plain/orlavin";  // below a file: never made
    // Replaces the paths the fixture made, because the folder to be refused has to go through
    // fixPaths for its failure to reach the save.
    paths = settings::fixPaths(PathStyle::Posix, fake.directories, fake.files,
                               settings::PathCreation::SettingsOnly);
    std::vector<std::string> written;
    fake.files.failWhen(FaultyFileSystem::Operation::Replace, [&](const std::string& path) {
        written.push_back(path);
        return true;  // never onto the disk, whatever the path
    });
    settings::SaveFailure failure;
    EXPECT_TRUE(settings::saveSettings(held, paths, fake.files, nullptr, &failure));
    EXPECT_EQ(written, std::vector<std::string>{});
    EXPECT_EQ(failure.path, dir / "plain/orlavin");
    EXPECT_EQ(failure.reason, "cannot make the settings folder");
}

TEST_F(SaveSettings, ASettingsFileThatIsALinkStaysOne) {
    makeDirectory(dir / "dotfiles");
    writeFile(dir / "dotfiles/orlavin.ini", "old\r\n");
    // A relative target is resolved from the folder that holds the link, here config, so it leads
    // to dotfiles beside it.
    ASSERT_EQ(::symlink("../dotfiles/orlavin.ini", paths.settingsFile.c_str()), 0);
    ASSERT_FALSE(settings::saveSettings(held, paths, fake.files));
    struct stat st {};
    // lstat describes the link itself. stat would follow it and report a regular file, whether or
    // not the link had survived.
    ASSERT_EQ(::lstat(paths.settingsFile.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // The new text must have gone through the link into its target, and the check after it shows
    // that no helper file stays in the target's folder.
    EXPECT_EQ(readCrlfLines(dir / "dotfiles/orlavin.ini").size(), 15u);
    EXPECT_EQ(directoryNames(dir / "dotfiles"), std::vector<std::string>{"orlavin.ini"});
}

// An empty pair "[]" marks that no colour follows, so a folder's own leading bracket is not taken
// for one. Without it "[old]imgs" would read back as colour "old" and folder "imgs". The save has
// to put the pair back, and both readers have to drop it.
TEST_F(SaveSettings, AFolderThatBeginsWithABracketReadsBackAsItWasRead) {
    // The blank second line holds the place of the backgrounds, so that the buttons line is the
    // third, where the reader looks for it.
    writeFile(paths.settingsFile,
              "Location of Control HTML=[][web]site\r\n\r\nLocation of Buttons=[][old]imgs\r\n");
    std::error_code ec;
    settings::applySettingsItems(held,
                                 settings::readSettingsItems(fake.files, paths.settingsFile, ec));
    EXPECT_EQ(held.categoryPaths[Category::Buttons], "[old]imgs");
    EXPECT_EQ(held.categoryColours[Category::Buttons], "");
    ASSERT_FALSE(settings::saveSettings(held, paths, fake.files));
    EXPECT_EQ(held.controlPath, "[web]site");
    EXPECT_EQ(readCrlfLines(paths.settingsFile)[0], "Location of Control HTML=[][web]site");
    EXPECT_EQ(readCrlfLines(paths.settingsFile)[2], "Location of Buttons=[][old]imgs");
    const settings::RunSettings run = settings::readRunSettings(fake.files, paths.settingsFile, ec);
    EXPECT_EQ(run.controlDirectory, "[web]site");
    EXPECT_EQ(run.categories[Category::Buttons].directory, "[old]imgs");
    // The run reader reports no colour as an absent value, while the start-up values above hold an
    // empty string for the same line.
    EXPECT_EQ(run.categories[Category::Buttons].colourName, std::nullopt);
}

TEST_F(SaveSettings, BrowserFoundEnablesTheLaunchBox) {
    // An empty file is enough: the check goes by the name and kind of the entry, not by its
    // content.
    writeFile(dir / "browser/xdg-open", "");
    held.netscapeLine = "Netscape=" + dir / "browser";
    held.switches.launch = "ON";
    // Starts disabled, so a true value afterwards can only come from the check made during the
    // save.
    held.browserBoxEnabled = false;
    settings::saveSettings(held, paths, fake.files);
    EXPECT_TRUE(held.browserBoxEnabled);
    EXPECT_EQ(held.switches.launch, "ON");
}

// The browser check runs after the file is written. The first save therefore still writes the ON
// it was given and then turns the held switch off; the second save is the one that puts OFF in the
// file.
TEST_F(SaveSettings, BrowserMissingDisablesTheBoxAndTheNextSaveWritesLaunchOff) {
    held.netscapeLine = "Netscape=" + dir / "browser";
    held.switches.launch = "ON";
    held.browserBox = true;
    settings::saveSettings(held, paths, fake.files);
    EXPECT_FALSE(held.browserBoxEnabled);
    EXPECT_TRUE(held.browserBox);  // the box keeps its tick
    // Index 12 is the Launch line, the thirteenth of fifteen.
    EXPECT_EQ(readCrlfLines(paths.settingsFile)[12], "Launch=ON");
    settings::saveSettings(held, paths, fake.files);
    EXPECT_EQ(readCrlfLines(paths.settingsFile)[12], "Launch=OFF");
}

TEST_F(SaveSettings, ADirectoryNamedLikeTheBrowserIsNotTheBrowser) {
    makeDirectory(dir / "browser/xdg-open");
    held.netscapeLine = "Netscape=" + dir / "browser";
    settings::saveSettings(held, paths, fake.files);
    EXPECT_FALSE(held.browserBoxEnabled);
}

// An I/O error does not tell whether the browser is there. The box is disabled for now, but the
// held switch stays ON, so a passing fault does not end up in the file as OFF at the next save.
TEST_F(SaveSettings, AFailedSearchDisablesTheBoxButKeepsLaunch) {
    held.netscapeLine = "Netscape=" + dir / "browser";
    held.switches.launch = "ON";
    fake.files.failPath(FaultyFileSystem::Operation::Kind, dir / "browser/xdg-open",
                        std::errc::io_error);
    settings::saveSettings(held, paths, fake.files);
    EXPECT_FALSE(held.browserBoxEnabled);
    EXPECT_EQ(held.switches.launch, "ON");
}

// A colour needs a bracket at the very start and a closing one after it. The first "]" ends it, so
// "[BLUE]/art/x]y" leaves "/art/x]y". An unclosed bracket belongs to the folder, and an empty pair
// is dropped and counts as no colour.
TEST(CategoryValue, OnlyALeadingBracketOpensAColour) {
    struct Case {
        std::string value, directory;
        std::optional<std::string> colour;
    };
    for (const Case& c : std::vector<Case>{
             {"[GRAY]C:\\ART\\BUTTONS", "C:\\ART\\BUTTONS", "GRAY"},
             {"C:\\ART\\BARS", "C:\\ART\\BARS", std::nullopt},
             {"[RED]", "", "RED"},
             {"/art/[old]/bars", "/art/[old]/bars", std::nullopt},
             {"[BLUE]/art/x]y", "/art/x]y", "BLUE"},
             {"[no close", "[no close", std::nullopt},
             {"[][old]/x", "[old]/x", std::nullopt},
             {"", "", std::nullopt},
         }) {
        const auto split = settings::splitCategoryValue(c.value);
        EXPECT_EQ(split.directory, c.directory) << c.value;
        EXPECT_EQ(split.colourName, c.colour) << c.value;
    }
}

// Only the first equals sign separates, so "Tiling=a=b" keeps "a=b". A line without one is taken
// whole as the value, with its trailing blanks removed.
TEST(RunValue, TakesTheTextAfterTheFirstEqualsWithoutTrailingBlanks) {
    EXPECT_EQ(settings::runValue("Netscape=C:\\NETSCAPE   "), "C:\\NETSCAPE");
    EXPECT_EQ(settings::runValue("Tiling=a=b"), "a=b");
    EXPECT_EQ(settings::runValue("no equals here "), "no equals here");
    const std::string longValue(300, 'x');  // read whole, not cut at 200
    EXPECT_EQ(settings::runValue("Netscape=" + longValue), longValue);
}

// Puts exact bytes on disk and reads them back through the real file system, so line ends, NULs
// and cut-off files reach the reader as given.
class ReadBack : public ::testing::Test {
  protected:
    settings::RunSettings read(std::string_view bytes, std::error_code& ec) {
        writeFile(dir / "orlavin.ini", bytes);
        return settings::readRunSettings(files, dir / "orlavin.ini", ec);
    }
    TempDir dir;
    platform::NativeFileSystem files;
};

TEST_F(ReadBack, ReadsTheFourteenLinesAGenerationRunUses) {
    std::error_code ec;
    const auto s = read(
        "Location of Control HTML=C:\\WEB\r\n"
        "Location of Backgrounds=[RED]C:\\BACKS  \r\n"
        "Location of Buttons=C:\\ART,1\\BUTTONS\r\n"
        "Location of Bars=\r\n"
        "Location of Extra Backgrounds=[green]C:\\EXTRA\r\n"
        "Location of Assorted Images=[GRAY]\r\n"
        "Display Style=b\r\n"
        "Page Breaks=600\r\n"
        "Break Areas=35\r\n"
        "Netscape=C:\\NETSCAPE\r\n"
        "Tiling=On\r\n"
        "Auto Clean=OFF\r\n"
        "Launch=ON\r\n"
        "Style Override=2\r\n"
        "Logo=Y\r\n",
        ec);
    EXPECT_FALSE(ec);
    // The file has fifteen lines, but the Logo line is not one that a run uses, so the count stops
    // at 14.
    EXPECT_EQ(s.linesRead, 14);
    EXPECT_EQ(s.controlDirectory, "C:\\WEB");
    EXPECT_EQ(s.categories[Category::Backgrounds].directory, "C:\\BACKS");
    EXPECT_EQ(s.categories[Category::Backgrounds].colourName, "RED");
    // A comma is part of the folder's name and does not end the value.
    EXPECT_EQ(s.categories[Category::Buttons].directory, "C:\\ART,1\\BUTTONS");
    EXPECT_EQ(s.categories[Category::Buttons].colourName, std::nullopt);
    // Colour names keep the case of the file here, whereas the start-up reader turns "red" into
    // "RED".
    EXPECT_EQ(s.categories[Category::ExtraBackgrounds].colourName, "green");
    EXPECT_EQ(s.categories[Category::AssortedImages].colourName, "GRAY");
    EXPECT_EQ(s.categories[Category::AssortedImages].directory, "");
    EXPECT_EQ(s.displayStyle, "B");
    // The text is passed on as found. The start-up reader makes "60" of the same line.
    EXPECT_EQ(s.pageBreaks, "600");
    EXPECT_EQ(s.breakAreas, "35");
    EXPECT_EQ(s.netscapeDirectory, "C:\\NETSCAPE");
    // Kept as written, while the display style above is raised from "b" to "B".
    EXPECT_EQ(s.switches.tiling, "On");
    EXPECT_EQ(s.styleOverride, "2");
}

// A file with too few lines is an error, yet the values read before its end are still handed over:
// "short" reports 2 lines and keeps "/web". A lone CR ends a line too, so "cr only" also counts 2.
// The binary case shows that the label is not checked: what follows the first "=" becomes the
// control folder, NUL included, hence the explicit string lengths.
TEST_F(ReadBack, BrokenFilesGiveEmptyValuesAndAnError) {
    struct Case {
        const char* label;
        std::string bytes;
        int linesRead;
        std::string controlDirectory;
    };
    for (const Case& c : std::vector<Case>{
             {"short", "Location of Control HTML=/web\r\nLocation of Backgrounds=/b\r\n", 2,
              "/web"},
             {"empty", "", 0, ""},
             {"binary", std::string("\0\x01\xfe=\xff\0", 6), 1, std::string("\xff\0", 2)},
             {"cr only", "Location of Control HTML=/web\rX=1\r", 2, "/web"},
         }) {
        std::error_code ec;
        const auto s = read(c.bytes, ec);
        EXPECT_TRUE(ec) << c.label;
        EXPECT_EQ(s.linesRead, c.linesRead) << c.label;
        EXPECT_EQ(s.controlDirectory, c.controlDirectory) << c.label;
        // None of these files reaches the style override line, so its value has to stay empty.
        EXPECT_EQ(s.styleOverride, "") << c.label;
    }
}

TEST_F(ReadBack, AMissingFileIsAnError) {
    std::error_code ec;
    const auto s = settings::readRunSettings(files, dir / "none.ini", ec);
    // The cause comes from the system, so a caller can tell a missing file from one that was
    // merely too short.
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    EXPECT_EQ(s.linesRead, 0);
}

// Applies a file with the given bytes on top of the held values and returns the result. The values
// are passed by copy, so the caller's own stay as they were. The error code is dropped on purpose:
// short and broken files are to be judged by what they leave in the held values.
HeldValues startUpFrom(std::string_view bytes, HeldValues held = {}) {
    TempDir dir;
    writeFile(dir / "orlavin.ini", bytes);
    platform::NativeFileSystem files;
    std::error_code ec;
    settings::applySettingsItems(held, settings::readSettingsItems(files, dir / "orlavin.ini", ec));
    return held;
}

TEST(StartUpReader, TakesEachItemAsStartUpDoes) {
    const HeldValues held = startUpFrom(
        "Location of Control HTML=C:\\WEB\r\n"
        "Location of Backgrounds=\r\n"
        "Location of Buttons=[red]C:\\ART\\BUTTONS\r\n"
        "  Location of Bars=C:\\ART,2\\BARS\r\n"
        "Location of Extra Backgrounds=[GRAY]\r\n"
        "Location of Assorted Images=/art/[x]\r\n"
        "Display Style=A\r\n"
        "Page Breaks=600\r\n"
        "Break Areas=53\r\n"
        "Netscape=C:\\NETSCAPE\r\n"
        "Tiling=on  \r\n"
        "Auto Clean=OFF\r\n"
        "Launch=ON\r\n"
        "Style Override=\r\n"
        "Logo=yes\r\n");
    EXPECT_EQ(held.controlPath, "C:\\WEB");
    EXPECT_EQ(held.categoryPaths, (settings::PerCategory<std::string>{
                                      "", "C:\\ART\\BUTTONS", "C:\\ART,2\\BARS", "", "/art/[x]"}));
    EXPECT_EQ(held.categoryColours,
              (settings::PerCategory<std::string>{"", "RED", "", "GRAY", ""}));
    EXPECT_EQ(held.displayOption, settings::DisplayOption::A);
    // "600" comes down to "60", one of the known options, where the run reader keeps all three
    // digits.
    EXPECT_EQ(held.pageBreaks(), "60");
    // "53" ticks the boxes for 3 and 5, at indexes 2 and 4. The order of the digits is lost in the
    // boxes.
    EXPECT_EQ(held.breakBoxes, (settings::PerCategory<bool>{false, false, true, false, true}));
    EXPECT_EQ(held.breakAreasLine, "Break Areas=35");  // rebuilt from the boxes
    EXPECT_EQ(held.styleOverrideLine, "Style Override=");
    EXPECT_EQ(held.netscapeLine, "Netscape=C:\\NETSCAPE");
    EXPECT_EQ(held.switches.tiling, "ON");
    EXPECT_TRUE(held.tilingBox());
    EXPECT_EQ(held.switches.autoClean, "OFF");
    EXPECT_FALSE(held.cleanBox());
    EXPECT_TRUE(held.browserBox);
    // "yes" is reduced to its first letter, in upper case.
    EXPECT_EQ(held.logoFlag, "Y");
}

TEST(StartUpReader, ItemRulesLineByLine) {
    struct Case {
        // These names count lines from 1, unlike the indexes into lines elsewhere: line7 is the
        // display style, line8 the page breaks, line9 the break areas and line14 the style
        // override.
        std::string line9, line8, line7, line14;
        std::string breakLine, pageBreaks, overrideLine;
        settings::DisplayOption style;
    };
    using settings::DisplayOption;
    // Override digits "532" pass through the boxes and return sorted as "235", but "Break Areas=x"
    // has no digit to tick and stays as typed. A page break of "9" falls back to "0". A small "a"
    // or a blank line gives style B. A blank override line stays blank and gains no label.
    for (const Case& c : std::vector<Case>{
             {"Break Areas=", "Page Breaks=90", "Display Style=B", "Style Override=532",
              "Break Areas=", "90", "Style Override=235", DisplayOption::B},
             {"Break Areas=x", "Page Breaks=9", "Display Style=a", "Style Override=1",
              "Break Areas=x", "0", "Style Override=1", DisplayOption::B},
             {"Break Areas=12345  ", "Page Breaks=60", "", "", "Break Areas=12345", "60", "",
              DisplayOption::B},
         }) {
        const HeldValues held =
            startUpFrom("\r\n\r\n\r\n\r\n\r\n\r\n" + c.line7 + "\r\n" + c.line8 + "\r\n" + c.line9 +
                        "\r\n\r\n\r\n\r\n\r\n" + c.line14 + "\r\n\r\n");
        EXPECT_EQ(held.breakAreasLine, c.breakLine) << c.line9;
        EXPECT_EQ(held.pageBreaks(), c.pageBreaks) << c.line8;
        EXPECT_EQ(held.styleOverrideLine, c.overrideLine) << c.line14;
        EXPECT_EQ(held.displayOption, c.style) << c.line7;
    }
}

// A line that is absent differs from one that is blank. The file stops after its first line, so
// the values set beforehand survive, whereas a blank display style line would set style B.
TEST(StartUpReader, MissingItemsKeepTheirValues) {
    HeldValues before;
    before.pageBreaksOption = PageBreaksOption::All;
    before.logoFlag = "N";
    before.switches.tiling = "OFF";
    // The only line has no line end and must still be read.
    const HeldValues held = startUpFrom("Location of Control HTML=/web", before);
    EXPECT_EQ(held.controlPath, "/web");
    EXPECT_EQ(held.pageBreaks(), "0");
    EXPECT_EQ(held.logoFlag, "N");
    EXPECT_EQ(held.switches.tiling, "OFF");
}

TEST(StartUpReader, SurvivesBinaryAndHugeFiles) {
    std::string junk;
    // Because 7 is odd, i * 7 cut to a byte runs through all 256 values, sixteen times over in
    // 4096 steps. NUL, CR, LF and "=" are thus all among the junk. The text added after it is a
    // run of 1,048,576 equals signs without a break.
    for (int i = 0; i < 4096; ++i) {
        junk += static_cast<char>(i * 7);
    }
    const HeldValues held = startUpFrom(junk + std::string(1 << 20, '=') + "\n");
    // Whatever the junk puts on the last line, the flag holds one character at most.
    EXPECT_LE(held.logoFlag.size(), 1u);
}

}  // namespace
}  // namespace orlavin::testing
