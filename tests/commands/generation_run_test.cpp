// Create from end to end, on real folders, against pages written by hand.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "commands/generation_run.h"
#include "commands/session.h"
#include "generation/history_file.h"
#include "support/fakes.h"
#include "support/golden.h"
#include "support/session_over_fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using settings::Category;
using settings::PageBreaksOption;

class Run : public SessionOverFakes {
  protected:
    // A Category folder with images; returns its path.
    std::string folder(Category category, const std::string& name,
                       std::vector<std::string> images) {
        const std::string path = dir / name;
        makeDirectory(path);
        touchFiles(path, images);
        session.held.categoryPaths[category] = path;
        return path;
    }

    void expectNoListFiles() const {
        for (const std::string& name : directoryNames(dir / "start")) {
            EXPECT_EQ(name, "htmlwork") << "left behind in the start folder";
        }
    }

    Substitutions marks() const { return {{"ART", dir.path()}, {"START", dir / "start"}}; }
};

TEST_F(Run, NoActiveCategoryGivesHeadAndFooterOnly) {
    session.create(listener);
    expectMatchesGolden(dir / "web/orlavin.htm", "run/control_screen_empty.htm");
    EXPECT_EQ(history(), std::vector<std::string>{dir / "web/orlavin.htm"});
    EXPECT_TRUE(listener.steps.empty());
}

TEST_F(Run, AllFiveCategoriesInOrder) {
    folder(Category::Backgrounds, "backs", {"a.gif", "b.jpg", "notes.txt"});
    folder(Category::Buttons, "buttons", {"c.gif", "a.gif", "B.JPG"});
    std::vector<std::string> bars;
    for (int i = 0; i < 61; ++i) {
        bars.push_back("bar" + std::to_string(100 + i) + ".gif");
    }
    folder(Category::Bars, "bars", bars);
    folder(Category::ExtraBackgrounds, "extra", {"a.gif"});
    folder(Category::AssortedImages, "assorted", {"x.jpg"});
    session.held.categoryColours = {"", "GRAY", "", "", ""};
    session.held.breakAreasLine = "Break Areas=23";
    session.held.styleOverrideLine = "Style Override=5";
    session.held.pageBreaksOption = PageBreaksOption::Sixty;
    session.held.switches.tiling = "ON";

    session.create(listener);

    expectMatchesGolden(dir / "web/orlavin.htm", "run/control_screen_five.htm", marks());
    EXPECT_EQ(readFile(session.paths.historyFile), expectedFile("run/history_five.hst", marks()));
    expectMatchesGolden(dir / "buttons/button1.htm", "run/button1_gray_list.htm");
    expectMatchesGolden(dir / "start/htmlwork/temp1/a.htm", "pages/tile.htm",
                        {{"BACKGROUND", "file://" + dir / "backs/a.gif"}});
    expectNoListFiles();
    EXPECT_TRUE(listener.steps.empty())
        << generation::wordsOf(listener.steps[0].step).name << " " << listener.steps[0].path;
    EXPECT_EQ(listener.listed, history());
}

TEST_F(Run, SecondCreateDeletesWhatTheFirstWrote) {
    folder(Category::Buttons, "buttons", {"a.gif"});
    session.held.breakAreasLine = "Break Areas=2";
    session.held.pageBreaksOption = PageBreaksOption::Sixty;
    session.create(listener);
    ASSERT_TRUE(fileExists(dir / "buttons/button1.htm"));

    session.held.pageBreaksOption = PageBreaksOption::All;
    session.create(listener);
    EXPECT_FALSE(fileExists(dir / "buttons/button1.htm"));
    EXPECT_TRUE(fileExists(dir / "buttons/buttons.htm"));
    EXPECT_EQ(history(),
              (std::vector<std::string>{dir / "web/orlavin.htm", dir / "buttons/buttons.htm"}));
}

