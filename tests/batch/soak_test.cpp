// Create and clear again and again over a tree of the user's files, with the
// settings changed between rounds. After every round every file of the user's
// is byte for byte what it was; after every clear nothing the run made is left.
// Some rounds stop the Create midway with a signal; in others the user moves a
// Category's folder away and puts a new one in its place, holding pages of
// their own at the listed paths, which no command touches: after the Create,
// while it runs, or while the Clear deletes. In others orlavin.lock is removed
// while a Create holds it and a second command started: it never works beside
// the first. ORLAVIN_SOAK_ROUNDS sets the number of rounds; 100 unless set.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "batch/batch_folders.h"
#include "batch/batch_process.h"
#include "batch/user_tree.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

namespace fs = std::filesystem;

int rounds() {
    const char* value = std::getenv("ORLAVIN_SOAK_ROUNDS");
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : 100;
}

// The settings of one round: every switch the run has, turned by the round number.
std::string settingsOf(int round, const TempDir& dir) {
    const auto pick = [&](int period, std::initializer_list<const char*> values) {
        return std::string(*(values.begin() + (round / period) % values.size()));
    };
    const std::string control = pick(1, {"web1", "web2", "art/buttons"});
    return settingsText({{Key::ControlDirectory, dir / control},
                         {Key::Backgrounds, "[BLUE]" + dir / "art/backs"},
                         {Key::Buttons, "[RED]" + dir / "art/buttons"},
                         {Key::Bars, dir / "art/bars"},
                         {Key::ExtraBackgrounds, "[GRAY]" + dir / "art/extra"},
                         {Key::AssortedImages, "[GREEN]" + dir / "art/assorted"},
                         {Key::DisplayStyle, pick(2, {"A", "B"})},
                         {Key::PageBreaks, pick(3, {"0", "60", "90"})},
                         {Key::BreakAreas, pick(4, {"12345", "23", "14"})},
                         {Key::Tiling, pick(5, {"ON", "OFF"})},
                         {Key::StyleOverride, pick(7, {"", "235", "5"})},
                         {Key::Logo, "Y"}});
}

// Whether the run has ended (it is left to be waited for).
bool hasEnded(int pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// Waits until the history lists `lines` files or the run has ended.
void waitForLines(const std::string& history, int pid, size_t lines) {
    for (;;) {
        // The run may remove and make the history between two looks: no failure then.
        std::ifstream in(history, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines ||
            hasEnded(pid)) {
            return;
        }
        std::this_thread::yield();
    }
}

// Waits until the clean-up has deleted `path` or has ended.
void waitUntilGone(const std::string& path, int pid) {
    std::error_code ec;
    while (fs::exists(fs::symlink_status(path, ec)) && !hasEnded(pid)) {
        std::this_thread::yield();
    }
}

// Waits at most `limit` for the run to end; whether it has.
bool endsWithin(int pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!hasEnded(pid)) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Whether a lock is held on the file or folder at `path`, as Linux lists the
// locks, without taking one: taking it, even for a moment, would turn a run
// away.
bool lockedNow(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return false;
    }
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::ifstream locks("/proc/locks");
    EXPECT_TRUE(locks.is_open()) << "the system lists no locks";
    for (std::string word; locks >> word;) {
        if (word == id) {
            return true;
        }
    }
    return false;
}

// The history's lines; none when a stopped run left no history.
std::vector<std::string> historyLines(const std::string& history) {
    return fs::exists(history) ? readCrlfLines(history) : std::vector<std::string>{};
}

std::string bytesOf(const std::string& path) {
    return fs::exists(path) ? readFile(path) : "";
}

// What a round does beside its Create (and the Clear after it).
enum class Kind {
    Plain,
    StoppedMidway,  // the Create stopped with a signal
    ReplacedAfter,  // the Extra Backgrounds folder replaced after the Create
    ReplacedDuringCreate,
    ReplacedDuringClear,
    LockRemoved,  // orlavin.lock removed while a Create holds it, then a second command
};

