// Paths shortened in the middle: the last name kept, whole characters only.

#include <gtest/gtest.h>

#include "ui/logic/path_elision.h"

namespace orlavin::testing {
namespace {

// Bytes, but the ellipsis as one: so a cut can fall inside a two-byte letter.
int bytesWide(std::string_view text) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The ellipsis takes three bytes in UTF-8. The index skips two here and the loop's own
        // step takes the third, so it adds one to the width, while a two-byte é adds two.
        if (text.substr(i, ui::kEllipsis.size()) == ui::kEllipsis) {
            i += ui::kEllipsis.size() - 1;
        }
        ++width;
    }
    return width;
}

struct ElisionCase {
    const char* name;
    const char* path;
    int available;
    const char* shown;
    // Comes last with a default, so that only the Windows case has to name a style.
    paths::PathStyle style = paths::PathStyle::Posix;
};

void PrintTo(const ElisionCase& c, std::ostream* os) {
    *os << c.name;
}

class Elision : public ::testing::TestWithParam<ElisionCase> {};

TEST_P(Elision, KeepsTheLastNameAndWholeCharacters) {
    const ElisionCase& c = GetParam();
    EXPECT_EQ(ui::elidePath(c.path, c.available, bytesWide, c.style), c.shown);
}

// In MiddleGoes "/home/a" takes 7, the ellipsis 1 and "/buttons" 8, which fills the 16 available.
// In NoCutInsideALetterAtTheStart "/caf", the ellipsis and "/x" take 7 of 8: the free place would
// hold only half of the é, so it stays empty. The same happens from the other side in
// NoCutInsideALetterAtTheEnd, where 9 of 10 are used. With no room at all the ellipsis is still
// shown, although it is wider than the space.
INSTANTIATE_TEST_SUITE_P(
    Paths, Elision,
    ::testing::Values(
        ElisionCase{"FitsAsItIs", "/usr/bin", 8, "/usr/bin"},
        ElisionCase{"MiddleGoes", "/home/ann/pictures/buttons", 16, "/home/a\u2026/buttons"},
        ElisionCase{"TrailingSlashStaysWithTheName", "/home/ann/web/", 10, "/hom\u2026/web/"},
        ElisionCase{"NoCutInsideALetterAtTheStart", "/caf\u00e9abc/x", 8, "/caf\u2026/x"},
        ElisionCase{"ALastNameTooWideKeepsItsEnd", "/a/averyveryverylongname", 10,
                    "\u2026ylongname"},
        ElisionCase{"NoCutInsideALetterAtTheEnd", "/a/\u00e9abcdefgh", 10, "\u2026abcdefgh"},
        ElisionCase{"NoSeparatorAtAll", "abcdefgh", 4, "\u2026fgh"},
        ElisionCase{"NoRoomAtAll", "/a/b", 0, "\u2026"},
        ElisionCase{"WindowsKeepsTheLastFolder", "C:\\Users\\ann\\My Pictures\\buttons", 16,
                    "C:\\User\u2026\\buttons", paths::PathStyle::Windows},
        ElisionCase{"ABackslashIsANameInAPosixPath", "/home/ann/a\\b", 8, "/ho\u2026/a\\b"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orlavin::testing
