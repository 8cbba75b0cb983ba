// The options file among what only POSIX has: links, file modes and FIFOs.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/options_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

// Runs readOptionsFile and saveOptionsFile against real links, mode bits and FIFOs in a fresh
// temporary folder, then asks lstat or stat what is left at the path. The options built here
// differ from the defaults and from what the test files hold, so a save has a change to write and
// cannot pass by doing nothing. Saves return an error code, which reads as false on success.
settings::Options gifOnly() {
    settings::Options options;
    options.imageTypes = {false, {"gif"}};
    return options;
}

TEST(OptionsFilePosix, ALinkStaysALinkAndItsTargetTakesTheSave) {
    TempDir dir;
    FaultyFileSystem files;
    makeDirectory(dir / "dotfiles");
    writeFile(dir / "dotfiles/options.ini", "# shared\n");
    const std::string path = dir / "options.ini";
    ASSERT_EQ(::symlink("dotfiles/options.ini", path.c_str()), 0);
    std::error_code ec;
    EXPECT_EQ(settings::readOptionsFile(files, path, ec).problems.size(), 0u);
    ASSERT_FALSE(ec);
    ASSERT_FALSE(settings::saveOptionsFile(files, path, gifOnly()));
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report a regular file even if the
    // link had survived.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(dir / "dotfiles/options.ini"), "# shared\nimage types = gif\n");
    EXPECT_EQ(directoryNames(dir / "dotfiles"), std::vector<std::string>{"options.ini"});
}

TEST(OptionsFilePosix, APrivateFileStaysPrivate) {
    TempDir dir;
    FaultyFileSystem files;
    const std::string path = dir / "options.ini";
    writeFile(path, "image types = png\n");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Under this mask a file newly created with mode 0666 would come out as 0644, so 0600 has to
    // come from the old file. The mask belongs to the whole process, hence it is put back before
    // an assertion can leave the test.
    const mode_t mask = ::umask(022);
    const std::error_code saved = settings::saveOptionsFile(files, path, gifOnly());
    ::umask(mask);
    ASSERT_FALSE(saved) << saved.message();
    EXPECT_EQ(readFile(path), "image types = gif\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(OptionsFilePosix, AFifoIsNotReadNorReplaced) {
    TempDir dir;
    FaultyFileSystem files;
    const std::string path = dir / "options.ini";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::error_code ec;
    settings::readOptionsFile(files, path, ec);
    EXPECT_EQ(ec, settings::OptionsFileError::NotAPlainFile);
    EXPECT_EQ(settings::saveOptionsFile(files, path, gifOnly()),
              settings::OptionsFileError::NotAPlainFile);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace orlavin::testing
