// The settings file among what only POSIX has: FIFOs and devices.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_errors.h"
#include "settings/settings_file.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

TEST(SettingsFilePosix, AFifoOrADeviceIsNotReadAndHoldsNoReader) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
    // An endless device, named through a link as a dotfiles folder would.
    ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.ini").c_str()), 0);
    platform::NativeFileSystem files;
    for (const std::string name : {"fifo.ini", "zero.ini"}) {
        std::error_code ec;
        EXPECT_TRUE(settings::readSettingsItems(files, dir / name, ec).empty()) << name;
        EXPECT_EQ(ec, platform::FileError::NotAPlainFile) << name << ": " << ec.message();
        EXPECT_EQ(settings::readRunSettings(files, dir / name, ec).linesRead, 0) << name;
        EXPECT_EQ(ec, platform::FileError::NotAPlainFile) << name << ": " << ec.message();
    }
}

}  // namespace
}  // namespace orlavin::testing
