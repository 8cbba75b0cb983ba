// Paths as text in both styles: where the root ends, what a typed folder comes
// to, and the file URL a page links a folder by.

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "paths/paths.h"

namespace orlavin::testing {
namespace {

using paths::fileUrl;
using paths::PathStyle;

// A path in a style, and what a function makes of it.
struct Case {
    PathStyle style;
    std::string_view path;
    std::string_view expected;
};

TEST(RootOf, EachKindOfRoot) {
    const Case cases[] = {
        {PathStyle::Posix, "/home/u", "/"},
        {PathStyle::Posix, "/", "/"},
        {PathStyle::Posix, "//srv/x", "/"},  // no network paths in Posix style
        {PathStyle::Posix, "home/u", ""},
        {PathStyle::Posix, "C:/x", ""},  // no drives either
        {PathStyle::Posix, "", ""},
        {PathStyle::Windows, "C:\\GIFS", "C:\\"},
        {PathStyle::Windows, "C:\\", "C:\\"},
        {PathStyle::Windows, "C:GIFS", "C:"},
        {PathStyle::Windows, "C:", "C:"},
        {PathStyle::Windows, "\\GIFS", "\\"},
        {PathStyle::Windows, "\\\\SERVER\\SHARE\\GIFS", "\\\\SERVER\\SHARE"},
        {PathStyle::Windows, "\\\\SERVER\\SHARE", "\\\\SERVER\\SHARE"},
        {PathStyle::Windows, "\\\\SERVER", "\\\\SERVER"},
        {PathStyle::Windows, "GIFS\\A", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths::rootOf(c.path, c.style), c.expected) << c.path;
        EXPECT_EQ(paths::isAbsolute(c.path, c.style), !c.expected.empty()) << c.path;
    }
}

TEST(DriveRootOf, TheDriveAPathLiesOn) {
    EXPECT_EQ(paths::driveRootOf("C:\\GIFS", PathStyle::Windows), "C:\\");
    EXPECT_EQ(paths::driveRootOf("D:GIFS", PathStyle::Windows), "D:\\");
    EXPECT_EQ(paths::driveRootOf("\\\\SERVER\\SHARE", PathStyle::Windows), "");
    EXPECT_EQ(paths::driveRootOf("GIFS", PathStyle::Windows), "");
    EXPECT_EQ(paths::driveRootOf("relative", PathStyle::Posix), "/");
}

TEST(NormalFolder, NamesTakenOutAndTheRootKept) {
    const Case cases[] = {
        {PathStyle::Posix, "/a/./b/../c/", "/a/c"},
        {PathStyle::Posix, "/a//b", "/a/b"},
        {PathStyle::Posix, "/..", "/"},
        {PathStyle::Posix, "/", "/"},
        {PathStyle::Posix, "a/../b/", "a/../b"},  // relative: only its end
        {PathStyle::Windows, "C:\\A\\..\\B\\", "C:\\B"},
        {PathStyle::Windows, "C:\\..", "C:\\"},
        {PathStyle::Windows, "\\A\\.\\B", "\\A\\B"},
        // what ".." means on a share or a drive's current folder is the system's to say
        {PathStyle::Windows, "\\\\SERVER\\SHARE\\..\\X\\", "\\\\SERVER\\SHARE\\..\\X"},
        {PathStyle::Windows, "C:A\\..\\", "C:A\\.."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths::normalFolder(c.path, c.style), c.expected) << c.path;
    }
}

TEST(SamePath, CaseCountsOnlyWherePathsKeepIt) {
    EXPECT_TRUE(paths::isUnder("C:\\gifs\\a", "C:\\GIFS", PathStyle::Windows));
    EXPECT_FALSE(paths::isUnder("/home/Gifs/a", "/home/gifs", PathStyle::Posix));
    EXPECT_FALSE(paths::isUnder("/home/gifs2", "/home/gifs", PathStyle::Posix));
    EXPECT_TRUE(paths::isUnder("/home", "/", PathStyle::Posix));
}

TEST(FileUrl, WindowsStyle) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\GIFS\\BUTTONS", "file:///c|/gifs/buttons"},
        {"C:\\", "file:///c|/"},
        // every backslash, however many
        {"C:\\A\\B\\C\\D\\E\\F\\G\\H\\I\\J\\K\\L", "file:///c|/a/b/c/d/e/f/g/h/i/j/k/l"},
        // the whole path, however long
        {"C:\\" + std::string(150, 'X'), "file:///c|/" + std::string(150, 'x')},
        // only the first colon
        {"C:\\A:B", "file:///c|/a:b"},
        // a network path has no drive to mark
        {"\\\\SERVER\\SHARE", "file://///server/share"},
    };
    for (const auto& [dir, url] : cases) {
        EXPECT_EQ(fileUrl(dir, PathStyle::Windows), url) << dir;
    }
}

// A link from a page to a file, as a tree of folders that moves as one reads
// it; nothing where only the whole path says what is meant.
TEST(RelativePath, FromAPageToAFileUnderTheSameRoot) {
    const std::vector<
        std::tuple<PathStyle, std::string_view, std::string_view, std::optional<std::string>>>
        cases = {
            {PathStyle::Posix, "/art/web/orlavin.htm", "/art/web/buttons.htm", "buttons.htm"},
            {PathStyle::Posix, "/art/web/orlavin.htm", "/art/gifs/a b.gif", "../gifs/a b.gif"},
            {PathStyle::Posix, "/art/web/orlavin.htm", "/art/web/sub/x.gif", "sub/x.gif"},
            {PathStyle::Posix, "/orlavin.htm", "/home/u/x.gif", "home/u/x.gif"},
            {PathStyle::Posix, "/a/b/c/p.htm", "/x.gif", "../../../x.gif"},
            {PathStyle::Posix, "/art//web/p.htm", "/art/x.gif", "../x.gif"},
            // a folder named like the page's own: only folders are shared
            {PathStyle::Posix, "/art/x/p.htm", "/art/x", "../x"},
            {PathStyle::Posix, "/art/web/p.htm", "/art/../x.gif", std::nullopt},
            {PathStyle::Posix, "/art/./p.htm", "/art/x.gif", std::nullopt},
            {PathStyle::Posix, "art/p.htm", "/art/x.gif", std::nullopt},
            {PathStyle::Windows, "C:\\WEB\\orlavin.htm", "c:\\web\\Gifs\\a.gif", "Gifs/a.gif"},
            {PathStyle::Windows, "C:\\WEB\\orlavin.htm", "C:\\GIFS\\a.gif", "../GIFS/a.gif"},
            {PathStyle::Windows, "C:\\WEB\\orlavin.htm", "D:\\GIFS\\a.gif", std::nullopt},
            {PathStyle::Windows, "\\\\S\\SHARE\\WEB\\o.htm", "\\\\S\\SHARE\\G\\a.gif",
             "../G/a.gif"},
            {PathStyle::Windows, "\\\\S\\SHARE\\WEB\\o.htm", "\\\\S\\OTHER\\a.gif", std::nullopt},
            {PathStyle::Windows, "C:WEB\\o.htm", "C:WEB\\a.gif", std::nullopt},
        };
    for (const auto& [style, from, to, expected] : cases) {
        EXPECT_EQ(paths::relativePath(from, to, style), expected) << from << " to " << to;
    }
}

TEST(FileUrl, PosixStyleKeepsThePath) {
    EXPECT_EQ(fileUrl("/home/u/Gifs", PathStyle::Posix), "file:///home/u/Gifs");
    EXPECT_EQ(fileUrl("/", PathStyle::Posix), "file:///");
}

}  // namespace
}  // namespace orlavin::testing
