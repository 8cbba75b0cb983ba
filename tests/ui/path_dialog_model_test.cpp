// The path dialog without the dialog: the drives offered, the directory tree,
// opening, drive changes that fail, and the three results.

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/logic/path_dialog_model.h"

namespace orlavin::testing {
namespace {

using ui::PathDialogModel;

// Checks the path dialog's logic from the bottom up: first the functions that read drives from a
// mount table and match a path to its drive, then the model that builds on a drive list and a
// start directory. Most model tests work on real folders in a temporary directory, reached through
// a file system that can be told to fail for a chosen path. They open a directory, act by row or
// drive index, and compare the whole tree as text. A failed step must leave the model as it was.
TEST(DrivesFromMounts, OffersTheRootAndMountedFileSystemsOnce) {
    // Of these rows proc, sysfs, both tmpfs mounts and the squashfs image are left out, as is the
    // line without the fields of a mount. /home is listed twice but offered once, and the network
    // mount counts as a drive. The mount table writes a blank in a path as the octal escape \040,
    // so /mnt/my\040photos must come back as "/mnt/my photos".
    const std::vector<std::string> table = {
        "/dev/vda / ext4 rw 0 0",
        "proc /proc proc rw 0 0",
        "sysfs /sys sysfs rw 0 0",
        "tmpfs /dev/shm tmpfs rw 0 0",
        "tmpfs /run tmpfs rw 0 0",
        "/dev/sda2 /home ext4 rw 0 0",
        "/dev/sdb1 /run/media/ann/CAMERA vfat rw 0 0",
        "/dev/loop3 /snap/core/1 squashfs ro 0 0",
        "/dev/sdc1 /mnt/my\\040photos ext4 rw 0 0",
        "server:/export /net/pictures nfs4 rw 0 0",
        "/dev/sda2 /home ext4 rw 0 0",
        "broken line",
    };
    EXPECT_EQ(ui::drivesFromMounts(table),
              (std::vector<std::string>{"/", "/home", "/run/media/ann/CAMERA", "/mnt/my photos",
                                        "/net/pictures"}));
}

TEST(DriveOf, IsTheLongestDriveThatHoldsThePath) {
    const std::vector<std::string> drives = {"/", "/home", "/home/ann/usb"};
    // /homework begins with the text "/home" but does not lie in that folder, so a plain prefix
    // comparison would pick the wrong drive. /home/ann/usb/pics lies under all three drives, and
    // the longest wins.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/etc", "/"},
        {"/home", "/home"},
        {"/home/ann", "/home"},
        {"/homework", "/"},
        {"/home/ann/usb/pics", "/home/ann/usb"},
    };
    for (const auto& [path, drive] : cases) {
        EXPECT_EQ(ui::driveOf(drives, path), drive) << path;
    }
}

TEST(DriveOf, WindowsDrivesAreLettersWhateverTheirCase) {
    const std::vector<std::string> drives = {"C:\\", "D:\\", "\\\\server\\pics"};
    // A match comes back in the drive list's spelling, not the path's: d:\web gives "D:\". As with
    // /homework above, \\server\picsmore merely begins with the text of \\server\pics and is a
    // different share.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\ART\\BUTTONS", "C:\\"},
        {"d:\\web", "D:\\"},
        {"\\\\SERVER\\PICS\\bars", "\\\\server\\pics"},
        {"\\\\server\\picsmore", "\\\\server\\picsmore\\"},  // a share: its own root
        {"\\\\server", ""},                                  // a server alone is no folder
        {"E:\\FLOPPY", "E:\\"},  // a drive the list has not: its own root
    };
    for (const auto& [path, drive] : cases) {
        EXPECT_EQ(ui::driveOf(drives, path, paths::PathStyle::Windows), drive) << path;
    }
}

