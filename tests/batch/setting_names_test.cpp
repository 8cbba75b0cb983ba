// The names and values of `orlavin-batch set`: a folder as a user types it,
// made into the form the path dialog gives, in both path styles.

#include "batch/setting_names.h"

#include <gtest/gtest.h>

#include "settings/printable.h"

#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using paths::PathStyle;

// The style is an argument, so both tables run on any system. A relative value is joined to the
// start folder before its dots are resolved: "../art/./buttons/" from /home/ann gives
// /home/art/buttons. A ".." at the root stays there, and a root keeps its separator. A Windows
// path that begins with one backslash gets no drive from the start folder.
TEST(TypedFolder, IsMadeAbsoluteWithoutDotsOrATrailingSeparator) {
    struct Case {
        PathStyle style;
        std::string value;
        std::string expected;
    };
    const std::string home = "/home/ann";
    const std::string users = "C:\\Users\\ann";
    for (const Case& c : std::vector<Case>{
             {PathStyle::Posix, "art", "/home/ann/art"},
             {PathStyle::Posix, "../art/./buttons/", "/home/art/buttons"},
             {PathStyle::Posix, ".", "/home/ann"},
             {PathStyle::Posix, "//srv///pics/", "/srv/pics"},
             {PathStyle::Posix, "/", "/"},
             {PathStyle::Posix, "/a/../../..", "/"},
             {PathStyle::Posix, "my art, old", "/home/ann/my art, old"},
             {PathStyle::Windows, "art", "C:\\Users\\ann\\art"},
             {PathStyle::Windows, "../art/my buttons/", "C:\\Users\\art\\my buttons"},
             {PathStyle::Windows, "D:\\", "D:\\"},
             {PathStyle::Windows, "D:/pics/./", "D:\\pics"},
             {PathStyle::Windows, "C:\\..", "C:\\"},
             {PathStyle::Windows, "\\pics\\..\\web", "\\web"},
             {PathStyle::Windows, "\\\\server\\share\\pics\\", "\\\\server\\share\\pics"},
         }) {
        // Only the relative rows depend on this; an absolute value must come out the same from
        // either start.
        const std::string& start = c.style == PathStyle::Posix ? home : users;
        EXPECT_EQ(batch::typedFolder(c.value, start, c.style), c.expected) << c.value;
    }
}

// On the system the tests run on: only a folder that is there is taken.
TEST(ParseAssignment, AFolderMustBeThereAndARelativeOneIsTakenFromTheStart) {
    TempDir dir;
    makeDirectory(dir / "art");
    // There but not a folder, for the last case below; "gone" is never made.
    writeFile(dir / "notes.txt", "");
    // The paths are looked up on the real file system, so they must be in its own style.
    const PathStyle style = platform::nativePathStyle();
    platform::NativeFileSystem files;
    std::string problem;

    const auto taken = batch::parseAssignment("Buttons=art", files, dir.path(), style, problem);
    // Stops here on failure, since the lines below dereference the result.
    ASSERT_TRUE(taken) << problem;
    EXPECT_EQ(taken->setting->name, "buttons");
    EXPECT_EQ(taken->text, dir / "art");

    // An empty value is accepted and stays empty; it is not resolved to the start folder as "."
    // would be.
    const auto cleared = batch::parseAssignment("control=", files, dir.path(), style, problem);
    ASSERT_TRUE(cleared) << problem;
    EXPECT_EQ(cleared->text, "");

    // The message quotes the assignment as typed, then names the full path that was looked for.
    EXPECT_FALSE(batch::parseAssignment("bars=gone", files, dir.path(), style, problem));
    // Reported as every path the batch command prints.
    EXPECT_EQ(problem, "'bars=gone': no folder " + settings::printable(dir / "gone"));
    EXPECT_FALSE(
        batch::parseAssignment("browser-folder=notes.txt", files, dir.path(), style, problem));
    EXPECT_EQ(problem, "'browser-folder=notes.txt': " + settings::printable(dir / "notes.txt") +
                           " is not a folder");
}

}  // namespace
}  // namespace orlavin::testing