// Between two commands the user moved the folder away and put a new one of
// the same name in its place, holding a page of their own at a listed path:
// the next command neither deletes nor replaces it, nor writes into the folder
// that was moved, and says why.
TEST_F(Run, AFolderMovedAwayBetweenTwoCommandsKeepsItsFiles) {
    const std::string buttons = folder(Category::Buttons, "buttons", {"a.gif"});
    session.held.controlPath = buttons;  // the last page written, the first deleted
    session.create(listener);
    const std::vector<std::string> first = {"a.gif", "buttons.htm", "orlavin.htm"};
    ASSERT_EQ(directoryNames(buttons), first);
    const std::string firstPage = readFile(buttons + "/buttons.htm");

    ASSERT_EQ(::rename(buttons.c_str(), (dir / "moved").c_str()), 0);
    folder(Category::Buttons, "buttons", {"b.gif"});
    writeFile(buttons + "/orlavin.htm", "at the listed path");
    session.create(listener);
    EXPECT_EQ(directoryNames(dir / "moved"), first);
    EXPECT_EQ(readFile(dir / "moved/buttons.htm"), firstPage);
    EXPECT_EQ(directoryNames(buttons),
              (std::vector<std::string>{"b.gif", "buttons.htm", "orlavin.htm"}));
    EXPECT_EQ(readFile(buttons + "/orlavin.htm"), "at the listed path");
    ASSERT_FALSE(listener.steps.empty());
    EXPECT_EQ(listener.steps[0].step, generation::Step::LeaveChangedFile);
    EXPECT_EQ(listener.steps[0].path, buttons + "/orlavin.htm");
    EXPECT_EQ(listener.steps[0].reason, "changed since Orlavin wrote it; left as it is");

    ASSERT_EQ(::rename(buttons.c_str(), (dir / "moved again").c_str()), 0);
    folder(Category::Buttons, "buttons", {"buttons.htm"});
    writeFile(buttons + "/buttons.htm", "the user's page");
    listener.steps.clear();
    session.clearFiles(listener);
    EXPECT_EQ(directoryNames(dir / "moved again"),
              (std::vector<std::string>{"b.gif", "buttons.htm", "orlavin.htm"}));
    EXPECT_EQ(readFile(buttons + "/buttons.htm"), "the user's page");
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].step, generation::Step::LeaveChangedFile);
    EXPECT_EQ(readFile(session.paths.historyFile), "") << "dropped: the next clean-up asks no more";
}

TEST_F(Run, ClearFilesDeletesEverythingAndASecondClearNothing) {
    folder(Category::Backgrounds, "backs", {"a.gif"});
    session.held.switches.tiling = "ON";
    session.create(listener);
    ASSERT_EQ(history().size(), 3u);

    const std::vector<std::string> written = history();
    session.clearFiles(listener);
    EXPECT_EQ(listener.removed, written);
    EXPECT_EQ(directoryNames(dir / "backs"), std::vector<std::string>{"a.gif"});
    EXPECT_TRUE(directoryNames(dir / "web").empty());
    EXPECT_TRUE(directoryNames(dir / "start/htmlwork/temp1").empty());
    EXPECT_EQ(readFile(session.paths.historyFile), "");

    writeFile(dir / "backs/backs.htm", "the user's own page");
    session.clearFiles(listener);
    EXPECT_EQ(readFile(dir / "backs/backs.htm"), "the user's own page");
    EXPECT_EQ(listener.removed, written);
    EXPECT_TRUE(listener.steps.empty());
}