class PathDialogModelTest : public ::testing::Test {
  protected:
    PathDialogModelTest() {
        // Hidden folders and names with a line break are never offered.
        for (const char* dir : {"/a", "/a/b", "/a/b/Zeta", "/a/b/alpha", "/a/b/.hidden",
                                "/a/b/two\nlines", "/a/b/alpha/deep", "/other", "/other/x"}) {
            makeDirectory(root.path() + dir);
        }
        // A plain file beside the folders; the trees expected below have no row for it, since they
        // show directories only.
        writeFile(root / "a/b/file.gif", "");
    }

    // The tests rely on these positions: 0 is "/", 1 the temporary directory and 2 its folder
    // "other". Each drive lies inside an earlier one, so the choice of the longest match matters
    // here too.
    PathDialogModel open(const std::string& start) {
        return PathDialogModel(files, {"/", root.path(), root / "other"}, start,
                               paths::PathStyle::Posix);
    }

    // Writes each row as one string: a ">" for each level of depth, the label, and a "*" if the
    // row is on the open path. An open folder b at depth 2 becomes ">>b*".
    std::vector<std::string> labels(const PathDialogModel& model) {
        std::vector<std::string> out;
        for (const ui::DirectoryEntry& entry : model.entries()) {
            out.push_back(std::string(entry.depth, '>') + entry.label +
                          (entry.onOpenPath ? "*" : ""));
        }
        return out;
    }

    TempDir root;
    FaultyFileSystem files;
};

TEST_F(PathDialogModelTest, OpensTheStartDirectoryWithItsPathAndSubdirectories) {
    const PathDialogModel model = open(root / "a/b");
    EXPECT_EQ(model.drive(), root.path());
    // Both "/" and the temporary directory hold the start path; the deeper one is chosen, and the
    // tree's first row is that drive rather than "/".
    EXPECT_EQ(model.driveIndex(), 1);
    EXPECT_EQ(model.openDirectory(), root / "a/b");
    // alpha stands before Zeta, so the sort ignores case; by byte value the capital Z would come
    // first.
    EXPECT_EQ(labels(model),
              (std::vector<std::string>{root.path() + "*", ">a*", ">>b*", ">>>alpha", ">>>Zeta"}));
    EXPECT_EQ(model.entries()[3].path, root / "a/b/alpha");
}

TEST_F(PathDialogModelTest, ADoubleClickOpensAChildOrAParent) {
    PathDialogModel model = open(root / "a/b");
    // Row 3 is alpha, after the drive, a and b. Opening it rebuilds the rows, so the index used
    // next counts in the new tree, where row 1 is a.
    ASSERT_TRUE(model.openEntry(3));
    EXPECT_EQ(model.setThisPath(), root / "a/b/alpha");
    EXPECT_EQ(labels(model), (std::vector<std::string>{root.path() + "*", ">a*", ">>b*",
                                                       ">>>alpha*", ">>>>deep"}));
    ASSERT_TRUE(model.openEntry(1));
    EXPECT_EQ(model.setThisPath(), root / "a");
    // With a open, b is an ordinary child again: it loses its mark, and the rows beneath it are
    // gone.
    EXPECT_EQ(labels(model), (std::vector<std::string>{root.path() + "*", ">a*", ">>b"}));
}

TEST_F(PathDialogModelTest, ADirectoryThatCannotBeReadIsNotOpened) {
    files.failPath(FaultyFileSystem::Operation::List, root / "a/b/Zeta");
    PathDialogModel model = open(root / "a/b");
    // Taken before the attempt, as a separate list of strings, so that it still holds the old tree
    // when the rows are compared afterwards. Row 4 is Zeta, whose listing is set to fail.
    const auto before = labels(model);
    EXPECT_FALSE(model.openEntry(4));
    EXPECT_EQ(model.openDirectory(), root / "a/b");
    EXPECT_EQ(labels(model), before);
}

