// Which files a run may replace and a clean-up may delete: the ones it listed
// itself, while they are still the files it wrote.

#include "generation/history_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "generation/owned_file.h"
#include "generation/run_errors.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using generation::HistoryFile;
using generation::Step;

// A page as a run writes it: created, listed at once, closed with its identity recorded.
void writePage(platform::FileSystem& files, HistoryFile& history, const std::string& path,
               std::string_view text = "<HTML>") {
    std::error_code ec;
    std::unique_ptr<platform::TextWriter> out =
        generation::createListedFile(files, history, path, ec);
    ASSERT_TRUE(out) << path << ": " << ec.message();
    out->writeLine(text);
    ASSERT_FALSE(generation::finishListedFile(history, *out));
}

class History : public ::testing::Test {
  protected:
    HistoryFile& history() { return history_; }
    std::string hst() const { return dir / "orlavin.hst"; }

    TempDir dir;
    FaultyFileSystem files;
    RecordingListener listener;
    FakeStopSignal stop;

  private:
    HistoryFile history_{files, dir / "orlavin.hst", listener, paths::PathStyle::Posix, stop};
};

TEST_F(History, OwnsWhatThisRunListedAndNothingElse) {
    history().reset();
    ASSERT_TRUE(history().append(dir / "a.htm"));
    EXPECT_TRUE(history().owns(dir / "a.htm"));
    EXPECT_FALSE(history().owns(dir / "b.htm"));
    ASSERT_TRUE(history().append(dir / "b.htm"));  // listed after the first question
    EXPECT_TRUE(history().owns(dir / "b.htm"));

    history().reset();  // a new run: the last one's files are gone, not its own
    EXPECT_FALSE(history().owns(dir / "a.htm"));
    history().close();
    EXPECT_TRUE(listener.steps.empty()) << "pages already gone are dropped without a word";
}

// A listed page that is no longer the file the run wrote is the user's now:
// replaced (a new file, or the folder replaced), or edited where it stands.
// It is left alone, reported once and dropped. A line without a record, as
// an older history has, is still taken by its path.
TEST_F(History, ALeftPageIsTheProgramsOnlyWhileItIsTheFileWritten) {
    makeDirectory(dir / "few");
    makeDirectory(dir / "many");  // listed in one go at the reset
    history().reset();
    const std::string replaced = dir / "few/replaced.htm";
    const std::string edited = dir / "few/edited.htm";
    const std::string kept = dir / "few/kept.htm";
    writePage(files, history(), replaced);
    writePage(files, history(), edited);
    writePage(files, history(), kept);
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) {
        many.push_back(dir / ("many/p" + std::to_string(i) + ".htm"));
        writePage(files, history(), many.back());
    }
    // and a page whose record was lost: listed by path alone
    writeFile(dir / "few/unrecorded.htm", "<HTML>");
    ASSERT_TRUE(history().append(dir / "few/unrecorded.htm"));
    history().close();

    // In its place, not over it: a new file at the listed path.
    writeFile(replaced + ".new", "the user's page");
    ASSERT_EQ(::rename((replaced + ".new").c_str(), replaced.c_str()), 0);
    writeFile(many[3] + ".new", "the user's page");
    ASSERT_EQ(::rename((many[3] + ".new").c_str(), many[3].c_str()), 0);
    for (const std::string& page : {edited, many[10]}) {  // edited where it stands: another size
        std::FILE* f = std::fopen(page.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        std::fputs("my addition", f);
        std::fclose(f);
    }

    history().reset();
    EXPECT_EQ(readFile(replaced), "the user's page");
    EXPECT_EQ(readFile(many[3]), "the user's page");
    EXPECT_EQ(readFile(edited), "<HTML>\r\nmy addition");
    EXPECT_EQ(readFile(many[10]), "<HTML>\r\nmy addition");
    EXPECT_FALSE(fileExists(kept));
    EXPECT_FALSE(fileExists(dir / "few/unrecorded.htm"));
    EXPECT_EQ(directoryNames(dir / "many"), (std::vector<std::string>{"p10.htm", "p3.htm"}));
    ASSERT_EQ(listener.steps.size(), 4u);
    for (const std::string& path : {replaced, edited, many[3], many[10]}) {
        EXPECT_TRUE(listener.mentions(path)) << path;
    }
    for (const generation::PassedOverStep& step : listener.steps) {
        EXPECT_EQ(step.step, Step::LeaveChangedFile);
        EXPECT_EQ(step.reason, "changed since Orlavin wrote it; left as it is");
    }
    EXPECT_EQ(readFile(hst()), "") << "dropped: reported once";
    EXPECT_FALSE(history().owns(replaced)) << "a run never replaces it";
}