TEST_F(Run, AControlScreenThatCannotBeMadeIsReportedOnceWithWhatItTakes) {
    // A missing folder, and one that takes no new file.
    for (const bool missing : {true, false}) {
        RecordingListener seen;
        const std::string control = dir / (missing ? "gone" : "locked");
        if (!missing) {
            makeDirectory(control);
            fake.files.failPath(FaultyFileSystem::Operation::Create, control + "/orlavin.htm");
        }
        session.held.controlPath = control;
        folder(Category::Backgrounds, "backs", {"a.gif"});
        folder(Category::Buttons, "buttons", {"a.gif"});
        folder(Category::Bars, "bars", {"a.gif", "b.gif"});
        folder(Category::ExtraBackgrounds, "extra", {"a.gif"});
        folder(Category::AssortedImages, "assorted", {"a.gif"});
        session.create(seen);
        ASSERT_EQ(seen.steps.size(), 1u) << control;
        EXPECT_EQ(seen.steps[0].step, generation::Step::WriteControlScreen);
        // A missing folder is named as such, not as a file not found in it.
        EXPECT_EQ(seen.steps[0].path, missing ? control : control + "/orlavin.htm");
        EXPECT_EQ(seen.steps[0].reason,
                  (missing ? std::string("the control folder is missing")
                           : std::make_error_code(std::errc::permission_denied).message()) +
                      "; so no Category is linked from it");
        EXPECT_EQ(history().size(), 5u) << "every page is written and listed all the same";
    }
}

TEST_F(Run, TheHistoryResetNeverDeletesADirectory) {
    makeDirectory(dir / "keep");
    writeFile(session.paths.historyFile, dir / "keep" + "\r\n");
    session.create(listener);
    EXPECT_TRUE(fileExists(dir / "keep"));
    EXPECT_TRUE(listener.mentions(dir / "keep"));
}

TEST_F(Run, AMissingCategoryFolderIsPassedOverAndTheRestWritten) {
    session.held.categoryPaths[Category::Buttons] = dir / "gone";
    folder(Category::Bars, "bars", {"a.gif"});
    session.create(listener);
    EXPECT_FALSE(fileExists(dir / "gone"));
    EXPECT_TRUE(fileExists(dir / "bars/bars.htm"));
    EXPECT_EQ(history(),
              (std::vector<std::string>{dir / "web/orlavin.htm", dir / "bars/bars.htm"}));
    // One entry: the page that could not be made there only follows from it.
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].step, generation::Step::ListFolder);
    EXPECT_EQ(listener.steps[0].path, dir / "gone");
    expectNoListFiles();
}

TEST_F(Run, AMissingControlFolderEndsTheButtonsWriterAtItsLinks) {
    session.held.controlPath = dir / "nowhere";
    folder(Category::Backgrounds, "backs", {"a.gif"});
    folder(Category::Buttons, "buttons", {"a.gif"});
    session.create(listener);
    // The Buttons writer ends at the links, but lists the page it wrote before
    // it ends; the Backgrounds writer passes over the links and goes on.
    EXPECT_TRUE(fileExists(dir / "buttons/buttons.htm"));
    EXPECT_EQ(history(),
              (std::vector<std::string>{dir / "backs/backs.htm", dir / "buttons/buttons.htm"}));
    EXPECT_TRUE(listener.mentions(dir / "nowhere"));  // the missing folder itself
    expectNoListFiles();
}

TEST_F(Run, NoControlFolderChosenMeansNoControlPageAndEveryPageListed) {
    session.held.controlPath.clear();
    folder(Category::Backgrounds, "backs", {"a.gif"});
    folder(Category::Buttons, "buttons", {"a.gif"});
    session.create(listener);
    EXPECT_EQ(history(),
              (std::vector<std::string>{dir / "backs/backs.htm", dir / "buttons/buttons.htm"}));
    ASSERT_EQ(listener.steps.size(), 1u);  // said once, not for every link block
    EXPECT_EQ(listener.steps[0].reason, "no control folder chosen");
}

TEST_F(Run, BusyPicturesSoundAndPointerInOrder) {
    session.create(listener);
    EXPECT_EQ(fake.desktop.events,
              (std::vector<std::string>{"show:Clearing", "busy", "close:Clearing", "show:Creating",
                                        "beep", "idle", "close:Creating"}));
    EXPECT_EQ(fake.sound.played, std::vector<std::string>{dir / "config/htmlcomp.wav"});
}

