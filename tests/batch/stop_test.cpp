// Runs that do not end as planned, with the real batch command on the real
// file system: stopped by a signal at many points of a tiling run, killed,
// started twice at once, their folder replaced while they write, their history
// on a full disk. After each, every file of the user's is as it was and every
// file the run made is listed; after Clear Files nothing the run made is left.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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

constexpr int kImages = 3000;

class Interrupted : public ::testing::Test, protected BatchFolders {
  protected:
    Interrupted()
        : BatchFolders(
              {"config/orlavin", "art/backs", "art/extra", "art/buttons", "web", "out", "out2"}) {
        std::vector<std::string> images;
        for (int i = 0; i < kImages; ++i) {
            images.push_back("img" + std::to_string(10000 + i) + ".gif");
        }
        touchFiles(dir / "art/backs", images);
        images.resize(kImages / 3);
        touchFiles(dir / "art/extra", images);
        touchFiles(dir / "art/buttons", {"a.gif", "b.gif"});
        writeFile(dir / "art/buttons/notes.txt", "my notes");
        writeFile(dir / "web/readme.txt", "read me");
        writeFile(dir / "config/orlavin/orlavin.ini",
                  settingsText({{Key::ControlDirectory, dir / "web"},
                                {Key::Backgrounds, dir / "art/backs"},
                                {Key::Buttons, dir / "art/buttons"},
                                {Key::Bars, ""},
                                {Key::ExtraBackgrounds, dir / "art/extra"},
                                {Key::AssortedImages, ""},
                                {Key::BreakAreas, ""},
                                {Key::Tiling, "ON"},
                                {Key::Logo, "Y"}}));
        before_ = userFiles();
    }

    ~Interrupted() override {
        if (mounted_) {
            ::umount2((dir / "state").c_str(), MNT_DETACH);
        }
    }

    BatchEnvironment env(const char* out = "out") const { return environment(dir / out); }
    std::string historyFile() const { return dir / "state/orlavin/orlavin.hst"; }
    Tree userFiles() const {
        return snapshot(dir.path(), {dir / "config", dir / "state", dir / "out", dir / "out2"});
    }
    std::vector<std::string> history() const {
        return fileExists(historyFile()) ? readCrlfLines(historyFile())
                                         : std::vector<std::string>();
    }
    // Files the run made that are still there (folders are not counted).
    size_t filesLeft() const {
        size_t left = 0;
        for (const auto& [path, what] : userFiles()) {
            left += before_.count(path) == 0 && what != "folder" ? 1 : 0;
        }
        return left;
    }

    // Starts a Create and waits until its history lists at least `lines`
    // files, or the run has ended.
    BatchProcess createUntil(size_t lines) {
        const BatchProcess run = startBatchProcess(env(), {"create"});
        const std::string path = historyFile();
        for (;;) {
            std::error_code ec;
            // Every line is longer than 40 bytes: the size tells when to count.
            if (fs::file_size(path, ec) / 40 >= lines && !ec) {
                // The run may remove and make the history between two looks.
                std::ifstream in(path, std::ios::binary);
                const std::string text{std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>()};
                if (std::count(text.begin(), text.end(), '\n') >= static_cast<long>(lines)) {
                    break;
                }
            }
            int status = 0;
            if (::waitpid(run.pid, &status, WNOHANG) == run.pid) {
                ADD_FAILURE() << "the run ended before " << lines << " lines";
                return {-1, run.outputDirectory};
            }
            std::this_thread::yield();
        }
        return run;
    }

    void clearAndExpectNothingLeft() {
        const BatchResult cleared = runBatchProcess(env(), {"clear"});
        EXPECT_EQ(cleared.status, 0) << cleared.err;
        expectNothingNewLeft(before_, userFiles());
    }

    Tree before_;
    bool mounted_ = false;
};

// SIGINT, SIGTERM and SIGHUP end the run after the file at hand, that file
// listed: the run ends by itself, and Clear Files leaves nothing.
TEST_F(Interrupted, EachStopSignalEndsTheRunWithEveryFileListed) {
    int stops = 0;
    size_t leftAfterClear = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const size_t point : {1u, 40u, 400u, 1500u, 2800u}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(point));
            BatchProcess run = createUntil(point);
            ASSERT_GT(run.pid, 0);
            ASSERT_EQ(::kill(run.pid, signal), 0);
            const BatchResult stopped = finishBatchProcess(run);
            ++stops;
            EXPECT_EQ(stopped.signal, 0) << "it ended by itself";
            EXPECT_NE(stopped.err.find("stop run"), std::string::npos) << stopped.err;
            const std::vector<std::string> listed = history();
            EXPECT_LT(listed.size(), size_t{kImages + kImages / 3}) << "it stopped midway";
            expectKeptAndListed(before_, userFiles(), listed);
            clearAndExpectNothingLeft();
            leftAfterClear += filesLeft();
        }
    }
    std::cout << "stopped runs: " << stops << " stops tried (SIGINT, SIGTERM, SIGHUP), "
              << leftAfterClear << " files left after Clear Files\n";
}

