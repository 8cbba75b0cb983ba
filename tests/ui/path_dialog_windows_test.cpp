// The path dialog on Windows: drive letters, and the tree from a drive's root.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_dir.h"
#include "ui/logic/path_dialog_model.h"

namespace orlavin::testing {
namespace {

using paths::PathStyle;

TEST(WindowsPathDialog, OffersTheDriveLettersAndOpensTheTreeFromTheDriveRoot) {
    TempDir dir;
    makeDirectory(dir / "ART\\BUTTONS");
    makeDirectory(dir / "ART\\BARS");
    platform::NativeFileSystem files;
    const std::vector<std::string> drives = ui::offeredDrives(files, PathStyle::Windows);
    EXPECT_NE(std::find(drives.begin(), drives.end(), "C:\\"), drives.end());
    for (const std::string& drive : drives) {
        EXPECT_TRUE(drive.size() == 3 && drive[1] == ':' && drive[2] == '\\') << drive;
    }

    ui::PathDialogModel model(files, drives, dir / "ART", PathStyle::Windows);
    EXPECT_EQ(model.drive(), "C:\\");
    EXPECT_EQ(model.openDirectory(), dir / "ART");
    const std::vector<ui::DirectoryEntry>& entries = model.entries();
    // At least the drive, ART and its two subfolders; the indices counted back from the end rely
    // on this.
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries.front().path, "C:\\");
    EXPECT_EQ(entries.front().label, "C:\\");
    // Each folder on the way lies in the one before it.
    for (size_t i = 1; i + 2 < entries.size(); ++i) {
        EXPECT_EQ(entries[i].path.rfind(entries[i - 1].path, 0), 0u) << entries[i].path;
        EXPECT_TRUE(entries[i].onOpenPath);
        EXPECT_EQ(entries[i].depth, static_cast<int>(i));
    }
    const ui::DirectoryEntry& art = entries[entries.size() - 3];
    EXPECT_EQ(art.path, dir / "ART");
    EXPECT_EQ(art.label, "ART");
    EXPECT_EQ(entries[entries.size() - 2].path, dir / "ART\\BARS");
    EXPECT_EQ(entries.back().label, "BUTTONS");
    EXPECT_FALSE(entries.back().onOpenPath);

    ASSERT_TRUE(model.openEntry(static_cast<int>(entries.size()) - 1));
    EXPECT_EQ(model.setThisPath(), dir / "ART\\BUTTONS");
}

}  // namespace
}  // namespace orlavin::testing