TEST_F(Run, CreateSavesFirstAndTheBoxesShowWhatWasReadBack) {
    session.held.pageBreaksOption = PageBreaksOption::Ninety;
    session.held.switches.tiling = "on";
    session.held.switches.autoClean = "OFF";
    session.create(listener);
    EXPECT_EQ(readCrlfLines(session.paths.settingsFile)[7], "Page Breaks=90");
    EXPECT_TRUE(session.held.tilingBox());
    EXPECT_FALSE(session.held.cleanBox());
}

TEST_F(Run, APathWithALineBreakIsNeverListed) {
    // Listed, it would come back as two lines, the second naming another file.
    generation::HistoryFile history(fake.files, dir / "h.hst", listener, paths::PathStyle::Posix,
                                    fake.stop);
    EXPECT_TRUE(history.append(dir / "a.htm"));
    EXPECT_FALSE(history.append(dir / "odd\n" + dir / "a.htm"));
    EXPECT_EQ(readCrlfLines(dir / "h.hst"), std::vector<std::string>{dir / "a.htm"});
    EXPECT_TRUE(listener.mentions(dir / "odd\n" + dir / "a.htm"));
    EXPECT_EQ(listener.listed, std::vector<std::string>{dir / "a.htm"});
}

// Files of the user's that are named like what a run writes.
TEST_F(Run, NeverWritesThroughOrOverAUsersFile) {
    writeFile(dir / "notes.txt", "my notes");
    folder(Category::Backgrounds, "backs", {"sky.gif"});
    folder(Category::Buttons, "buttons", {"a.gif"});
    folder(Category::Bars, "bars", {"b.gif"});
    session.held.switches.tiling = "ON";
    const std::vector<std::pair<std::string, std::string>> users = {
        {dir / "buttons/buttons.htm", "my own buttons page"},
        {dir / "web/orlavin.htm", "my own index"},
        {dir / "start/htmldir.tmp", "kept"},
        {dir / "start/htmldir1.tmp", "kept"},
        {dir / "start/dir1.tmp", "kept"},
    };
    for (const auto& [path, text] : users) {
        writeFile(path, text);
    }
    ASSERT_EQ(::symlink((dir / "notes.txt").c_str(), (dir / "bars/bars.htm").c_str()), 0);
    makeDirectory(dir / "start/htmlwork/temp1");  // left by an earlier run
    ASSERT_EQ(
        ::symlink((dir / "notes.txt").c_str(), (dir / "start/htmlwork/temp1/sky.htm").c_str()), 0);

    session.create(listener);
    session.clearFiles(listener);  // and what the clean-up deletes

    for (const auto& [path, text] : users) {
        EXPECT_EQ(readFile(path), text) << path;
    }
    EXPECT_EQ(readFile(dir / "notes.txt"), "my notes");
    EXPECT_EQ(readFile(dir / "bars/bars.htm"), "my notes") << "the link is still there";
    EXPECT_EQ(readFile(dir / "start/htmlwork/temp1/sky.htm"), "my notes");
    for (const std::string& path : {dir / "buttons/buttons.htm", dir / "web/orlavin.htm",
                                    dir / "bars/bars.htm", dir / "start/htmlwork/temp1/sky.htm"}) {
        EXPECT_TRUE(listener.mentions(path)) << path << " was not reported";
    }
    const auto notOurs = std::find_if(listener.steps.begin(), listener.steps.end(),
                                      [&](const generation::PassedOverStep& step) {
                                          return step.path == dir / "buttons/buttons.htm";
                                      });
    ASSERT_NE(notOurs, listener.steps.end());
    EXPECT_EQ(notOurs->reason,
              "a file of this name is already there and was not made by Orlavin; "
              "remove or rename it, then Create again");
}

