// One tile page for each background, however many share a base name.

#include "pages/tile_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlavin::testing {
namespace {

using paths::PathStyle;

// An entry takes its name up to the first dot plus ".htm" while no earlier entry has that base,
// else its whole name plus ".htm". The style decides when two bases are the same: in Posix "SKY"
// and "sky" differ, so sky.jpg still gets sky.htm, while in Windows they are one, the accented
// capital included.
TEST(TileNames, TheFirstOfABaseNameGetsItAndTheRestTheirWholeName) {
    struct Case {
        PathStyle style;
        std::vector<std::string> entries;
        std::vector<std::string> pages;
    };
    for (const Case& c : std::vector<Case>{
             {PathStyle::Posix,
              {"SKY.GIF", "MY.BACK.GIF", "sky.jpg", "SKY.JPG", "MY.GIF", ".gif", ".jpg"},
              {"SKY.htm", "MY.htm", "sky.htm", "SKY.JPG.htm", "MY.GIF.htm", ".htm", ".jpg.htm"}},
             // In any order, not only the listing's.
             {PathStyle::Posix,
              {"b.gif", "a.gif", "b.jpg", "a.jpg"},
              {"b.htm", "a.htm", "b.jpg.htm", "a.jpg.htm"}},
             {PathStyle::Windows,
              {"SKY.GIF", "sky.jpg", "Sky.Gif.gif", "caf\xC3\xA9.gif", "CAF\xC3\xA9.jpg"},
              {"SKY.htm", "sky.jpg.htm", "Sky.Gif.gif.htm", "caf\xC3\xA9.htm",
               "CAF\xC3\xA9.jpg.htm"}},
         }) {
        // A new object for each case, since it remembers the bases it has handed out.
        pages::TileNames names(c.style);
        std::vector<std::string> pages;
        for (const std::string& entry : c.entries) {
            pages.push_back(names.pageNameOf(entry));
        }
        EXPECT_EQ(pages, c.pages) << c.entries[0];
    }
}

TEST(TileNames, ManyNamesKeepTheirOwnPages) {
    // Past every growth of the table, each base once and then again.
    std::vector<std::string> entries;
    for (int i = 0; i < 5000; ++i) {
        entries.push_back("img" + std::to_string(i) + ".gif");
    }
    for (int i = 0; i < 5000; ++i) {
        entries.push_back("img" + std::to_string(i) + ".jpg");
    }
    pages::TileNames names(PathStyle::Posix);
    for (size_t i = 0; i < entries.size(); ++i) {
        // The second half meets every base again: entry 5000 is "img0.jpg", whose base went to
        // "img0.gif", so it gets "img0.jpg.htm".
        const std::string expected =
            i < 5000 ? "img" + std::to_string(i) + ".htm" : entries[i] + ".htm";
        ASSERT_EQ(names.pageNameOf(entries[i]), expected) << i;
    }
}

}  // namespace
}  // namespace orlavin::testing