TEST_F(PathDialogModelTest, ADriveChangeOpensTheDirectoryLastOpenOnIt) {
    PathDialogModel model = open(root / "a/b");
    // Nothing has been opened on drive 2 yet, so it starts at its own root. Going back to drive 1
    // returns to a/b instead of that drive's root.
    ASSERT_TRUE(model.changeDrive(2));
    EXPECT_EQ(model.setThisPath(), root / "other");
    // The "*" in root / "other*" is the mark added by labels, not part of a folder's name: the
    // first row's label is the drive's full path.
    EXPECT_EQ(labels(model), (std::vector<std::string>{root / "other*", ">x"}));
    ASSERT_TRUE(model.changeDrive(1));
    EXPECT_EQ(model.setThisPath(), root / "a/b");
}

TEST_F(PathDialogModelTest, ADriveThatCannotBeReadKeepsThePreviousDriveAndDirectory) {
    files.failPath(FaultyFileSystem::Operation::List, root / "other");
    PathDialogModel model = open(root / "a/b");
    EXPECT_FALSE(model.changeDrive(2));
    EXPECT_EQ(model.drive(), root.path());
    EXPECT_EQ(model.setThisPath(), root / "a/b");
}

TEST_F(PathDialogModelTest, ADriveThatIsNotADirectoryIsNotOffered) {
    writeFile(root / "hosts", "");
    // "hosts" is a plain file and is dropped from the drives; the other two keep their order.
    const PathDialogModel model(files, {"/", root / "hosts", root.path()}, root.path(),
                                paths::PathStyle::Posix);
    EXPECT_EQ(model.drives(), (std::vector<std::string>{"/", root.path()}));
}

TEST_F(PathDialogModelTest, TheThreeButtonsGiveTheOpenDirectoryNothingOrThePriorPath) {
    const PathDialogModel model = open(root / "a");
    EXPECT_EQ(model.setThisPath(), root / "a");
    // Called on the class without a model, so neither result can depend on the open directory: one
    // is always empty, the other hands back the path that was passed in.
    EXPECT_EQ(PathDialogModel::trashThisEntry(), "");
    EXPECT_EQ(PathDialogModel::cancelEntry("/art/bars"), "/art/bars");
    EXPECT_EQ(PathDialogModel::cancelEntry(""), "");
}

// Started on a share that is not a drive letter, the dialog shows that share
// in its drive list, chosen, whether or not it can be listed.
TEST(PathDialogModelDrives, TheStartDirectorysOwnRootJoinsTheDrives) {
    FaultyFileSystem files;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\\\\host\\share\\pics", "\\\\host\\share\\"},
        {"\\\\host\\share", "\\\\host\\share\\"},
        {"Q:\\FLOPPY", "Q:\\"},
    };
    for (const auto& [start, root] : cases) {
        // The drive list given is empty, so the single drive expected can only come from the start
        // path. A share's root gains a closing backslash, while the open directory stays spelled
        // as it was passed.
        const PathDialogModel model(files, {}, start, paths::PathStyle::Windows);
        EXPECT_EQ(model.drives(), std::vector<std::string>{root}) << start;
        EXPECT_EQ(model.driveIndex(), 0) << start;
        EXPECT_EQ(model.openDirectory(), start);
    }
}

TEST(PathDialogModelRoot, TheRootIsItsOwnDriveAndEndsInASlash) {
    FaultyFileSystem files;
    const PathDialogModel model(files, {"/"}, "/", paths::PathStyle::Posix);
    EXPECT_EQ(model.setThisPath(), "/");
    ASSERT_FALSE(model.entries().empty());
    EXPECT_EQ(model.entries()[0].label, "/");
    // The names in the root differ between machines, so only the start of the second row's path is
    // checked: one slash, then something else. Joining "/" and a name with another separator would
    // give "//name".
    EXPECT_EQ(model.entries()[1].path.substr(0, 1), "/");
    EXPECT_NE(model.entries()[1].path.substr(1, 1), "/");
}

}  // namespace
}  // namespace orlavin::testing
