// The real batch command on a real file system that fails it: missing and
// unreadable folders, read-only folders, a full disk, a damaged history. Each
// case ends with every file of the user's as it was, and every file the run
// made listed in the history; after a clear nothing the run made is left.
// Permissions do not bind root: those cases run as the user nobody.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "batch/batch_folders.h"
#include "batch/batch_process.h"
#include "batch/user_tree.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

namespace fs = std::filesystem;

// The fixture lays out a small tree of art, web, settings and state folders, and each test breaks
// one part of it before running the batch command. Most tests go through createAndClear, which
// snapshots the user's files, runs create and then clear, and compares the tree and the history
// with that snapshot after each. The fault has to be in place before that call, because the
// snapshot is taken at its start. Read-only folders and the mount are remembered in members, so
// the destructor can undo them even when a test stops early.
class Faults : public ::testing::Test, protected BatchFolders {
  protected:
    Faults()
        : BatchFolders({"config/orlavin", "state/orlavin", "art/backs", "art/buttons", "art/bars",
                        "web", "out"}) {
        touchFiles(dir / "art/backs", {"sky.gif", "sea.jpg"});
        touchFiles(dir / "art/buttons", {"a.gif", "b.gif", "c.jpg"});
        touchFiles(dir / "art/bars", {"line.gif"});
        writeFile(dir / "art/buttons/notes.txt", "my notes");
        writeFile(dir / "art/buttons/buttons.htm", "my own buttons page");
        writeFile(dir / "web/readme.txt", "read me");
        // The target is resolved from art/bars, so it reaches web/readme.txt. A page written
        // through this link would overwrite a user's file in another folder.
        fs::create_symlink("../../web/readme.txt", dir / "art/bars/bars.htm");
        writeSettings("OFF");
    }

    // This body runs before the base class is destroyed, so dir is still valid here. MNT_DETACH
    // lets the unmount succeed even if something still holds the mount busy.
    ~Faults() override {
        for (const std::string& path : readOnly_) {
            ::chmod(path.c_str(), 0755);
        }
        if (mounted_) {
            ::umount2((dir / "disk").c_str(), MNT_DETACH);
        }
    }

    // An empty art means the fixture's own art folder. AssortedImages points to art/missing
    // whatever art is, so every create meets at least one failing step.
    void writeSettings(const std::string& tiling, const std::string& art = "") {
        const std::string folder = art.empty() ? dir / "art" : art;
        writeFile(settingsFile(), settingsText({{Key::ControlDirectory, dir / "web"},
                                                {Key::Backgrounds, folder + "/backs"},
                                                {Key::Buttons, "[RED]" + folder + "/buttons"},
                                                {Key::Bars, folder + "/bars"},
                                                {Key::ExtraBackgrounds, ""},
                                                {Key::AssortedImages, dir / "art/missing"},
                                                {Key::DisplayStyle, "B"},
                                                {Key::BreakAreas, ""},
                                                {Key::Tiling, tiling},
                                                {Key::StyleOverride, "2"},
                                                {Key::Logo, "Y"}}));
    }

    std::string settingsFile() const { return dir / "config/orlavin/orlavin.ini"; }
    std::string historyFile() const { return dir / "state/orlavin/orlavin.hst"; }

    // The user's files: everything but the program's own settings, history and output.
    Tree userFiles() const {
        return snapshot(dir.path(), {dir / "config", dir / "state", dir / "out"});
    }

    // The tree is handed over before each unprivileged run, not once in the constructor, because
    // tests add files and links after construction.
    BatchResult run(const std::string& command, bool unprivileged) {
        if (unprivileged) {
            giveToUnprivilegedUser(dir.path());
        }
        BatchEnvironment env = environment(dir / "out");
        env.unprivileged = unprivileged;
        return runBatchProcess(env, {command});
    }

    // Mode 0555 still allows listing and entering the folder, but not adding or removing entries.
    // A failed ASSERT returns from this helper only, so the calling test goes on.
    void makeReadOnly(const std::string& path) {
        ASSERT_EQ(::chmod(path.c_str(), 0555), 0);
        readOnly_.push_back(path);
    }

    // A missing history reads as an empty list, so the checks also work when a run wrote none.
    std::vector<std::string> history() const {
        return fileExists(historyFile()) ? readCrlfLines(historyFile())
                                         : std::vector<std::string>();
    }

    void createAndClear(bool unprivileged) {
        const Tree before = userFiles();
        const BatchResult created = run("create", unprivileged);
        EXPECT_EQ(created.status, 3) << created.err;  // the missing folder at least
        expectKeptAndListed(before, userFiles(), history());
        const BatchResult cleared = run("clear", unprivileged);
        // How clear ends depends on the fault, so the expected status is derived from its own
        // result, while create's is fixed at 3.
        EXPECT_EQ(cleared.status, endStatusOf(cleared)) << cleared.err;
        expectKeptAndListed(before, userFiles(), history());
        expectNothingNewLeft(before, userFiles());
        // Only create's messages are kept for the tests to search.
        lastReport_ = created.err;
    }

    std::string lastReport_;
    bool mounted_ = false;

  private:
    std::vector<std::string> readOnly_;
};

// This is a macro because GTEST_SKIP returns from the function it stands in, which must be the
// test body.
#define REQUIRE_UNPRIVILEGED()                                                               \
    if (!canRunUnprivileged()) {                                                             \
        GTEST_SKIP() << "running as root without setpriv: permissions cannot be tried here"; \
    }