// The tile pages' folders in the start folder are made by the first run that
// writes tile pages: a run without them leaves no empty folders behind. One
// that cannot be made costs only the tile pages.
TEST_F(Run, TheTileFoldersAreMadeOnlyWhenTilePagesAreWritten) {
    folder(Category::Backgrounds, "backs", {"sky.gif"});
    session.create(listener);
    EXPECT_FALSE(fileExists(dir / "start/htmlwork")) << "tiling off: no tile pages";
    session.held.switches.tiling = "ON";
    session.create(listener);
    EXPECT_TRUE(listener.steps.empty());
    EXPECT_EQ(directoryNames(dir / "start/htmlwork"), std::vector<std::string>{"temp1"});
    EXPECT_EQ(directoryNames(dir / "start/htmlwork/temp1"), std::vector<std::string>{"sky.htm"});

    std::filesystem::remove_all(dir / "start/htmlwork");
    fake.files.failPath(FaultyFileSystem::Operation::MakeDirectory, dir / "start/htmlwork");
    session.create(listener);
    EXPECT_FALSE(fileExists(dir / "start/htmlwork"));
    EXPECT_TRUE(listener.mentions(dir / "start/htmlwork/temp1/sky.htm"));
    EXPECT_EQ(directoryNames(dir / "backs").size(), 2u) << "the Category's page is written";
}

// A run killed outright between making a tile page and listing it leaves the
// page unlisted. The next Create takes a file there that holds exactly the
// bytes it writes (nothing can be lost), and leaves anything else.
TEST_F(Run, AnUnlistedTilePageIsTakenOnlyWhenItHoldsExactlyThePage) {
    folder(Category::Backgrounds, "backs", {"sky.gif", "sea.gif", "sun.gif"});
    session.held.switches.tiling = "ON";
    session.create(listener);
    const std::string sky = dir / "start/htmlwork/temp1/sky.htm";
    const std::string sea = dir / "start/htmlwork/temp1/sea.htm";
    const std::string sun = dir / "start/htmlwork/temp1/sun.htm";
    const std::string skyPage = readFile(sky);
    const std::string seaPage = readFile(sea);
    std::filesystem::remove(historyPath());  // as a killed run leaves them: none listed
    std::filesystem::remove(dir / "state/orlavin.ids");
    const std::string oneByteOff = skyPage.substr(0, skyPage.size() - 1) + "X";
    writeFile(sky, oneByteOff);  // the user's
    writeFile(sun, "");          // the user's, empty
    listener.steps.clear();
    session.create(listener);
    EXPECT_EQ(readFile(sky), oneByteOff);
    EXPECT_EQ(readFile(sun), "");
    EXPECT_EQ(readFile(sea), seaPage);
    const std::vector<std::string> listed = history();
    EXPECT_NE(std::find(listed.begin(), listed.end(), sea), listed.end()) << "taken and listed";
    EXPECT_EQ(std::find(listed.begin(), listed.end(), sky), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), sun), listed.end());
    EXPECT_TRUE(listener.mentions(sky));
    EXPECT_TRUE(listener.mentions(sun));
    EXPECT_FALSE(listener.mentions(sea));
}

// A link named like a page, even one pointing nowhere, is never written
// through and never replaced: the program writes plain files only, so a link
// is not its own even where the history lists its path (the reset leaves it
// as not a plain file, and the page is then not made).
TEST_F(Run, ADanglingLinkNamedLikeAPageIsLeftListedOrNot) {
    folder(Category::Buttons, "buttons", {"a.gif"});
    folder(Category::Bars, "bars", {"b.gif"});
    const std::string unlisted = dir / "buttons/buttons.htm";
    const std::string listed = dir / "bars/bars.htm";
    ASSERT_EQ(::symlink((dir / "nowhere1.htm").c_str(), unlisted.c_str()), 0);
    ASSERT_EQ(::symlink((dir / "nowhere2.htm").c_str(), listed.c_str()), 0);
    writeFile(session.paths.historyFile, listed + "\r\n");

    session.create(listener);

    for (const std::string& link : {unlisted, listed}) {
        struct stat st {};
        ASSERT_EQ(::lstat(link.c_str(), &st), 0) << link;
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
    }
    EXPECT_FALSE(fileExists(dir / "nowhere1.htm"));
    EXPECT_FALSE(fileExists(dir / "nowhere2.htm"));
    for (const std::string& link : {unlisted, listed}) {
        const auto notOurs =
            std::find_if(listener.steps.begin(), listener.steps.end(), [&](const auto& step) {
                return step.path == link && step.reason.starts_with(
                                                "a file of this name is "
                                                "already there and was not "
                                                "made by Orlavin");
            });
        EXPECT_NE(notOurs, listener.steps.end()) << link << " was not reported as not ours";
    }
    EXPECT_EQ(history(), std::vector<std::string>{dir / "web/orlavin.htm"});
}