// A run killed after it appended to a file it wrote earlier (the control
// screen): whatever of its records reached the disk, the file is still the
// run's own, deleted by the next reset without a word.
TEST_F(History, AFileAppendedToBeforeAKillIsStillTheRunsOwn) {
    const std::string screen = dir / "orlavin.htm";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HistoryFile run(files, hst(), listener, paths::PathStyle::Posix, stop);
        run.reset();
        std::error_code ec;
        std::unique_ptr<platform::TextWriter> out =
            generation::createListedFile(files, run, screen, ec);
        if (!out) {
            ::_exit(2);
        }
        out->writeLine("<HTML>");
        (void)out->close();
        run.recordIdentity(screen, out->identity(), true);
        (void)run.owns(dir / "other.htm");  // reads the records back: they reach the disk
        out = files.appendText(screen, ec, platform::WhenMissing::Fail);
        if (!out) {
            ::_exit(2);
        }
        out->writeLine("<A HREF=\"x.htm\">links</A>");
        (void)out->close();
        run.recordIdentity(screen, out->identity(), true);
        ::_exit(0);  // killed: no close, no buffer written out
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fileExists(screen));

    history().reset();
    EXPECT_FALSE(fileExists(screen));
    EXPECT_TRUE(listener.steps.empty()) << listener.steps[0].reason;
}

// Many pages of one folder (the tile pages) are recorded from one listing of
// the folder after they are all written, not looked at one by one: each is
// still told from a file put in its place, and a folder replaced before the
// listing gives none of its files to the run.
TEST_F(History, ManyPagesOfAFolderAreRecordedFromOneListing) {
    const auto writeMany = [&](const std::string& folder) {
        std::vector<std::string> pages;
        for (int i = 0; i < 5; ++i) {
            pages.push_back(folder + "/t" + std::to_string(i) + ".htm");
            std::error_code ec;
            std::unique_ptr<platform::TextWriter> out =
                generation::createListedFile(files, history(), pages.back(), ec);
            EXPECT_TRUE(out) << ec.message();
            out->writeLine("<HTML>");
            EXPECT_FALSE(generation::finishOneOfMany(history(), *out));
        }
        return pages;
    };
    makeDirectory(dir / "tiles");
    history().reset();
    const std::vector<std::string> pages = writeMany(dir / "tiles");
    history().close();  // lists the folder: a record for each
    files.releaseFolder();
    EXPECT_EQ(readCrlfLines(dir / "orlavin.ids").size(), pages.size());

    writeFile(pages[1] + ".new", "the user's page");
    ASSERT_EQ(::rename((pages[1] + ".new").c_str(), pages[1].c_str()), 0);
    writeFile(pages[2], "<HTML>\r\nmine");  // edited where it stands
    history().reset();
    EXPECT_EQ(directoryNames(dir / "tiles"), (std::vector<std::string>{"t1.htm", "t2.htm"}));
    ASSERT_EQ(listener.steps.size(), 2u);
    EXPECT_EQ(listener.steps[0].step, Step::LeaveChangedFile);

    // The folder moved away during the run, and one of the user's put in its place.
    makeDirectory(dir / "tiles2");
    const std::vector<std::string> second = writeMany(dir / "tiles2");
    std::filesystem::rename(dir / "tiles2", dir / "moved");
    makeDirectory(dir / "tiles2");
    for (const std::string& page : second) {
        writeFile(page, "my page!");  // as long as the run's: only what it is tells
    }
    history().close();
    files.releaseFolder();  // as each command does at its end
    listener.steps.clear();
    history().reset();
    for (const std::string& page : second) {
        EXPECT_EQ(readFile(page), "my page!") << page;
    }
    EXPECT_EQ(listener.steps.size(), second.size());
}

