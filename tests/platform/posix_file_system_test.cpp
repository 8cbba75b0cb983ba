// What only the POSIX file system has: a full device, file modes and symbolic links.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "platform/file_system.h"
#include "platform/write_text_file.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using platform::NativeFileSystem;

TEST(WriteLines, AFullDiskIsReportedByClose) {
    NativeFileSystem files;
    std::error_code ec;
    auto out = files.appendText("/dev/full", ec, platform::WhenMissing::Create);
    ASSERT_TRUE(out) << ec.message();
    out->writeLine("lost");
    EXPECT_EQ(out->close(), std::errc::no_space_on_device);
}

TEST(WriteTextFile, AFileOpenedButNotWrittenIsReportedAsOpened) {
    NativeFileSystem files;
    bool opened = false;
    EXPECT_EQ(
        platform::writeTextFile(files, "/dev/full", platform::WriteMode::Append, {"x"}, &opened),
        std::errc::no_space_on_device);
    EXPECT_TRUE(opened);
}

TEST(WriteTextFile, AWrittenFileIsReadableByOthersInEveryMode) {
    for (const platform::WriteMode mode :
         {platform::WriteMode::Create, platform::WriteMode::Append, platform::WriteMode::Replace}) {
        TempDir dir;
        NativeFileSystem files;
        writeFile(dir / "f", "old\r\n");
        ::chmod((dir / "f").c_str(), 0644);
        const mode_t mask = ::umask(022);
        EXPECT_FALSE(platform::writeTextFile(files, dir / "f", mode, {"a"}));
        // A replaced file is readable by others as a plainly created one, not private.
        struct stat st {};
        ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0044, 0044u) << static_cast<int>(mode);
        ::umask(mask);
    }
}

TEST(FileSystem, ListingTellsTheKindOfEveryEntryLinksFollowed) {
    TempDir dir;
    NativeFileSystem files;
    touchFiles(dir.path(), {"a.gif"});
    makeDirectory(dir / "sub");
    ASSERT_EQ(::symlink((dir / "a.gif").c_str(), (dir / "link.gif").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "nowhere").c_str(), (dir / "dangling.gif").c_str()), 0);
    std::vector<platform::DirEntry> entries;
    ASSERT_FALSE(files.listDirectory(dir.path(), entries));
    std::map<std::string, platform::FileKind> kinds;
    for (const auto& e : entries) {
        kinds[e.name] = e.kind;
    }
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds["a.gif"], platform::FileKind::Regular);
    EXPECT_EQ(kinds["link.gif"], platform::FileKind::Regular);
    EXPECT_EQ(kinds["sub"], platform::FileKind::Directory);
    EXPECT_EQ(kinds["dangling.gif"], platform::FileKind::Other);
}

}  // namespace
}  // namespace orlavin::testing