TEST_F(Run, RelativeFoldersAreTakenFromTheStartFolder) {
    makeDirectory(dir / "start/imgs");
    touchFiles(dir / "start/imgs", {"a.gif"});
    session.held.categoryPaths[Category::Buttons] = "imgs";
    session.held.controlPath = "site";
    makeDirectory(dir / "start/site");
    session.create(listener);
    EXPECT_EQ(history(), (std::vector<std::string>{dir / "start/site/orlavin.htm",
                                                   dir / "start/imgs/buttons.htm"}));
    EXPECT_NE(readFile(dir / "start/site/orlavin.htm")
                  .find("HREF=\"file://" + dir / "start/imgs/buttons.htm\""),
              std::string::npos);
    EXPECT_TRUE(listener.steps.empty());
}

// Without a path for the start folder no page could be listed by its whole
// path: Create does not start, and nothing is written, the settings included.
TEST_F(Run, WithoutAPathForTheStartFolderCreateDoesNotStart) {
    folder(Category::Buttons, "imgs", {"a.gif"});
    writeSettings(savedValues());
    const std::vector<std::string> saved = settingsLines();
    fake.files.startFolderHasNoPath = true;
    session.fixPaths();
    EXPECT_EQ(session.create(listener), generation::RunOutcome::NotStarted);
    EXPECT_EQ(settingsLines(), saved);
    EXPECT_FALSE(fileExists(historyPath()));
    EXPECT_EQ(directoryNames(dir / "imgs"), std::vector<std::string>{"a.gif"});
    EXPECT_TRUE(directoryNames(dir / "web").empty());
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].step, generation::Step::FindStartFolder);
}

// A damaged or hand-edited history must not take a user's file with it: only
// an absolute path to a plain .htm file is deleted. A folder with a few listed
// files has each looked at; one with many is listed once.
TEST_F(Run, TheResetDeletesOnlyPlainPagesAtAbsolutePaths) {
    for (int pagesBefore : {0, 20}) {
        SCOPED_TRACE(std::to_string(pagesBefore) + " pages listed before");
        const std::string here = dir / ("round" + std::to_string(pagesBefore));
        makeDirectory(here);
        std::vector<std::string> lines;
        for (int i = 0; i < pagesBefore; ++i) {
            lines.push_back(here + "/p" + std::to_string(i) + ".htm");
            writeFile(lines.back(), "a page of the last run");
        }
        std::vector<std::string> removed = lines;
        writeFile(here + "/old.htm", "a page of the last run");
        writeFile(here + "/notes.txt", "my notes");
        makeDirectory(here + "/folder.htm");
        ASSERT_EQ(::symlink((here + "/notes.txt").c_str(), (here + "/link.htm").c_str()), 0);
        const std::vector<std::string> leftAlone = {"imgs/buttons.htm", here + "/notes.txt",
                                                    here + "/folder.htm", here + "/link.htm"};
        lines.insert(lines.end(), leftAlone.begin(), leftAlone.end());
        lines.push_back(here + "/gone.htm");  // already gone: dropped without a word
        // a path cut by a line break: its first half names the user's notes
        lines.push_back(here + "/notes.txt\rbuttons.htm");
        lines.push_back(here + "/old.htm");
        lines.push_back(here + "/old.htm");  // listed twice: gone the second time
        std::string history;
        for (const std::string& line : lines) {
            history += line + "\r\n";
        }
        writeFile(session.paths.historyFile, history);
        fake.files.removed.clear();
        listener.steps.clear();

        session.clearFiles(listener);

        removed.push_back(here + "/old.htm");
        removed.push_back(session.paths.historyFile);
        removed.push_back(dir / "state/orlavin.ids");
        EXPECT_EQ(fake.files.removed, removed);
        EXPECT_EQ(readFile(here + "/notes.txt"), "my notes");
        EXPECT_TRUE(fileExists(here + "/link.htm"));
        EXPECT_TRUE(fileExists(here + "/folder.htm"));
        for (const std::string& line : leftAlone) {
            EXPECT_TRUE(listener.mentions(line)) << line;
        }
        EXPECT_FALSE(listener.mentions(here + "/gone.htm"));
        // and both halves of the cut path; the second old.htm is gone by then
        EXPECT_EQ(listener.steps.size(), leftAlone.size() + 2);
    }
}