// Odd rounds stop the Create or replace the folder after it, as they always
// did. The even rounds take the other kinds in an order of sixteen rounds in
// which each meets both display styles (the style turns every second round).
Kind kindOf(int round) {
    if (round % 2 == 1) {
        return round % 4 == 1 ? Kind::StoppedMidway : Kind::ReplacedAfter;
    }
    constexpr Kind kEven[] = {Kind::Plain,
                              Kind::ReplacedDuringCreate,
                              Kind::LockRemoved,
                              Kind::ReplacedDuringClear,
                              Kind::ReplacedDuringCreate,
                              Kind::Plain,
                              Kind::ReplacedDuringClear,
                              Kind::LockRemoved};
    return kEven[(round / 2) % 8];
}

TEST(Soak, CreateAndClearNeverTouchAUsersFile) {
    const BatchFolders folders({"config/orlavin", "web1", "web2", "out", "out2", "art/backs/sub",
                                "art/buttons", "art/bars", "art/extra", "art/assorted"});
    const TempDir& dir = folders.dir;
    for (const char* folder : {"backs", "buttons", "bars", "extra", "assorted"}) {
        std::vector<std::string> images;
        for (int i = 0; i < 70; ++i) {
            images.push_back(std::string(folder) + std::to_string(i) + (i % 2 ? ".gif" : ".JPG"));
        }
        touchFiles(dir / "art/" + folder, images);
    }
    writeFile(dir / "art/buttons/notes.txt", "my notes");
    writeFile(dir / "art/buttons/buttons.htm", "my own buttons page");
    writeFile(dir / "art/backs/sub/deep.gif", "GIF89a");
    writeFile(dir / "web1/orlavin.htm", "my own index");
    fs::create_symlink("../buttons/notes.txt", dir / "art/bars/bars1.htm");
    fs::create_symlink("../../art/buttons/notes.txt", dir / "work/htmldir.tmp");

    const BatchEnvironment env = folders.environment(dir / "out");
    const BatchEnvironment secondEnv = folders.environment(dir / "out2");
    // The program's folders, and the one the user moved away: the run cannot
    // reach what is left there, so it is the user's to remove.
    const std::string away = dir / "away";
    const std::vector<std::string> leftOut = {dir / "config", dir / "state", dir / "out",
                                              dir / "out2", away};
    const Tree before = snapshot(dir.path(), leftOut);
    const std::string history = dir / "state/orlavin/orlavin.hst";
    const std::string lock = dir / "state/orlavin/orlavin.lock";
    const std::string extra = dir / "art/extra";
    const std::string newFolder = dir / "new";
    constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

    // A folder with the user's images of Extra Backgrounds and a page of the
    // user's at each of `pages` (paths in Extra Backgrounds), made beside it
    // to be put in its place; the pages by their paths in that place.
    const auto prepareFolder = [&](const std::vector<std::string>& pages) {
        makeDirectory(newFolder);
        for (const auto& [path, what] : before) {
            if (path.rfind(extra + "/", 0) == 0) {
                writeFile(newFolder + path.substr(extra.size()),
                          what.substr(std::string_view("file: ").size()));
            }
        }
        Tree mine;
        for (const std::string& path : pages) {
            if (path.rfind(extra + "/", 0) == 0) {
                writeFile(newFolder + path.substr(extra.size()), "a page of mine");
                mine[path] = "file: a page of mine";
            }
        }
        return mine;
    };
    // The two renames of the user: the folder away, the new one in its place.
    const auto replaceFolder = [&] {
        std::error_code ec;
        fs::rename(extra, away, ec);
        EXPECT_FALSE(ec) << ec.message();
        fs::rename(newFolder, extra, ec);
        EXPECT_FALSE(ec) << ec.message();
    };
    // Every page of the user's is still there; then the user removes them and
    // what is left in the folder moved away.
    const auto userCleansUp = [&](const Tree& mine) {
        for (const auto& [path, what] : mine) {
            EXPECT_EQ("file: " + bytesOf(path), what) << path;
            fs::remove(path);
        }
        fs::remove_all(away);
    };
    const auto atListedPaths = [](const Tree& mine, const std::vector<std::string>& listed) {
        return static_cast<size_t>(
            std::count_if(listed.begin(), listed.end(),
                          [&](const std::string& path) { return mine.count(path) != 0; }));
    };

    int stops = 0;
    int replacedAfter = 0;
    int replacedDuringCreate = 0;
    int replacedDuringClear = 0;
    int metInTheirWay = 0;  // runs that met a page of the user's in the new folder
    int locksRemoved = 0;
    int refused = 0;
    int waited = 0;
    size_t keptPages = 0;
    size_t keptAtListedPaths = 0;
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        writeFile(dir / "config/orlavin/orlavin.ini", settingsOf(round, dir));
        const Kind kind = kindOf(round);
        bool cleared = false;
        if (kind == Kind::StoppedMidway) {
            const BatchProcess run = startBatchProcess(env, {"create"});
            waitForLines(history, run.pid, 1 + static_cast<size_t>(round * 37) % 150);
            const int signal = kStopSignals[static_cast<size_t>(round / 4) % 3];
            ::kill(run.pid, signal);
            // Before its run or after it the signal ends the command as usual:
            // it writes nothing then.
            const int ended = finishBatchProcess(run).signal;
            EXPECT_TRUE(ended == 0 || ended == signal) << ended;
            ++stops;
            // A run stopped while it resets may leave no history at all; then
            // no generated file may be left either.
            expectKeptAndListed(before, snapshot(dir.path(), leftOut), historyLines(history));
        } else if (kind == Kind::ReplacedDuringCreate) {
            // The pages the run makes there: the one page, or a series of at
            // most two for 70 images. Those it has not yet made when the folder
            // is replaced it must leave to the user.
            const Tree mine =
                prepareFolder({extra + "/extra.htm", extra + "/extra1.htm", extra + "/extra2.htm"});
            const BatchProcess run = startBatchProcess(env, {"create"});
            waitForLines(history, run.pid, 1 + static_cast<size_t>(round * 37) % 150);
            replaceFolder();
            const BatchResult created = finishBatchProcess(run);
            ASSERT_EQ(created.status, endStatusOf(created)) << created.err;
            const std::vector<std::string> listed = historyLines(history);
            ASSERT_FALSE(listed.empty());
            Tree users = before;
            users.insert(mine.begin(), mine.end());
            expectKeptAndListed(users, snapshot(dir.path(), leftOut), listed);
            // The user's pages at listed paths are reported left alone.
            const size_t atListed = atListedPaths(mine, listed);
            const BatchResult clear = runBatchProcess(env, {"clear"});
            EXPECT_EQ(clear.status, atListed == 0 ? 0 : 3) << clear.err;
            userCleansUp(mine);
            keptPages += mine.size();
            keptAtListedPaths += atListed;
            cleared = true;
            ++replacedDuringCreate;
            metInTheirWay += created.err.find(extra + "/extra") != std::string::npos ? 1 : 0;
        } else if (kind == Kind::LockRemoved) {
            // The first run must be seen at work: a history left by the last
            // round would be listed before it starts.
            if (!historyLines(history).empty()) {
                ASSERT_EQ(runBatchProcess(env, {"clear"}).status, 0);
            }
            const BatchProcess first = startBatchProcess(env, {"create"});
            waitForLines(history, first.pid, 1 + static_cast<size_t>(round / 2) % 3);
            // Held still, so that it holds the history while the second one
            // tries; a run that has let it go but not yet ended is not at work.
            ::kill(first.pid, SIGSTOP);
            const bool atWork =
                !hasEnded(first.pid) && (lockedNow(lock) || lockedNow(dir / "state/orlavin"));
            std::error_code ec;
            fs::remove(lock, ec);
            if (round % 4 == 2) {
                writeFile(lock, "");  // and another put in its place
            }
            const std::string historyBefore = bytesOf(history);
            const Tree treeBefore = snapshot(dir.path(), leftOut);
            const BatchProcess second =
                startBatchProcess(secondEnv, {round % 3 == 0 ? "clear" : "create"});
            const bool secondEnded = endsWithin(second.pid, std::chrono::seconds(30));
            if (atWork) {
                // Nothing done beside the first run.
                EXPECT_EQ(bytesOf(history), historyBefore);
                expectKeptAndListed(treeBefore, snapshot(dir.path(), leftOut), {});
            }
            ::kill(first.pid, SIGCONT);
            const BatchResult firstResult = finishBatchProcess(first);
            EXPECT_EQ(firstResult.status, endStatusOf(firstResult)) << firstResult.err;
            const BatchResult secondResult = finishBatchProcess(second);
            if (atWork && secondResult.status == 1) {
                EXPECT_NE(secondResult.err.find(lock), std::string::npos) << secondResult.err;
                EXPECT_NE(secondResult.err.find("another Orlavin run"), std::string::npos)
                    << secondResult.err;
                ++refused;
            } else {
                EXPECT_EQ(secondResult.status, endStatusOf(secondResult)) << secondResult.err;
                // It ran only once the first had ended.
                EXPECT_TRUE(!atWork || !secondEnded) << secondResult.err;
                waited += atWork ? 1 : 0;
            }
            locksRemoved += atWork ? 1 : 0;
            expectKeptAndListed(before, snapshot(dir.path(), leftOut), historyLines(history));
            ASSERT_EQ(runBatchProcess(env, {"clear"}).status, 0);
            cleared = true;
        } else {
            const BatchResult created = runBatchProcess(env, {"create"});
            ASSERT_EQ(created.status, endStatusOf(created)) << created.err;
            const std::vector<std::string> listed = historyLines(history);
            ASSERT_FALSE(listed.empty());
            expectKeptAndListed(before, snapshot(dir.path(), leftOut), listed);
            if (kind == Kind::ReplacedAfter || kind == Kind::ReplacedDuringClear) {
                // The folder moved away, and a new one with the same images and
                // pages of the user's at the listed paths put in its place:
                // after the Create, or while the Clear deletes.
                const Tree mine = prepareFolder(listed);
                BatchResult clear;
                if (kind == Kind::ReplacedAfter) {
                    replaceFolder();
                    clear = runBatchProcess(env, {"clear"});
                    // The user's pages at listed paths are reported left alone.
                    EXPECT_EQ(clear.status, mine.empty() ? 0 : 3) << clear.err;
                    ++replacedAfter;
                } else {
                    const BatchProcess run = startBatchProcess(env, {"clear"});
                    waitUntilGone(listed[static_cast<size_t>(round * 37) % listed.size()], run.pid);
                    replaceFolder();
                    clear = finishBatchProcess(run);
                    EXPECT_EQ(clear.status, endStatusOf(clear)) << clear.err;
                    ++replacedDuringClear;
                    metInTheirWay += clear.status == 3 ? 1 : 0;
                }
                userCleansUp(mine);
                keptPages += mine.size();
                keptAtListedPaths += mine.size();
                cleared = true;
            }
        }
        if (!cleared && round % 3 != 2) {  // and sometimes the next Create cleans up instead
            ASSERT_EQ(runBatchProcess(env, {"clear"}).status, 0);
            cleared = true;
        }
        if (cleared) {
            expectNothingNewLeft(before, snapshot(dir.path(), leftOut));
        }
        if (HasFailure()) {
            return;
        }
    }
    ASSERT_EQ(runBatchProcess(env, {"clear"}).status, 0);
    expectKeptAndListed(before, snapshot(dir.path(), leftOut), {});
    expectNothingNewLeft(before, snapshot(dir.path(), leftOut));
    std::cout << "soak: " << rounds() << " rounds, " << stops << " runs stopped midway; folders "
              << "replaced " << replacedAfter << " times after a run, " << replacedDuringCreate
              << " during a Create, " << replacedDuringClear << " during a Clear (" << metInTheirWay
              << " of these runs met a page of the user's; " << keptPages
              << " pages of the user's kept, " << keptAtListedPaths << " at listed paths); "
              << locksRemoved << " locks removed during a Create (the second command refused "
              << refused << " times, waited " << waited << ")\n";
}

}  // namespace
}  // namespace orlavin::testing
