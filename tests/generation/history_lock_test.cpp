// One command at a time on the history, and only in a state folder.

#include "generation/history_lock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "generation/run_errors.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using generation::Step;

class HistoryLock : public ::testing::Test {
  protected:
    TempDir dir;
    FaultyFileSystem files;
    RecordingListener listener;
};

// One run at a time: a second holder is refused at once, with the reason.
TEST_F(HistoryLock, ASecondRunIsRefusedWhileTheFirstHoldsTheHistory) {
    const settings::ProgramPaths paths =
        settings::formPaths(paths::PathStyle::Posix, dir / "config", dir.path(), dir / "start");
    const std::unique_ptr<platform::FileLock> first =
        generation::holdHistory(paths, files, listener);
    ASSERT_TRUE(first);
    EXPECT_FALSE(generation::holdHistory(paths, files, listener));
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].step, Step::LockHistory);
    EXPECT_EQ(listener.steps[0].reason,
              std::error_code(generation::RunError::HistoryHeld).message());
}

// The lock holds when its file goes under the first run; a problem with it names it.
TEST_F(HistoryLock, HoldsWhenItsFileIsRemovedOrReplacedAndNamesItsOwnPath) {
    const settings::ProgramPaths paths =
        settings::formPaths(paths::PathStyle::Posix, dir / "config", dir.path(), dir / "start");
    const std::string lockPath = generation::besideHistory(paths.historyFile, ".lock");
    for (const bool replaced : {false, true}) {
        const std::unique_ptr<platform::FileLock> first =
            generation::holdHistory(paths, files, listener);
        ASSERT_TRUE(first);
        std::error_code ignored;  // Windows refuses while the lock is held
        std::filesystem::remove(lockPath, ignored);
        if (replaced) {
            writeFile(lockPath, "");
        }
        EXPECT_FALSE(generation::holdHistory(paths, files, listener)) << replaced;
    }
    std::filesystem::remove(lockPath);
    makeDirectory(lockPath);
    listener.steps.clear();
    EXPECT_FALSE(generation::holdHistory(paths, files, listener));
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].path, lockPath);
}

TEST_F(HistoryLock, NoRunWithoutAStateFolder) {
    for (const std::string& state : {std::string(), dir / "not-there", dir / "a-file"}) {
        writeFile(dir / "a-file", "");
        const settings::ProgramPaths paths =
            settings::formPaths(paths::PathStyle::Posix, dir / "config", state, dir / "start");
        listener.steps.clear();
        EXPECT_FALSE(generation::holdHistory(paths, files, listener)) << state;
        ASSERT_EQ(listener.steps.size(), 1u);
        EXPECT_EQ(listener.steps[0].step, Step::FindStateFolder);
    }
    EXPECT_FALSE(fileExists("/orlavin.hst"));
    EXPECT_FALSE(fileExists("/orlavin.lock"));
}

// A history that is no plain file is never opened: its entry goes and a new
// list takes its place, or, where it cannot go (a read-only state folder), no
// command starts. Nothing the entry leads to is emptied, and no FIFO holds the run.
TEST_F(HistoryLock, AHistoryThatIsNoPlainFileGoesOrNoCommandStarts) {
    const settings::ProgramPaths paths =
        settings::formPaths(paths::PathStyle::Posix, dir / "config", dir.path(), dir / "start");
    makeDirectory(paths.stateDirectory);
    writeFile(dir / "notes.txt", "my notes");
    const std::vector<std::pair<const char*, std::function<void()>>> entries = {
        {"link", [&] { std::filesystem::create_symlink(dir / "notes.txt", paths.historyFile); }},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(paths.historyFile.c_str(), 0644), 0); }},
    };
    for (const bool removable : {false, true}) {
        for (const auto& [what, make] : entries) {
            SCOPED_TRACE(std::string(what) + (removable ? ", removable" : ", read-only folder"));
            FaultyFileSystem faulty;
            if (!removable) {
                faulty.failPath(FaultyFileSystem::Operation::Remove, paths.historyFile);
            }
            make();
            listener.steps.clear();
            const std::unique_ptr<platform::FileLock> held =
                generation::holdHistory(paths, faulty, listener);
            EXPECT_EQ(!!held, removable);
            ASSERT_EQ(listener.steps.size(), 1u);
            EXPECT_EQ(listener.steps[0].path, paths.historyFile);
            EXPECT_EQ(listener.steps[0].reason,
                      std::error_code(removable ? generation::RunError::HistoryNotAPlainFile
                                                : generation::RunError::HistoryNotReplaceable)
                          .message());
            EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(paths.historyFile)),
                      !removable);
            EXPECT_EQ(readFile(dir / "notes.txt"), "my notes");
            std::filesystem::remove(paths.historyFile);
        }
    }
}

}  // namespace
}  // namespace orlavin::testing