// No program can catch SIGKILL: at most the one file being created is left
// unlisted, and nothing else.
TEST_F(Interrupted, AKilledRunLeavesAtMostTheFileAtHand) {
    int kills = 0;
    size_t mostLeft = 0;
    for (const size_t point : {1u, 2u, 100u, 500u, 1200u, 2000u, 2999u, 3500u}) {
        SCOPED_TRACE("killed after " + std::to_string(point));
        BatchProcess run = createUntil(point);
        ASSERT_GT(run.pid, 0);
        ASSERT_EQ(::kill(run.pid, SIGKILL), 0);
        (void)finishBatchProcess(run);
        ++kills;
        // The clean-up takes every listed file: what stays was never listed. A
        // line the kill cut short is reported, so the status may say so.
        const BatchResult cleared = runBatchProcess(env(), {"clear"});
        EXPECT_EQ(cleared.status, endStatusOf(cleared)) << cleared.err;
        const size_t left = filesLeft();
        EXPECT_LE(left, 1u);
        mostLeft = std::max(mostLeft, left);
        for (const auto& [path, what] : userFiles()) {
            if (before_.count(path) == 0 && what != "folder") {
                fs::remove(path);  // by hand, as the report tells a user
            }
        }
    }
    std::cout << "killed runs: " << kills << " kills tried, at most " << mostLeft
              << " file left unlisted\n";
}

// Two runs started together: one holds the history and the other refuses
// with the reason, never working on the history beside it.
TEST_F(Interrupted, TwoRunsStartedTogether) {
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const BatchProcess first = startBatchProcess(env("out"), {"create"});
        const BatchProcess second =
            startBatchProcess(env("out2"), {round % 2 ? "clear" : "create"});
        const BatchResult a = finishBatchProcess(first);
        const BatchResult b = finishBatchProcess(second);
        int ran = 0;
        for (const BatchResult* r : {&a, &b}) {
            if (r->status == 1) {
                EXPECT_NE(r->err.find("another Orlavin run"), std::string::npos) << r->err;
            } else {
                EXPECT_EQ(r->status, 0) << r->err;
                ++ran;
            }
        }
        EXPECT_GE(ran, 1);
        expectKeptAndListed(before_, userFiles(), history());
    }
    clearAndExpectNothingLeft();
}

// The folder of the tile pages moved away while the run writes them, and a
// new one of the same name put in its place, holding pages of the user's at
// the listed paths: no later command touches them, and it says why.
TEST_F(Interrupted, AFolderReplacedDuringARun) {
    const BatchProcess run = createUntil(300);
    ASSERT_GT(run.pid, 0);
    const std::string temp1 = dir / "work/htmlwork/temp1";
    ASSERT_EQ(::rename(temp1.c_str(), (dir / "work/moved").c_str()), 0);
    makeDirectory(temp1);
    for (int i = 0; i < kImages; i += 7) {
        writeFile(temp1 + "/img" + std::to_string(10000 + i) + ".htm", "a page of mine");
    }
    const Tree users = snapshot(temp1, {});
    EXPECT_EQ(finishBatchProcess(run).status, 0);
    EXPECT_EQ(snapshot(temp1, {}), users);

    const BatchResult cleared = runBatchProcess(env(), {"clear"});
    EXPECT_EQ(cleared.status, 3) << cleared.err;  // the changed page is reported
    EXPECT_EQ(snapshot(temp1, {}), users);
    EXPECT_NE(cleared.err.find("changed since Orlavin wrote it; left as it is"), std::string::npos)
        << cleared.err;
}

// Between two commands: the Buttons folder moved away and a link to a folder
// of the user's put in its place.
TEST_F(Interrupted, AFolderReplacedByALinkBetweenTwoCommands) {
    ASSERT_EQ(runBatchProcess(env(), {"create"}).status, 0);
    const std::string buttons = dir / "art/buttons";
    ASSERT_EQ(::rename(buttons.c_str(), (dir / "moved").c_str()), 0);
    makeDirectory(dir / "mine");
    writeFile(dir / "mine/buttons.htm", "my own buttons page");
    fs::create_directory_symlink(dir / "mine", buttons);

    const BatchResult cleared = runBatchProcess(env(), {"clear"});
    EXPECT_EQ(cleared.status, 3) << cleared.err;  // the changed page is reported
    EXPECT_EQ(readFile(dir / "mine/buttons.htm"), "my own buttons page");
    EXPECT_NE(cleared.err.find(buttons + "/buttons.htm: changed since Orlavin wrote it"),
              std::string::npos)
        << cleared.err;
}

// The history on a disk that fills during the run: the file whose line could
// not be written is removed again, no more are made, and the count is of
// what exists.
TEST_F(Interrupted, AHistoryOnAFullDisk) {
    if (::geteuid() != 0 ||
        ::mount("tmpfs", (dir / "state").c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    mounted_ = true;
    const BatchResult created = runBatchProcess(env(), {"create"});
    EXPECT_NE(created.err.find("No space left on device"), std::string::npos) << created.err;
    const std::vector<std::string> listed = history();
    ASSERT_FALSE(listed.empty());
    EXPECT_NE(created.err.find(std::to_string(listed.size()) + " pages written"), std::string::npos)
        << created.err;
    expectKeptAndListed(before_, userFiles(), listed);
    clearAndExpectNothingLeft();
}

}  // namespace
}  // namespace orlavin::testing