// The history stays open for the run, but every line is on the file before the
// next page is made: a crash leaves no page unlisted.
TEST_F(Run, ACrashBetweenTwoPagesLeavesAHistoryOfEveryPageWritten) {
    std::vector<std::string> images;
    for (int i = 0; i < 12; ++i) {
        images.push_back("sky" + std::to_string(i) + ".gif");
    }
    folder(Category::Backgrounds, "backs", images);
    session.held.switches.tiling = "ON";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int created = 0;
        fake.files.failWhen(FaultyFileSystem::Operation::Create, [&](const std::string&) {
            if (++created == 8) {
                ::_exit(0);  // no destructor runs, no buffer is flushed
            }
            return false;
        });
        session.create(listener);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run did not crash";
    std::vector<std::string> made;
    for (const std::string& folder : {dir / "web", dir / "start/htmlwork/temp1"}) {
        for (const std::string& name : directoryNames(folder)) {
            made.push_back(folder + "/" + name);
        }
    }
    ASSERT_GE(made.size(), 3u) << "the crash came before any page";
    std::vector<std::string> listed = history();
    std::sort(listed.begin(), listed.end());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(listed, made);
}

// The system would cut a path at its NUL: the line must not name the file before it,
// also when the reset looks at files one by one (a history of many folders).
TEST_F(Run, AHistoryLineWithANulDeletesNothing) {
    writeFile(dir / "notes.txt", "my notes");
    std::string history;
    for (int i = 0; i < 20; ++i) {
        history += dir / ("folder" + std::to_string(i) + "/gone.htm") + "\r\n";
    }
    history += dir / "notes.txt" + std::string(1, '\0') + ".htm\r\n";
    writeFile(session.paths.historyFile, history);
    session.clearFiles(listener);
    EXPECT_EQ(readFile(dir / "notes.txt"), "my notes");
}

TEST_F(Run, WithoutAHistoryToListThemNoPageIsWritten) {
    folder(Category::Buttons, "buttons", {"a.gif"});
    fake.files.failPath(FaultyFileSystem::Operation::Create, session.paths.historyFile,
                        std::errc::read_only_file_system);
    session.create(listener);
    EXPECT_EQ(directoryNames(dir / "buttons"), std::vector<std::string>{"a.gif"});
    EXPECT_TRUE(directoryNames(dir / "web").empty());
    EXPECT_TRUE(listener.mentions(session.paths.historyFile));
}