// A page that could not be deleted stays listed with its record, so the
// next clean-up tries again; one already gone is dropped without a word.
TEST_F(History, APageThatCouldNotBeDeletedStaysListed) {
    history().reset();
    const std::string stuck = dir / "stuck.htm";
    writePage(files, history(), stuck);
    writePage(files, history(), dir / "gone.htm");
    history().close();
    std::filesystem::remove(dir / "gone.htm");
    files.failPath(FaultyFileSystem::Operation::Remove, stuck, std::errc::read_only_file_system);

    history().reset();
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].step, Step::DeleteGeneratedFile);
    EXPECT_EQ(listener.steps[0].path, stuck);
    EXPECT_EQ(readFile(hst()), stuck + "\r\n");
    EXPECT_TRUE(history().owns(stuck)) << "still the file written: the run may replace it";
    history().close();

    // Still listed with its record: changed meanwhile, it is left alone.
    writeFile(stuck, "the user's page now");
    files.clearFailures();
    listener.steps.clear();
    history().reset();
    EXPECT_EQ(readFile(stuck), "the user's page now");
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].step, Step::LeaveChangedFile);
}

// A folder swapped for the user's own between the look at its pages and their
// deletion: the pages go from the folder they were found in, the user's pages
// of the same names stay (those looked at after the swap are told as changed).
// Both ways: a few pages looked at one by one, and many told by a listing and
// deleted in groups by two threads, the last group once the next folder's page
// was looked at.
TEST_F(History, AFolderSwappedDuringTheResetCostsNoUsersPage) {
    for (const int count : {3, 200}) {
        SCOPED_TRACE(count);
        const std::string folder = dir / ("temp" + std::to_string(count));
        const std::string mine = folder + ".mine";
        makeDirectory(folder);
        makeDirectory(mine);
        history().reset();
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back("p" + std::to_string(i + 100) + ".htm");
            writePage(files, history(), folder + "/" + names.back());
            writeFile(mine + "/" + names.back(), "my page!");
        }
        makeDirectory(folder + ".next");  // the reset has moved on when the last group goes
        writePage(files, history(), folder + ".next/after.htm");
        history().close();
        files.releaseFolder();
        files.beforeRemoving = [&](size_t group) {
            if ((group > 1 || count == 3) && !std::filesystem::exists(folder + ".old")) {
                std::filesystem::rename(folder, folder + ".old");
                std::filesystem::rename(mine, folder);
            }
        };
        listener.steps.clear();
        history().reset();
        files.beforeRemoving = nullptr;
        for (const std::string& name : names) {
            EXPECT_EQ(readFile(folder + "/" + name), "my page!") << name;
        }
        EXPECT_FALSE(std::filesystem::exists(folder + ".old/" + names.back()));
        for (const generation::PassedOverStep& step : listener.steps) {
            EXPECT_EQ(step.step, Step::LeaveChangedFile) << step.path;
        }
        history().close();
    }
}

