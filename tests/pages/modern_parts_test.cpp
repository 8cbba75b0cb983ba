// The parts of modern pages that the golden pages cannot show one by one: the
// escapes of a name in each place it enters, sizes in words, and which pages a
// long series links.

#include <gtest/gtest.h>

#include "pages/html_escape.h"
#include "pages/modern_page.h"
#include "pages/modern_style.h"

namespace orlavin::testing {
namespace {

TEST(ModernUrls, ANameCannotLeaveItsAttributeOrItsUrl) {
    struct Case {
        std::string name;
        std::string relative;  // src and href beside the page
        std::string css;       // inside url() of a style attribute
    };
    for (const Case& c : std::vector<Case>{
             {"plain.gif", "plain.gif", "url(plain.gif)"},
             {"a b.gif", "a%20b.gif", "url(a%20b.gif)"},
             {" lead.gif", "%20lead.gif", "url(%20lead.gif)"},
             {"trail.gif ", "trail.gif%20", "url(trail.gif%20)"},
             {"a&b.gif", "a&amp;b.gif", "url(a&amp;b.gif)"},
             {"<x>\"y\".gif", "%3Cx%3E%22y%22.gif", "url(%3Cx%3E%22y%22.gif)"},
             {"#1?2%3.gif", "%231%3F2%253.gif", "url(%231%3F2%253.gif)"},
             {"it's (1).gif", "it's%20(1).gif", "url(it%27s%20%281%29.gif)"},
             {"[a]{b}|c^d`e\\f.gif", "%5Ba%5D%7Bb%7D%7Cc%5Ed%60e%5Cf.gif",
              "url(%5Ba%5D%7Bb%7D%7Cc%5Ed%60e%5Cf.gif)"},
             {"caf\xC3\xA9.gif", "caf%C3%A9.gif", "url(caf%C3%A9.gif)"},
             {"tab\there.gif", "tab%09here.gif", "url(tab%09here.gif)"},
             // No name beside the page is a scheme, "file:" included.
             {"javascript:x.svg", "javascript%3Ax.svg", "url(javascript%3Ax.svg)"},
             {"file:x.gif", "file%3Ax.gif", "url(file%3Ax.gif)"},
         }) {
        std::string relative;
        pages::appendNameUrlAttribute(relative, c.name);
        EXPECT_EQ(relative, c.relative) << c.name;
        std::string css;
        pages::appendCssUrl(css, c.name);
        EXPECT_EQ(css, c.css) << c.name;
    }
}

// A name that is no valid UTF-8 (an old Latin-1 collection), or that holds a
// noncharacter or a control character, reads with U+FFFD in its place; its
// URL keeps the exact bytes.
TEST(ModernText, WhatIsNoValidTextReadsAsTheReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"caf\xC3\xA9 & <b>.gif", "caf\xC3\xA9 &amp; &lt;b&gt;.gif"},
             {"caf\xE9.gif", "caf" + r + ".gif"},
             {"\xFF\xFE.gif", r + r + ".gif"},
             {"cut\xE2\x82", "cut" + r + r},
             {"over\xC0\xAF.gif", "over" + r + r + ".gif"},                // an overlong "/"
             {"sur\xED\xA0\x80.gif", "sur" + r + r + r + ".gif"},          // a surrogate
             {"non\xEF\xB7\x90.gif", "non" + r + r + r + ".gif"},          // U+FDD0
             {"non\xF0\x9F\xBF\xBF.gif", "non" + r + r + r + r + ".gif"},  // U+1FFFF
             {"tab\there\x7F\xC2\x85.gif", "tab" + r + "here" + r + r + r + ".gif"},
             {"emoji\xF0\x9F\x98\x80.gif", "emoji\xF0\x9F\x98\x80.gif"},
         }) {
        std::string shown;
        pages::appendReadableText(shown, name);
        EXPECT_EQ(shown, text) << name;
    }
    std::string url;
    pages::appendNameUrlAttribute(url, "caf\xE9.gif");
    EXPECT_EQ(url, "caf%E9.gif");
}

// Links between the files of a run go relative to the page wherever they can,
// so the tree works served by a web server or moved; else the whole URL.
TEST(ModernUrls, ALinkIsRelativeToItsPageUnderOneRoot) {
    std::string link;
    pages::appendModernLink(link, "/home/ann/web/orlavin.htm", "/home/ann/my art/x:y #1.gif",
                            paths::PathStyle::Posix);
    EXPECT_EQ(link, "../my%20art/x%3Ay%20%231.gif");
    link.clear();
    pages::appendModernLink(link, "C:\\WEB\\orlavin.htm", "D:\\ART\\a b.gif",
                            paths::PathStyle::Windows);
    EXPECT_EQ(link, "file:///d:/art/a%20b.gif");
    // As a url() in a style attribute: quotes and brackets encoded too, the scheme's colon kept.
    std::string css;
    pages::appendModernCssUrl(css, "/home/ann/web/orlavin.htm", "/home/ann/art/it's (1).gif",
                              paths::PathStyle::Posix);
    EXPECT_EQ(css, "url(../art/it%27s%20%281%29.gif)");
    css.clear();
    pages::appendModernCssUrl(css, "C:\\WEB\\orlavin.htm", "D:\\ART\\(a).gif",
                              paths::PathStyle::Windows);
    EXPECT_EQ(css, "url(file:///d:/art/%28a%29.gif)");
}

