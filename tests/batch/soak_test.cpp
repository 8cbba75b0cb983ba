// Create and clear again and again over a tree of the user's files, with the
// settings changed between rounds. After every round every file of the user's
// is byte for byte what it was; after every clear nothing the run made is left.
// Some rounds stop the Create midway with a signal; in others the user moves a
// Category's folder away after the Create and puts a new one in its place,
// holding pages of their own at the listed paths, which no clean-up touches.
// ORLAVIN_SOAK_ROUNDS sets the number of rounds; 100 unless set.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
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

// Waits until the history lists `lines` files or the run has ended (it is
// left to be waited for).
void waitForLines(const std::string& history, int pid, size_t lines) {
    for (;;) {
        // The run may remove and make the history between two looks: no failure then.
        std::ifstream in(history, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) {
            return;
        }
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == pid) {
            return;
        }
        std::this_thread::yield();
    }
}

TEST(Soak, CreateAndClearNeverTouchAUsersFile) {
    const BatchFolders folders({"config/orlavin", "web1", "web2", "out", "art/backs/sub",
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
    const std::vector<std::string> programs = {dir / "config", dir / "state", dir / "out"};
    const Tree before = snapshot(dir.path(), programs);
    const std::string history = dir / "state/orlavin/orlavin.hst";
    constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
    int stops = 0;
    int moves = 0;
    size_t replacedPages = 0;
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        writeFile(dir / "config/orlavin/orlavin.ini", settingsOf(round, dir));
        if (round % 4 == 1) {
            const BatchProcess run = startBatchProcess(env, {"create"});
            waitForLines(history, run.pid, 1 + static_cast<size_t>(round * 37) % 150);
            const int signal = kStopSignals[static_cast<size_t>(round / 4) % 3];
            ::kill(run.pid, signal);
            // Before its run or after it the signal ends the command as usual:
            // it writes nothing then.
            const int ended = finishBatchProcess(run).signal;
            EXPECT_TRUE(ended == 0 || ended == signal) << ended;
            ++stops;
        } else {
            const BatchResult created = runBatchProcess(env, {"create"});
            ASSERT_EQ(created.status, endStatusOf(created)) << created.err;
        }
        // A run stopped while it resets may leave no history at all; then no
        // generated file may be left either.
        const bool stopped = round % 4 == 1;
        const std::vector<std::string> listed =
            stopped && !fs::exists(history) ? std::vector<std::string>{} : readCrlfLines(history);
        ASSERT_TRUE(stopped || !listed.empty());
        expectKeptAndListed(before, snapshot(dir.path(), programs), listed);
        if (round % 4 == 3) {
            // The folder moved away, and a new one with the same images and
            // pages of the user's at the listed paths put in its place.
            const std::string extra = dir / "art/extra";
            fs::rename(extra, dir / "away");
            makeDirectory(extra);
            for (const auto& [path, what] : before) {
                if (path.rfind(extra + "/", 0) == 0) {
                    writeFile(path, what.substr(std::string_view("file: ").size()));
                }
            }
            std::vector<std::string> mine;
            for (const std::string& path : listed) {
                if (path.rfind(extra + "/", 0) == 0) {
                    writeFile(path, "a page of mine");
                    mine.push_back(path);
                }
            }
            // The user's pages at listed paths are reported left alone.
            const BatchResult cleared = runBatchProcess(env, {"clear"});
            ASSERT_EQ(cleared.status, mine.empty() ? 0 : 3) << cleared.err;
            for (const std::string& path : mine) {
                EXPECT_EQ(readFile(path), "a page of mine") << path;
                fs::remove(path);
            }
            replacedPages += mine.size();
            fs::remove_all(dir / "away");  // the user's to remove: the run could not reach it
            ++moves;
        }
        if (round % 3 != 2) {  // and sometimes the next Create cleans up instead
            ASSERT_EQ(runBatchProcess(env, {"clear"}).status, 0);
            expectNothingNewLeft(before, snapshot(dir.path(), programs));
        }
        if (HasFailure()) {
            return;
        }
    }
    ASSERT_EQ(runBatchProcess(env, {"clear"}).status, 0);
    expectKeptAndListed(before, snapshot(dir.path(), programs), {});
    expectNothingNewLeft(before, snapshot(dir.path(), programs));
    std::cout << "soak: " << rounds() << " rounds, " << stops << " runs stopped midway, " << moves
              << " folders replaced after a run (" << replacedPages
              << " pages of the user's at listed paths kept)\n";
}

}  // namespace
}  // namespace orlavin::testing