// Pages told by their folder's listing are deleted in groups, split between
// two threads: what could not be deleted is still told, and listed again, in
// the history's order, with what was found in the way between them and a torn
// last line after them.
TEST_F(History, WhatAGroupCouldNotDeleteIsToldInTheHistorysOrder) {
    makeDirectory(dir / "many");
    history().reset();
    std::vector<std::string> pages;
    for (int i = 0; i < 200; ++i) {
        pages.push_back(dir / ("many/p" + std::to_string(i + 100) + ".htm"));
        writePage(files, history(), pages.back());
    }
    history().close();
    for (const size_t stuck : {20, 100, 150}) {
        files.failPath(FaultyFileSystem::Operation::Remove, pages[stuck],
                       std::errc::read_only_file_system);
    }
    std::filesystem::remove(pages[60]);
    makeDirectory(pages[60]);  // no plain file: left, and not listed again
    std::string history = readFile(hst());
    history += pages[30] + "\r\n" + dir / "many/torn";  // a page listed twice; a line cut short
    writeFile(hst(), history);

    this->history().reset();
    const std::vector<std::pair<Step, std::string>> told = {{Step::DeleteGeneratedFile, pages[20]},
                                                            {Step::DeleteGeneratedFile, pages[60]},
                                                            {Step::DeleteGeneratedFile, pages[100]},
                                                            {Step::DeleteGeneratedFile, pages[150]},
                                                            {Step::ReadHistory, dir / "many/torn"}};
    ASSERT_EQ(listener.steps.size(), told.size());
    for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(listener.steps[i].step, told[i].first) << i;
        EXPECT_EQ(listener.steps[i].path, told[i].second) << i;
    }
    EXPECT_EQ(readFile(hst()), pages[20] + "\r\n" + pages[100] + "\r\n" + pages[150] + "\r\n");
    for (const size_t stuck : {20, 100, 150}) {
        EXPECT_TRUE(this->history().owns(pages[stuck])) << "kept with its record";
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const bool left = i == 20 || i == 60 || i == 100 || i == 150;
        EXPECT_EQ(std::filesystem::exists(pages[i]), left) << pages[i];
    }
}

// What a killed run or a full disk leaves: a last line cut short. No path
// of it is trusted, in the history or among the records.
TEST_F(History, ALineCutShortIsNotTaken) {
    writeFile(dir / "page.htm", "a page");
    writeFile(dir / "page.htm.htm", "a page of a longer name");
    writeFile(hst(), dir / "page.htm.htm" + "\r\n" + dir / "page.htm");  // no line end
    // A record cut within its path would name another file: it is no record.
    writeFile(dir / "orlavin.ids",
              "1 2 3 4 " + std::to_string((dir / "page.htm.htm").size()) + " " + dir / "page.htm");
    history().reset();
    EXPECT_TRUE(fileExists(dir / "page.htm"));
    EXPECT_FALSE(fileExists(dir / "page.htm.htm")) << "no record: taken by its path";
    ASSERT_EQ(listener.steps.size(), 2u);
    EXPECT_EQ(listener.steps[0].path, dir / "orlavin.ids");
    EXPECT_EQ(listener.steps[1].step, Step::ReadHistory);
    EXPECT_EQ(listener.steps[1].reason, std::error_code(generation::RunError::TornLine).message());
}

// Identity records that cannot be had are told once, not passed over in
// silence: the listed files are then taken by their paths alone.
TEST_F(History, ADamagedIdentityFileIsToldOnce) {
    const std::string ids = dir / "orlavin.ids";
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(ids.c_str(), 0644), 0); }},
        {"link", [&] { ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), ids.c_str()), 0); }},
        {"garbage", [&] { writeFile(ids, "garbage\r\nmore garbage\r\n"); }},
        {"torn record", [&] { writeFile(ids, "1 2 3"); }},
    };
    writeFile(dir / "elsewhere", "1 2 3 4 5 /x.htm\r\n");
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        std::filesystem::remove(ids);
        damage();
        std::vector<std::string> pages;
        for (int i = 0; i < 3; ++i) {
            pages.push_back(dir / ("p" + std::to_string(i) + ".htm"));
            writeFile(pages.back(), "a page");
        }
        writeFile(hst(), pages[0] + "\r\n" + pages[1] + "\r\n" + pages[2] + "\r\n");
        listener.steps.clear();
        history().reset();
        ASSERT_EQ(listener.steps.size(), 1u);
        EXPECT_EQ(listener.steps[0].path, ids);
        EXPECT_EQ(listener.steps[0].reason,
                  std::error_code(generation::RunError::IdentityFileDamaged).message());
        for (const std::string& page : pages) {
            EXPECT_FALSE(fileExists(page)) << page << ": taken by its path";
        }
        history().close();
    }
}