TEST(ModernUrls, AnAbsoluteUrlKeepsItsFileSchemeAndEncodesTheRest) {
    std::string url;
    pages::appendModernUrlAttribute(url, "file:///home/ann/my art/caf\xC3\xA9 [1]/x:y.gif");
    EXPECT_EQ(url, "file:///home/ann/my%20art/caf%C3%A9%20%5B1%5D/x%3Ay.gif");
    // A drive letter's "|" is the colon a browser expects; a later "|" is encoded.
    url.clear();
    pages::appendModernUrlAttribute(url, "file:///c|/my art/a|b:c.gif");
    EXPECT_EQ(url, "file:///c:/my%20art/a%7Cb%3Ac.gif");
    url.clear();
    pages::appendModernUrlAttribute(url, "file:///c:/x.gif");
    EXPECT_EQ(url, "file:///c:/x.gif");
    // The classic escape keeps its blanks, as classic pages always had them.
    url.clear();
    pages::appendUrlAttribute(url, "file:///home/ann/my art/[1].gif");
    EXPECT_EQ(url, "file:///home/ann/my art/[1].gif");
}

TEST(ModernFacts, SizesInWordsAndFactsInTheirOrder) {
    const std::string nb = "\xC2\xA0";
    struct Case {
        std::uint64_t bytes;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{
             {0, "0" + nb + "B"},
             {1023, "1023" + nb + "B"},
             {1024, "1.0" + nb + "KiB"},
             {1536, "1.5" + nb + "KiB"},
             {10188, "9.9" + nb + "KiB"},
             {10189, "10" + nb + "KiB"},  // 9.95 rounds to ten: no decimal
             {1048524, "1024" + nb + "KiB"},
             {1048525, "1.0" + nb + "MiB"},
             {5ull << 30, "5.0" + nb + "GiB"},
             {platform::kUnknownSize, ""},
         }) {
        EXPECT_EQ(pages::modern::sizeText(c.bytes), c.text) << c.bytes;
    }

    generation::ImageDetails details;
    std::string facts;
    pages::modern::appendFacts(facts, details);
    EXPECT_EQ(facts, "") << "nothing known, nothing said";
    details = {{images::ImageType::Png, 88, 31, true}, 2048, {}};
    pages::modern::appendFacts(facts, details);
    EXPECT_EQ(facts, "88 × 31 · PNG · 2.0" + nb + "KiB · transparency");
}

TEST(ModernFacts, OnlyAColourOfSixHexDigitsEntersAStyleSheet) {
    EXPECT_EQ(pages::modern::cssColour("#BFBFBF"), "#BFBFBF");
    EXPECT_EQ(pages::modern::cssColour("#228b22"), "#228b22");
    for (const char* bad : {"", "#FFF", "BFBFBF", "#BFBFBG", "#BFBFBF}", "red"}) {
        EXPECT_EQ(pages::modern::cssColour(bad), "") << bad;
    }
}

TEST(ModernNavigation, AShortSeriesLinksEveryPageALongOneAFewNearAndFar) {
    std::vector<int> all;
    for (int n = 1; n <= 40; ++n) {
        all.push_back(n);
    }
    for (int current : {1, 17, 40}) {
        EXPECT_EQ(pages::linkedPages(current, 40), all) << current;
    }
    EXPECT_EQ(pages::linkedPages(1, 1), std::vector<int>{1});
    // 11,112 pages (a million images at 90): the ends, three on each side, every 556th.
    EXPECT_EQ(pages::linkedPages(5000, 11112),
              (std::vector<int>{1,    556,  1112, 1668, 2224, 2780,  3336,  3892, 4448, 4997,
                                4998, 4999, 5000, 5001, 5002, 5003,  5004,  5560, 6116, 6672,
                                7228, 7784, 8340, 8896, 9452, 10008, 10564, 11112}));
    // Near an end, the near pages stop at it.
    EXPECT_EQ(pages::linkedPages(2, 41),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 41}));
}

TEST(ModernNavigation, ASeriesCarriesItsNamesWhileNamesTimesPagesStaySmall) {
    struct Case {
        size_t names;
        int pages;
        bool carried;
    };
    for (const Case& c : std::vector<Case>{
             {61, 2, true},        // the usual short series
             {100'000, 2, true},   // two long pages: each carries the other's 50,000
             {100'001, 2, false},  // one more and the names over the series pass 200,000
             {2'000, 100, true},   // pages of 20
             {2'001, 100, false},
             {100'000, 500, false},  // 50 million names over the series
             {1'000'000, 11'112, false},
             {50, 1, false},  // one page has no others to carry
         }) {
        EXPECT_EQ(pages::carriesSeriesNames(c.names, c.pages), c.carried)
            << c.names << " names on " << c.pages << " pages";
    }
}

}  // namespace
}  // namespace orlavin::testing
