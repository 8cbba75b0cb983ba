// The logic behind the main window, driven without a display: start-up, the
// handlers and what each saves, the Create rules, the logo toggle, Default
// Settings, Clear Files and Exit.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "commands/session.h"
#include "generation/history_lock.h"
#include "generation/run_errors.h"
#include "support/session_world.h"

namespace orlavin::testing {
namespace {

using settings::Category;
using settings::DisplayOption;
using settings::PageBreaksOption;

// The world starts without a settings file, which is what makes this a first run. Start-up then
// both warns the user and leaves a complete file behind, so the next start has one to read.
TEST(StartUp, FirstRunShowsErrorOnceAndWritesEmptyValues) {
    SessionWorld world;
    world.session.startUp(world.listener);

    EXPECT_EQ(world.fake.desktop.messages(), std::vector<std::string>{"Error"});
    EXPECT_EQ(world.fake.desktop.messageKinds,
              std::vector<platform::MessageKind>{platform::MessageKind::FirstStart});
    EXPECT_EQ(world.settingsLines(),
              (std::vector<std::string>{
                  "Location of Control HTML=", "Location of Backgrounds=", "Location of Buttons=",
                  "Location of Bars=", "Location of Extra Backgrounds=",
                  "Location of Assorted Images=", "Display Style=A", "Page Breaks=0", "", "",
                  "Tiling=", "Auto Clean=", "Launch=", "", "Logo="}));
    const settings::HeldValues& held = world.session.held;
    // No path is held yet, so there is nothing to create and no opener to launch.
    EXPECT_FALSE(held.createEnabled);
    EXPECT_FALSE(held.browserBoxEnabled);
    EXPECT_FALSE(held.logoVisible());
    EXPECT_EQ(held.pageBreaksOption, PageBreaksOption::All);
    // The start sound and the splash come before the message, the splash closes last.
    EXPECT_EQ(world.fake.sound.played.front(), world.windows / "vkstart.wav");
    EXPECT_EQ(world.fake.desktop.events.front(), "show:Splash");
    EXPECT_EQ(world.fake.desktop.events.back(), "close:Splash");
}

TEST(StartUp, SavedFileIsRestoredAndWrittenBackOnce) {
    SessionWorld world;
    world.writeSettings(savedValues());
    world.session.startUp(world.listener);

    const settings::HeldValues& held = world.session.held;
    EXPECT_TRUE(world.fake.desktop.messages().empty());
    EXPECT_EQ(held.categoryPaths[Category::Buttons], "/art/buttons");
    EXPECT_EQ(held.categoryColours[Category::Buttons], "RED");
    EXPECT_EQ(held.pageBreaksOption, PageBreaksOption::Sixty);
    // The saved line is Break Areas=35. Each digit is a Category's number counted from 1, so 3 and
    // 5 tick the boxes at positions 2 and 4 of the array and leave the rest clear.
    EXPECT_EQ(held.breakBoxes, (settings::PerCategory<bool>{false, false, true, false, true}));
    EXPECT_EQ(held.overrideBoxes, (settings::PerCategory<bool>{false, false, false, false, true}));
    EXPECT_EQ(held.displayOption, DisplayOption::B);
    EXPECT_TRUE(held.tilingBox());
    EXPECT_TRUE(held.logoVisible());
    EXPECT_TRUE(held.createEnabled);

    const std::vector<std::string> lines = world.settingsLines();
    // Fatal, because the lines below are read by index. This vector counts from 0, so lines[2] is
    // the file's third line, the one settingsLine(3) would give.
    ASSERT_EQ(lines.size(), 15u);
    // Colour and path share one line, the colour first in brackets. Reading splits them into two
    // held values, and writing back must join them again.
    EXPECT_EQ(lines[2], "Location of Buttons=[RED]/art/buttons");
    EXPECT_EQ(lines[7], "Page Breaks=60");
    EXPECT_EQ(lines[8], "Break Areas=35");
    EXPECT_EQ(lines[10], "Tiling=ON");
    EXPECT_EQ(lines[14], "Logo=Y");
}

TEST(StartUp, ReadsTheOptionsFileAndReportsEachLineItCannotTake) {
    SessionWorld world;
    world.writeSettings(savedValues());
    // The same key twice: the first line is taken and the second, though well formed, is reported
    // as one that could not be.
    writeFile(world.windows / "options.ini", "image types = png svg\r\nimage types = gif\r\n");
    world.session.startUp(world.listener);

    const settings::OptionsRead& options = world.session.options;
    EXPECT_EQ(options.options.imageTypes,
              (settings::ImageTypes{false, {"png", "svg"}}));  // the first line counts
    // Entry 0 belongs to the image types. Its origin says that the value came from the file, and
    // its line number is counted from 1.
    EXPECT_EQ(options.origin[0], settings::OptionOrigin::File);
    EXPECT_EQ(options.line[0], 1);
    ASSERT_EQ(world.listener.steps.size(), 1u);
    EXPECT_EQ(world.listener.steps[0].path, world.windows / "options.ini");
    // rfind with position 0 is a test for a prefix. It pins the line number and the quoted text
    // and leaves the wording of the explanation free.
    EXPECT_EQ(world.listener.steps[0].reason.rfind("line 2 (image types = gif): ", 0), 0u)
        << world.listener.steps[0].reason;
    // Start-up writes the settings back, never the options.
    EXPECT_EQ(readFile(world.windows / "options.ini"),
              "image types = png svg\r\nimage types = gif\r\n");
}

TEST(StartUp, NoOptionsFileMeansTheDefaultsAndNoReport) {
    SessionWorld world;
    world.writeSettings(savedValues());
    world.session.startUp(world.listener);
    EXPECT_EQ(world.session.options.options, settings::Options{});
    EXPECT_TRUE(world.listener.steps.empty());
    // A missing settings file is written by start-up, but a missing options file is left missing.
    EXPECT_FALSE(fileExists(world.windows / "options.ini"));
}

TEST(StartUp, ABreakAreasLineWithoutDigitsTicksNoneAndStaysAsRead) {
    SessionWorld world;
    // The value has no digit, so no box can be ticked from it. Start-up writes back the line it
    // holds and does not rebuild one from the boxes, so even the leading blank survives.
    world.writeSettings(savedValuesWith({{Key::BreakAreas, " none"}}));
    world.session.startUp(world.listener);
    EXPECT_EQ(world.session.held.breakBoxes, settings::PerCategory<bool>{});
    EXPECT_EQ(world.settingsLine(9), "Break Areas= none");
}

TEST(StartUp, AnUnreadableSettingsFileGivesBothMessagesAndIsReadAnyway) {
    SessionWorld world;
    world.writeSettings(savedValues());
    // Only the Kind operation fails for this path. Reading it still works, which is why the saved
    // Buttons path arrives below in spite of the two messages.
    world.fake.files.failPath(FaultyFileSystem::Operation::Kind, world.settingsPath());
    world.session.startUp(world.listener);
    EXPECT_EQ(world.fake.desktop.messages(),
              (std::vector<std::string>{"Error", "Undefined Error!"}));
    // The file is there: the box must not say a new one was made.
    EXPECT_EQ(world.fake.desktop.messageKinds,
              std::vector<platform::MessageKind>(2, platform::MessageKind::Plain));
    EXPECT_EQ(world.session.held.categoryPaths[Category::Buttons], "/art/buttons");
}

// One handler of the main window and the settings line its save leaves.
struct HandlerCase {
    const char* name;
    std::function<void(commands::Session&)> act;
    // Counted from 1, as settingsLine counts.
    int line;
    const char* expected;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const HandlerCase& c, std::ostream* os) {
    *os << c.name;
}

class Handlers : public ::testing::TestWithParam<HandlerCase> {};

// Every case starts from a first run, where the settings are empty, so the expected line can only
// come from the case's own action. The file is read straight afterwards, with no further save in
// between.
TEST_P(Handlers, EachChangeIsSavedAtOnce) {
    SessionWorld world;
    world.session.startUp(world.listener);
    GetParam().act(world.session);
    EXPECT_EQ(world.settingsLine(GetParam().line), GetParam().expected);
}

// Path field 0 is the control folder's, 1 to 5 those of the Categories.
void choosePath(commands::Session& session, int field, const std::string& path) {
    if (field == 0) {
        session.controlPathChosen(path);
    } else {
        // Fields count from 1 and the array from 0, so field 3 gives kCategories[2], which is
        // Bars. The field must lie between 0 and 5.
        session.categoryPathChosen(settings::kCategories[field - 1], path);
    }
}

// Each case gets a world of its own, so cases cannot affect one another. The lambda at the end
// turns the case name into a test name, so names must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, Handlers,
    ::testing::Values(
        HandlerCase{"ControlPath", [](commands::Session& s) { choosePath(s, 0, "/web/site"); }, 1,
                    "Location of Control HTML=/web/site"},
        HandlerCase{"CategoryPath", [](commands::Session& s) { choosePath(s, 4, "/art/Extra"); }, 5,
                    "Location of Extra Backgrounds=/art/Extra"},
        HandlerCase{"ColourOnPath",
                    [](commands::Session& s) {
                        // The colour arrives as "red" and is saved as RED. The path must also
                        // outlast the colour change, because both are written on the same line.
                        choosePath(s, 3, "/art/bars");
                        s.colourChosen(Category::Bars, "red");
                    },
                    4, "Location of Bars=[RED]/art/bars"},
        HandlerCase{"ColourWithoutPath",
                    [](commands::Session& s) { s.colourChosen(Category::AssortedImages, "GRAY"); },
                    6, "Location of Assorted Images=[GRAY]"},
        HandlerCase{"BreakBoxesInOrder",
                    [](commands::Session& s) {
                        // Clicked as 5 then 2 but saved as 25: the line is built in the order of
                        // the Categories, not of the clicks.
                        s.breakBoxClicked(Category::AssortedImages, true);
                        s.breakBoxClicked(Category::Buttons, true);
                    },
                    9, "Break Areas=25"},
        HandlerCase{"BreakBoxesUnticked",
                    [](commands::Session& s) {
                        // Once a box has been clicked the line keeps its key even with no box
                        // ticked. This differs from a first run, where the whole line is blank.
                        s.breakBoxClicked(Category::AssortedImages, true);
                        s.breakBoxClicked(Category::AssortedImages, false);
                    },
                    9, "Break Areas="},
        HandlerCase{"OverrideBox",
                    [](commands::Session& s) { s.overrideBoxClicked(Category::Bars, true); }, 14,
                    "Style Override=3"},
        HandlerCase{"OverrideBoxesInOrder",
                    [](commands::Session& s) {
                        // The same rule as for the break boxes: clicks on 5 then 2 give 25.
                        s.overrideBoxClicked(Category::AssortedImages, true);
                        s.overrideBoxClicked(Category::Buttons, true);
                    },
                    14, "Style Override=25"},
        HandlerCase{"DisplayStyleB",
                    [](commands::Session& s) { s.displayOptionClicked(DisplayOption::B); }, 7,
                    "Display Style=B"},
        HandlerCase{"Tiling", [](commands::Session& s) { s.tilingClicked(true); }, 11, "Tiling=ON"},
        HandlerCase{"AutoClean", [](commands::Session& s) { s.autoCleanClicked(false); }, 12,
                    "Auto Clean=OFF"},
        HandlerCase{"NetscapePath", [](commands::Session& s) { s.netscapePathChosen("/usr/bin"); },
                    10, "Netscape=/usr/bin"},
        HandlerCase{"NetscapeCancelled",
                    // Cancel Entry gives back the prior path, empty for the Netscape path
                    [](commands::Session& s) { s.netscapePathChosen(""); }, 10, "Netscape="},
        HandlerCase{"PageBreaksWaitForTheNextSave",
                    [](commands::Session& s) {
                        // Choosing a page breaks option changes only the held value. The tiling
                        // click is there for its save, which writes all held values and so takes
                        // the 90 along.
                        s.pageBreaksOptionSelected(PageBreaksOption::Ninety);
                        s.tilingClicked(false);
                    },
                    8, "Page Breaks=90"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the PageBreaksWaitForTheNextSave case: with no other handler called
// afterwards, the file still has the value start-up wrote.
TEST(Handlers, APageBreaksOptionAloneSavesNothing) {
    SessionWorld world;
    world.session.startUp(world.listener);
    world.session.pageBreaksOptionSelected(PageBreaksOption::Ninety);
    EXPECT_EQ(world.settingsLine(8), "Page Breaks=0");
}

TEST(Handlers, LaunchIsKeptOnlyWhenTheOpenerIsThere) {
    SessionWorld world;
    TempDir bin;
    // An empty file is enough, as the box depends on the opener being found in the chosen folder
    // and nothing here runs it.
    writeFile(bin / "xdg-open", "");
    world.session.startUp(world.listener);
    world.session.netscapePathChosen(bin.path());
    EXPECT_TRUE(world.session.held.browserBoxEnabled);
    // The browser box must be enabled first. With no opener in the folder the switch would not
    // stay on.
    world.session.launchClicked(true);
    EXPECT_EQ(world.settingsLine(13), "Launch=ON");

    // The check follows the save, so the switch it turns off reaches the file with the next save.
    world.session.netscapePathChosen("");
    // At this point the held switch is already OFF while the file still says ON.
    EXPECT_FALSE(world.session.held.browserBoxEnabled);
    EXPECT_EQ(world.session.held.switches.launch, "OFF");
    // Any handler that saves would do here; tiling itself is of no interest.
    world.session.tilingClicked(true);
    EXPECT_EQ(world.settingsLine(13), "Launch=OFF");
}

TEST(Handlers, CancelEntryGivesBackThePreviousPath) {
    SessionWorld world;
    world.writeSettings(savedValues());
    world.session.startUp(world.listener);
    // The window hands the dialog the field's path, and Cancel Entry gives it back.
    world.session.categoryPathChosen(Category::Buttons,
                                     world.session.held.categoryPaths[Category::Buttons]);
    // Choosing the same path again must not drop the colour stored with it.
    EXPECT_EQ(world.settingsLine(3), "Location of Buttons=[RED]/art/buttons");
}

// A series of path changes and whether Create is enabled after each.
struct CreateRuleCase {
    const char* name;
    // The field numbers are those choosePath takes, with 0 for the control folder. An empty path
    // is one that was trashed.
    std::vector<std::pair<int, std::string>> changes;  // field, chosen path
    // Read with the index of the change, so it needs one entry for each of them.
    std::vector<bool> enabledAfter;
};

void PrintTo(const CreateRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class CreateRules : public ::testing::TestWithParam<CreateRuleCase> {};

TEST_P(CreateRules, FollowTheFieldThatChanged) {
    SessionWorld world;
    world.session.startUp(world.listener);
    // Fatal, because the cases count on starting disabled: a change that leaves Create as it was
    // is expected to give false when it comes first.
    ASSERT_FALSE(world.session.held.createEnabled);
    const CreateRuleCase& c = GetParam();
    // Checked after each change and not just at the end, since the rules depend on what went
    // before and a wrong step in the middle could be hidden by the next one.
    for (size_t i = 0; i < c.changes.size(); ++i) {
        choosePath(world.session, c.changes[i].first, c.changes[i].second);
        EXPECT_EQ(world.session.held.createEnabled, c.enabledAfter[i]) << "after change " << i;
    }
}

// A Category path enables Create from a length somewhere above three characters: "/ab" does not.
// For the control path "/web" enables, "/ab" changes nothing (false stays false, later true stays
// true) and an empty path disables. In the last case that holds even though a Buttons path is
// still set, until the change to Bars makes the rule look at the Categories again.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, CreateRules,
    ::testing::Values(
        CreateRuleCase{"CategorySetThenTrashed", {{2, "/art/buttons"}, {2, ""}}, {true, false}},
        CreateRuleCase{"ShortCategoryPathsDoNotCount", {{1, "/ab"}, {5, "/a"}}, {false, false}},
        CreateRuleCase{"ControlPathEnablesAlone", {{0, "/web"}}, {true}},
        CreateRuleCase{"ThreeCharacterControlPathLeavesItAsItWas",
                       {{0, "/ab"}, {2, "/art/buttons"}, {0, "/ab"}},
                       {false, true, true}},
        CreateRuleCase{"TrashedControlPathDisablesUntilACategoryChanges",
                       {{2, "/art/buttons"}, {0, ""}, {3, "/art/bars"}},
                       {true, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LogoCase {
    const char* name;
    // The mouse button first, then the three modifier keys, in the order logoPressed and
    // framePressed take them.
    bool right, shift, control, alt;
    bool acts;
};

void PrintTo(const LogoCase& c, std::ostream* os) {
    *os << c.name;
}

class LogoToggle : public ::testing::TestWithParam<LogoCase> {};

// The saved settings start with the logo visible. A press on the logo hides it and one on the
// frame brings it back, so an accepted case makes the round trip, while a refused case stays at
// Logo=Y throughout. That is why the last two checks are the same for both.
TEST_P(LogoToggle, OnlyTheRightButtonWithShiftAloneActs) {
    SessionWorld world;
    world.writeSettings(savedValues());
    world.session.startUp(world.listener);
    const LogoCase& c = GetParam();

    // An empty optional means that the press was ignored and nothing was saved. A value is the
    // result of the save, which may itself be an error.
    EXPECT_EQ(world.session.logoPressed(c.right, c.shift, c.control, c.alt).has_value(), c.acts);
    EXPECT_EQ(world.session.held.logoVisible(), !c.acts);
    EXPECT_EQ(world.settingsLine(15), c.acts ? "Logo=N" : "Logo=Y");

    EXPECT_EQ(world.session.framePressed(c.right, c.shift, c.control, c.alt).has_value(), c.acts);
    EXPECT_TRUE(world.session.held.logoVisible());
    EXPECT_EQ(world.settingsLine(15), "Logo=Y");
}

// One accepted combination, then refused ones that each differ from it in a single button or key.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, LogoToggle,
    ::testing::Values(LogoCase{"RightShift", true, true, false, false, true},
                      LogoCase{"RightAlone", true, false, false, false, false},
                      LogoCase{"LeftShift", false, true, false, false, false},
                      LogoCase{"RightCtrlShift", true, true, true, false, false},
                      LogoCase{"RightAltShift", true, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Saved values are loaded first so that there is something to reset. Otherwise the kept lines
// could not be told from the defaults.
TEST(DefaultSettings, KeepsTheNetscapeLineAndTheLogoAndDisablesCreate) {
    SessionWorld world;
    world.writeSettings(savedValues());
    world.session.startUp(world.listener);
    // Drops the splash events of start-up, so that the first event checked below belongs to this
    // command.
    world.fake.desktop.events.clear();

    world.session.defaultSettings(world.listener);

    const std::vector<std::string> lines = world.settingsLines();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[9], "Netscape=/nowhere");
    EXPECT_EQ(lines[14], "Logo=Y");
    // The default for a Category is a colour without a path, so GRAY stands alone in its brackets.
    // With the paths gone there is nothing to create from, and Create must be off.
    EXPECT_EQ(lines[2], "Location of Buttons=[GRAY]");
    // All five boxes are ticked by default, one digit for each Category. This differs from a first
    // run, which leaves the line blank.
    EXPECT_EQ(lines[8], "Break Areas=12345");
    EXPECT_EQ(lines[11], "Auto Clean=ON");
    const settings::HeldValues& held = world.session.held;
    EXPECT_FALSE(held.createEnabled);
    EXPECT_TRUE(held.logoVisible());
    EXPECT_EQ(held.breakBoxes, (settings::PerCategory<bool>{true, true, true, true, true}));
    EXPECT_EQ(held.overrideBoxes, settings::PerCategory<bool>{});
    EXPECT_EQ(held.categoryColours[Category::Buttons], "GRAY");
    EXPECT_EQ(held.categoryPaths[Category::Buttons], "");
    EXPECT_EQ(held.displayOption, DisplayOption::A);
    EXPECT_EQ(held.pageBreaksOption, PageBreaksOption::All);
    EXPECT_EQ(world.fake.desktop.events.front(), "busy");

    // The next click rebuilds the Break Areas line from the ticked boxes.
    world.session.breakBoxClicked(Category::Bars, false);
    EXPECT_EQ(world.settingsLine(9), "Break Areas=1245");
}

// A history that lists two generated pages, as a run leaves it.
std::vector<std::string> leaveGeneratedPages(const SessionWorld& world) {
    // Call this after start-up and after any step that may write the history, because it replaces
    // that file. Both pages really exist, so a test can tell a deleted page from one that was
    // never there.
    const std::vector<std::string> pages = {world.start / "orlavin.htm",
                                            world.start / "buttons.htm"};
    std::string history;
    for (const std::string& page : pages) {
        writeFile(page, "<HTML>\r\n");
        // One path to a line, each ended by CRLF, the last one too.
        history += page + "\r\n";
    }
    writeFile(world.historyPath(), history);
    return pages;
}

TEST(ClearFiles, DeletesEveryListedFileAndLeavesAnEmptyHistory) {
    SessionWorld world;
    world.session.startUp(world.listener);
    const std::vector<std::string> pages = leaveGeneratedPages(world);
    // The full list of events is compared below, so those of start-up must go first.
    world.fake.desktop.events.clear();

    generation::IgnoringListener listener;
    world.session.clearFiles(listener);

    for (const std::string& page : pages) {
        EXPECT_FALSE(fileExists(page)) << page;
    }
    // The history is emptied, not removed: the file itself has to be there afterwards.
    EXPECT_TRUE(fileExists(world.historyPath()));
    EXPECT_EQ(readFile(world.historyPath()), "");
    // The order matters: the Clearing window opens before the busy pointer and closes after the
    // idle one, so the window covers the whole of the work.
    EXPECT_EQ(world.fake.desktop.events,
              (std::vector<std::string>{"show:Clearing", "busy", "idle", "close:Clearing"}));
}

// Asked to stop, a clean-up still goes to its end, so that the history lists
// what is left; but it says it was stopped, as a stopped Create does.
TEST(ClearFiles, AskedToStopItGoesToItsEndAndSaysItWasStopped) {
    SessionWorld world;
    world.session.startUp(world.listener);
    const std::vector<std::string> pages = leaveGeneratedPages(world);
    // Set before the command starts, so the request is already waiting when the first page comes
    // up for deletion.
    world.fake.stop.asked = true;

    RecordingListener listener;
    EXPECT_EQ(world.session.clearFiles(listener), generation::RunOutcome::Stopped);

    for (const std::string& page : pages) {
        EXPECT_FALSE(fileExists(page)) << page;
    }
    EXPECT_EQ(readFile(world.historyPath()), "");
    // Exactly one step: the two pages were deleted without trouble, and the stop is told once,
    // with the history as its path.
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].step, generation::Step::StopRun);
    EXPECT_EQ(listener.steps[0].path, world.historyPath());
}

// The parameter is the state of the Auto Clean box.
class Exit : public ::testing::TestWithParam<bool> {};

TEST_P(Exit, SavesAndCleansUpOnlyWithAutoClean) {
    const bool autoClean = GetParam();
    SessionWorld world;
    world.session.startUp(world.listener);
    world.session.autoCleanClicked(autoClean);
    // This choice saves nothing by itself, so finding Page Breaks=90 in the file later proves that
    // exit did a save of its own.
    world.session.pageBreaksOptionSelected(PageBreaksOption::Ninety);
    const std::vector<std::string> pages = leaveGeneratedPages(world);
    // The start sound has been played by now. Without this the exact comparison below would find
    // two sounds.
    world.fake.sound.played.clear();

    generation::IgnoringListener listener;
    world.session.exit(listener);

    EXPECT_EQ(world.fake.sound.played, std::vector<std::string>{world.windows / "vkfinish.wav"});
    EXPECT_EQ(world.settingsLine(8), "Page Breaks=90");
    for (const std::string& page : pages) {
        // The expectation turns with the parameter: with Auto Clean the pages must be gone,
        // without it they must all remain.
        EXPECT_EQ(fileExists(page), !autoClean) << page;
    }
    // Without Auto Clean the history has to keep its entries, or a later Clear Files would no
    // longer know which pages to delete.
    EXPECT_EQ(readFile(world.historyPath()).empty(), autoClean);
}

TEST(Commands, ASaveThatCannotWriteIsReportedNamingWhatBlocksIt) {
    // Each command takes a whole world, because start-up, default settings and exit all report
    // through that world's listener and save to its settings path.
    const std::vector<std::pair<const char*, std::function<void(SessionWorld&)>>> commands = {
        {"start-up", [](SessionWorld& w) { w.session.startUp(w.listener); }},
        {"default settings", [](SessionWorld& w) { w.session.defaultSettings(w.listener); }},
        {"exit", [](SessionWorld& w) { w.session.exit(w.listener); }},
    };
    // No new file can be made beside it: the folder blocks the save, however
    // writable the file is. A write that fails once the file is made: the file.
    for (const bool folderBlocks : {true, false}) {
        // Three commands under two kinds of failure, each in a fresh world, so that one command's
        // report cannot silence the next.
        for (const auto& [name, command] : commands) {
            SessionWorld world;
            // Default settings and exit run here without a start-up before them, so the paths have
            // to be set by hand.
            world.session.fixPaths();
            // A failing Replace stands for a folder that takes no new file, a failing Write for a
            // file that cannot be filled. The error code is the same in both, so the difference in
            // the report comes from the operation that failed.
            world.fake.files.failPath(folderBlocks ? FaultyFileSystem::Operation::Replace
                                                   : FaultyFileSystem::Operation::Write,
                                      world.settingsPath(), std::errc::read_only_file_system);
            command(world);
            // Fatal, since the next line takes the first step by reference.
            ASSERT_EQ(world.listener.steps.size(), 1u) << name;
            const generation::PassedOverStep& step = world.listener.steps[0];
            EXPECT_EQ(step.path, folderBlocks ? world.windows.path() : world.settingsPath())
                << name;
            // Both sides are booleans, so this checks two things: the hint about the folder is
            // present when the folder blocks and absent when the file does.
            EXPECT_EQ(step.reason.find("making a new file in this folder") != std::string::npos,
                      folderBlocks)
                << name << ": " << step.reason;
        }
    }
}

// While another run holds the history it saves its own settings: the
// window's change is refused, not reported saved and then put back; it is
// held and saved with the next change once the run has ended.
TEST(Commands, AChangeDuringAnotherRunIsNotSavedUntilTheRunHasEnded) {
    SessionWorld world;
    world.session.fixPaths();
    world.writeSettings(savedValues());
    world.session.restoreSettings(false);
    // Taken before the lock is held, to show later that the refused change did not touch a single
    // line.
    const std::vector<std::string> before = world.settingsLines();
    std::unique_ptr<platform::FileLock> run =
        generation::holdHistory(world.session.paths, world.fake.files, world.listener);
    // Fatal, because without the lock the change below would simply be saved and the refusal never
    // tested.
    ASSERT_TRUE(run);
    // The refusal comes back as the handler's error code, so the window can tell it from a disk
    // failure.
    EXPECT_EQ(world.session.tilingClicked(false), generation::RunError::SettingsInUse);
    EXPECT_EQ(world.settingsLines(), before);
    // Destroying the lock object releases the history, which is how the other run ends here.
    run.reset();
    // An error code that tests false means success.
    EXPECT_FALSE(world.session.autoCleanClicked(true));
    // Both values must arrive with the single save: Auto Clean from the change just made and
    // Tiling from the one refused earlier, which stayed in memory.
    for (const auto& [key, value] : SettingsValues{{Key::Tiling, "OFF"}, {Key::AutoClean, "ON"}}) {
        const int line = indexOf(key);
        // indexOf counts from 0 and settingsLine from 1, hence the added one. The expected text
        // comes from the same helper that formats a settings file, so the key's spelling is not
        // repeated here.
        EXPECT_EQ(world.settingsLine(line + 1), settingsFileLines({{key, value}})[line]);
    }
}

TEST(Commands, AFailingSaveIsToldWhenItFirstFailsThenOncePerCommand) {
    SessionWorld world;
    commands::Session& session = world.session;
    session.startUp(world.listener);
    // Start-up has to save without trouble, or the first failure would already have been told
    // before the counting starts.
    ASSERT_TRUE(world.listener.steps.empty());
    bool readOnly = true;
    // The predicate captures the flag by reference, so setting readOnly later turns the failure on
    // or off without another rule.
    world.fake.files.failWhen(
        FaultyFileSystem::Operation::Replace,
        [&](const std::string& path) { return readOnly && path == world.settingsPath(); },
        std::errc::read_only_file_system);
    // Counts only the steps about saving the settings. A Create may pass over other steps too, and
    // those must not affect the result.
    const auto saveSteps = [](const RecordingListener& listener) {
        return std::count_if(listener.steps.begin(), listener.steps.end(), [](const auto& step) {
            return step.step == generation::Step::SaveSettings;
        });
    };

    // Three changes fail in a row with no good save between them. The first is told and the other
    // two stay silent, so the count is 1 and not 3.
    RecordingListener changes;
    session.reportSave(changes, session.tilingClicked(true));
    session.reportSave(changes, session.autoCleanClicked(true));
    session.reportSave(changes, session.breakBoxClicked(Category::Bars, true));
    EXPECT_EQ(saveSteps(changes), 1);

    // Create, then the batch command's run: its own save and Create's, one command.
    for (const bool batch : {false, true}) {
        RecordingListener command;
        // Marks a new command, which allows the continuing failure to be told once more. Without
        // it the Create below would stay as silent as the second and third change above.
        session.beginCommand();
        if (batch) {
            // The batch run saves first and Create then saves again. Both fail, but they belong to
            // one command, so the second adds no step.
            session.reportSave(command, session.save());
        }
        session.create(command);
        EXPECT_EQ(saveSteps(command), 1) << batch;
    }

    // A save that works ends it; the next failure is told again.
    readOnly = false;
    // The first save succeeds and reports nothing, but it ends the run of failures. The second
    // fails with no new command begun and is told all the same, which makes 1.
    RecordingListener after;
    session.reportSave(after, session.tilingClicked(false));
    readOnly = true;
    session.reportSave(after, session.tilingClicked(true));
    EXPECT_EQ(saveSteps(after), 1);
}

TEST(Commands, TheLogoTogglesGiveTheirSavesResult) {
    SessionWorld world;
    world.session.fixPaths();
    world.fake.files.failPath(FaultyFileSystem::Operation::Replace, world.settingsPath(),
                              std::errc::read_only_file_system);
    // The two handlers have the same signature, so one loop over member pointers covers both. The
    // right button with Shift alone is the combination that acts.
    for (auto press : {&commands::Session::logoPressed, &commands::Session::framePressed}) {
        const std::optional<std::error_code> saved =
            (world.session.*press)(true, true, false, false);
        // Fatal, because reading an empty optional on the next line would be undefined behaviour.
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(*saved, std::errc::read_only_file_system);
    }
}

TEST(Options, AChoiceIsHeldAndSavedBesideTheSettings) {
    SessionWorld world;
    world.session.startUp(world.listener);
    const std::string optionsFile = world.windows / "options.ini";
    ASSERT_EQ(world.session.paths.optionsFile, optionsFile);
    // Written after start-up, so the session has not read it. The save must therefore take up the
    // file as it stands on disk, with its comment and its own line ending.
    writeFile(optionsFile, "# mine\npage style = classic\n");

    const settings::Options chosen{settings::ImageTypes{false, {"gif", "png", "svg"}},
                                   settings::PageStyle::Classic};
    EXPECT_FALSE(world.session.setOptions(chosen));

    EXPECT_EQ(world.session.options.options, chosen);
    // The origins are kept in an array indexed by option key, so the enumerator needs a cast to
    // serve as the index.
    const auto imageTypes = static_cast<std::size_t>(settings::OptionKey::ImageTypes);
    EXPECT_EQ(world.session.options.origin[imageTypes], settings::OptionOrigin::File);
    const std::string text = readFile(optionsFile);
    // What was already in the file stays at its beginning unchanged, the user's comment included,
    // and the new line is found after it.
    EXPECT_TRUE(text.starts_with("# mine\npage style = classic\n")) << text;
    EXPECT_NE(text.find("image types = gif png svg"), std::string::npos) << text;
    // The classic settings file is not touched by an option.
    EXPECT_EQ(world.settingsLine(1), "Location of Control HTML=");
}

TEST(Options, AFailedSaveIsReturnedAndTheChoiceStillHolds) {
    SessionWorld world;
    world.session.startUp(world.listener);
    world.fake.files.failPath(FaultyFileSystem::Operation::Replace, world.session.paths.optionsFile,
                              std::errc::read_only_file_system);

    const settings::Options chosen{settings::ImageTypes{false, {"webp"}},
                                   settings::PageStyle::Classic};
    // The error is handed back to the caller, but the choice is not undone: the session goes on
    // with the new image types.
    EXPECT_EQ(world.session.setOptions(chosen), std::errc::read_only_file_system);

    EXPECT_EQ(world.session.options.options, chosen);
    // The save fails at the replacing step, so no options file appears where there was none.
    EXPECT_FALSE(fileExists(world.session.paths.optionsFile));
    // Not from the file: the file does not hold it.
    const auto imageTypes = static_cast<std::size_t>(settings::OptionKey::ImageTypes);
    EXPECT_EQ(world.session.options.origin[imageTypes], settings::OptionOrigin::Default);
}

// Runs the Exit test once for each value of the box. The names are spelled out because the default
// ones would be only numbers.
INSTANTIATE_TEST_SUITE_P(MainWindow, Exit, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AutoClean" : "NoAutoClean"; });

}  // namespace
}  // namespace orlavin::testing