// A history that is no plain file is not read: nothing hangs, nothing grows
// without end; a new plain history takes its place. A line of megabytes is
// one more line.
TEST_F(History, AHistoryThatIsNoPlainFileIsNotRead) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Case> cases = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link to /dev/zero",
         [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
        {"link to a history",
         [this](const std::string& p) {
             writeFile(dir / "elsewhere.hst", dir / "victim.htm" + "\r\n");
             ASSERT_EQ(::symlink((dir / "elsewhere.hst").c_str(), p.c_str()), 0);
         }},
        {"folder", [](const std::string& p) { makeDirectory(p); }},
    };
    writeFile(dir / "victim.htm", "kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(hst());
        c.make(hst());
        listener.steps.clear();
        history().reset();
        history().close();
        EXPECT_EQ(readFile(dir / "victim.htm"), "kept");
        ASSERT_FALSE(listener.steps.empty());
        EXPECT_EQ(listener.steps[0].step, Step::ReadHistory);
        if (std::string(c.name) != "folder") {
            EXPECT_EQ(listener.steps[0].reason,
                      std::error_code(generation::RunError::HistoryNotAPlainFile).message());
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(hst())));
        }
    }

    std::filesystem::remove_all(hst());
    writeFile(dir / "after.htm", "a page");
    writeFile(hst(), "/" + std::string(3 << 20, 'x') + "\r\n" + dir / "after.htm" + "\r\n");
    listener.steps.clear();
    history().reset();
    EXPECT_FALSE(fileExists(dir / "after.htm"));
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].reason, std::error_code(generation::RunError::NotAPage).message());
}

// Asked to stop, the run creates no more files: the one at hand was the last.
TEST_F(History, NoFileIsCreatedOnceTheRunIsAskedToStop) {
    history().reset();
    writePage(files, history(), dir / "first.htm");
    stop.asked = true;
    EXPECT_FALSE(history().mayCreate());
    std::error_code ec;
    EXPECT_FALSE(generation::createListedFile(files, history(), dir / "second.htm", ec));
    EXPECT_EQ(ec, generation::RunError::RunStopped);
    EXPECT_FALSE(fileExists(dir / "second.htm"));
    history().close();
    EXPECT_EQ(readCrlfLines(hst()), std::vector<std::string>{dir / "first.htm"});
}

// A full disk: the history takes no more lines. The file just created is
// removed again, and no later file is made: a run that cannot list must not write.
TEST_F(History, AFileTheHistoryCannotTakeIsRemovedAndNothingMoreIsMade) {
    history().reset();
    writePage(files, history(), dir / "first.htm");
    history().close();  // the next line opens the history again: it fails there
    files.failPath(FaultyFileSystem::Operation::Append, hst(), std::errc::no_space_on_device);
    std::error_code ec;
    EXPECT_FALSE(generation::createListedFile(files, history(), dir / "second.htm", ec));
    EXPECT_EQ(ec, generation::RunError::NotListed);
    EXPECT_FALSE(fileExists(dir / "second.htm"));
    EXPECT_FALSE(generation::createListedFile(files, history(), dir / "third.htm", ec));
    EXPECT_FALSE(fileExists(dir / "third.htm"));
    EXPECT_FALSE(history().mayCreate());
    ASSERT_EQ(listener.steps.size(), 1u) << "the full history is told once";
    EXPECT_EQ(listener.steps[0].step, Step::AddToHistory);
    EXPECT_EQ(readCrlfLines(hst()), std::vector<std::string>{dir / "first.htm"});
}

}  // namespace
}  // namespace orlavin::testing