TEST_F(Faults, AMissingCategoryFolderAndTheUsersOwnFiles) {
    writeSettings("ON");
    createAndClear(false);
    EXPECT_NE(lastReport_.find(dir / "art/missing"), std::string::npos) << lastReport_;
    EXPECT_NE(lastReport_.find(dir / "art/buttons/buttons.htm"), std::string::npos);
    EXPECT_NE(lastReport_.find(dir / "art/bars/bars.htm"), std::string::npos);
}

TEST_F(Faults, AnUnreadableCategoryFolder) {
    REQUIRE_UNPRIVILEGED();
    // Mode 0 shuts out the owner too, so handing the tree to the unprivileged user does not make
    // the folder listable.
    ASSERT_EQ(::chmod((dir / "art/backs").c_str(), 0), 0);
    createAndClear(true);
    ::chmod((dir / "art/backs").c_str(), 0755);
    EXPECT_NE(lastReport_.find("list folder: " + dir / "art/backs"), std::string::npos)
        << lastReport_;
}

TEST_F(Faults, EachReadOnlyFolder) {
    REQUIRE_UNPRIVILEGED();
    // The order matters: the round for web leaves a lock file in state/orlavin before that folder
    // is closed. With no lock there, create would end with 1 instead of the expected 3.
    for (const char* folder : {"web", "state/orlavin", "config/orlavin", "art/buttons"}) {
        SCOPED_TRACE(folder);
        makeReadOnly(dir / folder);
        createAndClear(true);
        ::chmod((dir / folder).c_str(), 0755);
    }
}

// No history can be kept, so no run starts: it could not list what it writes.
TEST_F(Faults, AStateFolderThatCannotHoldAHistoryMeansNoRun) {
    REQUIRE_UNPRIVILEGED();
    makeReadOnly(dir / "state/orlavin");  // and no history in it yet
    const Tree before = userFiles();
    for (const char* command : {"create", "clear"}) {
        const BatchResult r = run(command, true);
        EXPECT_EQ(r.status, 1) << command << "\n" << r.err;
        EXPECT_NE(r.err.find("lock history: " + dir / "state/orlavin/orlavin.lock" +
                             ": Permission denied"),
                  std::string::npos)
            << r.err;
    }
    EXPECT_FALSE(fileExists(dir / "web/orlavin.htm"));
    expectNothingNewLeft(before, userFiles());
}

// A history that is a link or a FIFO in a state folder that cannot change: it
// is neither emptied through nor waited on, and no command starts.
TEST_F(Faults, AHistoryThatIsNoPlainFileInAReadOnlyStateFolderMeansNoRun) {
    REQUIRE_UNPRIVILEGED();
    // Without this file the run would already fail on creating the lock and never reach the check
    // of the history itself.
    writeFile(dir / "state/orlavin/orlavin.lock", "");  // left by an earlier run
    ASSERT_EQ(::symlink((dir / "art/buttons/notes.txt").c_str(), historyFile().c_str()), 0);
    for (const char* entry : {"link", "fifo"}) {
        if (std::string(entry) == "fifo") {
            // This removes the link, not notes.txt. It works because the first round ended by
            // making the folder writable again.
            fs::remove(historyFile());
            ASSERT_EQ(::mkfifo(historyFile().c_str(), 0644), 0);
        }
        makeReadOnly(dir / "state/orlavin");
        const Tree before = userFiles();
        for (const char* command : {"create", "clear"}) {
            SCOPED_TRACE(std::string(entry) + ", " + command);
            const BatchResult r = run(command, true);
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_NE(r.err.find(historyFile() + ": not a plain file"), std::string::npos) << r.err;
        }
        EXPECT_EQ(userFiles(), before);
        EXPECT_FALSE(fileExists(dir / "web/orlavin.htm"));
        ::chmod((dir / "state/orlavin").c_str(), 0755);
    }
}

TEST_F(Faults, AFullDisk) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    makeDirectory(dir / "disk");
    if (::mount("tmpfs", (dir / "disk").c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    // Set only after a successful mount, so the destructor never unmounts what was not mounted.
    mounted_ = true;
    for (const char* sub : {"backs", "buttons", "bars"}) {
        makeDirectory(dir / "disk/" + sub);
    }
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i) {
        names.push_back("image-with-a-long-name-" + std::to_string(i) + ".gif");
    }
    touchFiles(dir / "disk/backs", names);
    touchFiles(dir / "disk/buttons", names);
    touchFiles(dir / "disk/bars", names);
    // At most 24 of the 64 KiB remain. The names in one folder come to 11,890 bytes, so three
    // folders make 35,670, and pages naming every image cannot all fit.
    writeFile(dir / "disk/filler", std::string(40 * 1024, 'x'));  // leaves less than a page
    // Only the art folders move to the small disk; web and the history stay on the ordinary one,
    // so the history can still be written.
    writeSettings("OFF", dir / "disk");
    createAndClear(false);
    EXPECT_NE(lastReport_.find("No space left on device"), std::string::npos) << lastReport_;
}

TEST_F(Faults, ADamagedHistory) {
    fs::create_symlink(dir / "art/buttons/notes.txt", dir / "web/link.htm");
    // Lines end in CRLF, so the bare CR in the last entry belongs to the name. A reader that
    // stopped at it would get web/readme.txt, a file of the user's.
    writeFile(historyFile(), dir / "art/buttons" + "\r\n" +            // a folder
                                 dir / "web/link.htm" + "\r\n" +       // a link
                                 dir / "web/gone.htm" + "\r\n" +       // a missing file
                                 "art/buttons/notes.htm\r\n" +         // a relative path
                                 dir / "web/readme.txt\rpage.htm\r\n"  // cut by a line break
    );
    createAndClear(false);
}

}  // namespace
}  // namespace orlavin::testing