TEST_F(Run, AFolderWithANulNamesNoFolder) {
    // The system would cut the path at the NUL: the index page would overwrite notes.txt.
    writeFile(dir / "notes.txt", "my notes");
    session.held.controlPath = dir / "notes.txt" + std::string(1, '\0');
    folder(Category::Buttons, "buttons", {"a.gif"});
    session.held.categoryPaths[Category::Bars] = dir / "buttons" + std::string("\0x", 2);
    session.create(listener);
    EXPECT_EQ(readFile(dir / "notes.txt"), "my notes");
    EXPECT_EQ(history(), std::vector<std::string>{dir / "buttons/buttons.htm"});
    EXPECT_FALSE(fileExists(dir / "buttons/bars.htm"));
    EXPECT_EQ(std::count_if(listener.steps.begin(), listener.steps.end(),
                            [](const generation::PassedOverStep& step) {
                                return step.reason.find("NUL") != std::string::npos;
                            }),
              2);
}

TEST_F(Run, ASaveThatCannotWriteStillCreatesWhatTheWindowShows) {
    folder(Category::Buttons, "old", {"a.gif"});
    session.save();  // the file names the old folder
    const std::string now = folder(Category::Buttons, "new", {"a.gif"});
    fake.files.failPath(FaultyFileSystem::Operation::Replace, session.paths.settingsFile);
    session.create(listener);
    EXPECT_TRUE(fileExists(now + "/buttons.htm"));
    EXPECT_FALSE(fileExists(dir / "old/buttons.htm"));
    // No new file could be made beside it: the folder blocks the save.
    EXPECT_TRUE(listener.mentions(session.paths.configDirectory));
}

class Launch : public Run {
  protected:
    Launch() {
        makeDirectory(dir / "bin");
        writeFile(dir / "bin/xdg-open", "");
        session.held.netscapeLine = "Netscape=" + dir / "bin";
        session.held.switches.launch = "ON";
        session.held.browserBox = true;
    }
};

TEST_F(Launch, StartsTheBrowserWithTheControlScreenAsOneArgument) {
    makeDirectory(dir / "my web");
    session.held.controlPath = dir / "my web";
    session.create(listener);
    ASSERT_EQ(fake.launcher.starts.size(), 1u);
    EXPECT_EQ(fake.launcher.starts[0].program, dir / "bin/xdg-open");
    EXPECT_EQ(fake.launcher.starts[0].arguments,
              std::vector<std::string>{dir / "my web/orlavin.htm"});
    EXPECT_EQ(fake.launcher.events, (std::vector<std::string>{"start", "front", "enter"}));
    EXPECT_EQ(fake.desktop.events.back(), "close:Browser");
}

TEST_F(Launch, OnlyWhenEveryConditionHolds) {
    struct Case {
        const char* label;
        bool browserPresent, ticked, mayLaunch;
        std::string netscapeLine;
        bool launched;
    };
    for (const Case& c : std::vector<Case>{
             {"all hold", true, true, true, "", true},
             {"browser gone at the save", false, true, true, "", false},
             {"box not ticked", true, false, true, "", false},
             {"batch without --launch", true, true, false, "", false},
             {"netscape folder of two characters", true, true, true, "Netscape=/b", false},
             {"no control page to open", true, true, true, "", false},
         }) {
        fake.launcher.starts.clear();
        if (c.browserPresent) {
            writeFile(dir / "bin/xdg-open", "");
        } else {
            std::remove((dir / "bin/xdg-open").c_str());
        }
        session.held.netscapeLine =
            c.netscapeLine.empty() ? "Netscape=" + dir / "bin" : c.netscapeLine;
        session.held.switches.launch = c.ticked ? "ON" : "OFF";
        session.held.controlPath =
            std::string(c.label) == "no control page to open" ? "" : dir / "web";
        session.create(listener, c.mayLaunch);
        EXPECT_EQ(fake.launcher.starts.size(), c.launched ? 1u : 0u) << c.label;
    }
}

TEST_F(Launch, ABrowserThatWillNotStartEndsTheLaunchQuietly) {
    fake.launcher.fail = true;
    session.create(listener);
    EXPECT_EQ(fake.launcher.events, std::vector<std::string>{"start"});
    EXPECT_TRUE(listener.mentions(dir / "bin/xdg-open"));
}

}  // namespace
}  // namespace orlavin::testing
