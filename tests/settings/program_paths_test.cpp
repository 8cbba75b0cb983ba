// Where the program keeps its files, in both path styles.

#include <gtest/gtest.h>

#include "settings/program_paths.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using paths::PathStyle;
using settings::formPaths;

// Checks two ways to the program's paths: formPaths, which puts the file names behind the folders
// it is handed, and fixPaths, which takes the folders from a fake platform and also makes some of
// them. formPaths is given the style, the settings folder, the history folder and the start
// directory, in that order. The work directory and its two temp directories hang below the last
// one.
TEST(ProgramPaths, WindowsStyleJoinsPlainly) {
    const auto paths = formPaths(PathStyle::Windows, "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM", "C:\\");
    EXPECT_EQ(paths.settingsFile, "C:\\WINDOWS\\orlavin.ini");
    EXPECT_EQ(paths.optionsFile, "C:\\WINDOWS\\options.ini");
    EXPECT_EQ(paths.historyFile, "C:\\WINDOWS\\SYSTEM\\orlavin.hst");
    EXPECT_EQ(paths.workDirectory, "C:\\\\htmlwork");  // a drive root doubles the backslash
    EXPECT_EQ(paths.temp1Directory, "C:\\\\htmlwork\\temp1");
    EXPECT_EQ(paths.temp2Directory, "C:\\\\htmlwork\\temp2");
    EXPECT_EQ(paths.soundFile(settings::Sound::Start), "C:\\WINDOWS\\vkstart.wav");
}

TEST(ProgramPaths, AFailedLookupLooksInTheRoot) {
    // An empty folder still gets its separator, so "" and orlavin.ini give \orlavin.ini. The start
    // directory is a separate argument and is not affected.
    const auto paths = formPaths(PathStyle::Windows, "", "", "D:\\WORK");
    EXPECT_EQ(paths.settingsFile, "\\orlavin.ini");
    EXPECT_EQ(paths.historyFile, "\\orlavin.hst");
    EXPECT_EQ(paths.workDirectory, "D:\\WORK\\htmlwork");
}

TEST(ProgramPaths, PosixStyleUsesSlashes) {
    const auto paths = formPaths(PathStyle::Posix, "/home/u/.config/orlavin",
                                 "/home/u/.local/state/orlavin", "/home/u/art");
    EXPECT_EQ(paths.settingsFile, "/home/u/.config/orlavin/orlavin.ini");
    EXPECT_EQ(paths.optionsFile, "/home/u/.config/orlavin/options.ini");
    EXPECT_EQ(paths.historyFile, "/home/u/.local/state/orlavin/orlavin.hst");
    EXPECT_EQ(paths.temp2Directory, "/home/u/art/htmlwork/temp2");
    EXPECT_EQ(paths.inStartDirectory("htmldir.tmp"), "/home/u/art/htmldir.tmp");
}

// The tests on real folders write paths as the system they run on does.
const PathStyle kNative = platform::nativePathStyle();

TEST(ProgramPaths, EachCreationModeMakesOnlyItsDirectories) {
    struct Case {
        settings::PathCreation creation;
        std::vector<std::string> made;
    };
    // Whole vectors are compared, so the names in made must stand in the order directoryNames
    // gives them: config, start, state.
    for (const Case& c : std::vector<Case>{
             {settings::PathCreation::Nothing, {"start"}},
             {settings::PathCreation::HistoryOnly, {"start", "state"}},
             {settings::PathCreation::SettingsOnly, {"config", "start"}},
             {settings::PathCreation::Everything, {"config", "start", "state"}},
         }) {
        // A new directory for each case, so that folders made for one mode are not counted in the
        // next.
        TempDir dir;
        // The start directory is made by the test, not by fixPaths, which is why it is expected
        // even for Nothing.
        makeDirectory(dir / "start");
        FakePlatform fake;
        fake.directories.config = dir / "config";
        fake.directories.state = dir / "state";
        fake.files.currentDirectoryPath = dir / "start";
        const auto paths = settings::fixPaths(kNative, fake.directories, fake.files, c.creation);
        EXPECT_EQ(directoryNames(dir.path()), c.made);
        EXPECT_FALSE(fileExists(dir / "start/htmlwork")) << "made by a run with tile pages";
        // Found or not, the paths are the same: a look-up sees where the files will be.
        EXPECT_EQ(paths.settingsFile, paths::joinPath(dir / "config", "orlavin.ini", kNative));
        EXPECT_EQ(paths.historyFile, paths::joinPath(dir / "state", "orlavin.hst", kNative));
    }
}

}  // namespace
}  // namespace orlavin::testing
