// The help as plain text, for a window without an HTML view: each kind of
// block of the help file laid out as lines, inline tags dropped, entities
// decoded; and the tooltip that says what the caption NetScape means today.

#include "ui/logic/help_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

namespace orlavin::testing {
namespace {

// One row of the table below. The html goes in, text is the whole result expected, down to the
// last line end, and what describes the rule the row stands for.
struct PlainCase {
    const char* what;
    const char* html;
    const char* text;
};

// GoogleTest finds this by the argument's type and prints it for a failing row; without it the
// struct would be shown as raw bytes, that is, pointer values.
void PrintTo(const PlainCase& plain, std::ostream* out) {
    *out << plain.what;
}

class HelpPlainText : public ::testing::TestWithParam<PlainCase> {};

TEST_P(HelpPlainText, LaysTheBlocksOutAsLines) {
    EXPECT_EQ(ui::helpPlainText(GetParam().html), GetParam().text);
}

// Runs of blanks are joined before a heading is measured: "Orlavin  Help" becomes 12 characters
// and gets 12 equals signs. Blocks are parted by one empty line, yet the text ends in a single
// line end. The rows are named Case0, Case1 and so on, because GoogleTest takes letters, digits
// and underscores in a test name, not the blanks and commas of what.
INSTANTIATE_TEST_SUITE_P(
    Blocks, HelpPlainText,
    ::testing::Values(
        PlainCase{"head left out, headings underlined",
                  "<html><head><title>Help</title></head><body><h1>Orlavin  Help</h1>"
                  "<h2><a name=\"x\">Contents</a></h2></body></html>",
                  "Orlavin Help\n============\n\nContents\n--------\n"},
        PlainCase{"paragraphs apart, blanks and line ends one space, inline tags dropped",
                  "<p>Press\n   <b>Create HTML Files</b>.</p>\n<p>Then <tt>orlavin.htm</tt></p>",
                  "Press Create HTML Files.\n\nThen orlavin.htm\n"},
        PlainCase{"bullets and numbers, each list counted from one",
                  "<ul>\n<li>one\nitem</li>\n<li>two</li></ul><ol><li>first</li><li>second</li>"
                  "</ol><ol><li>again</li></ol>",
                  "  \u2022 one item\n  \u2022 two\n\n  1. first\n  2. second\n\n  1. again\n"},
        PlainCase{"preformatted text as it stands, the line end after its tag dropped",
                  "<p>In a terminal:</p><pre>\norlavin-batch defaults\n  cp -R a  b</pre><p>x</p>",
                  "In a terminal:\n\norlavin-batch defaults\n  cp -R a  b\n\nx\n"},
        PlainCase{"a table row a line, its cells joined by a dash",
                  "<table><tr><th>File</th><th>Where</th></tr>\n<tr><td><tt>orlavin.ini</tt></td>"
                  "<td>the\nsettings folder</td></tr></table>",
                  "File \u2014 Where\norlavin.ini \u2014 the settings folder\n"},
        PlainCase{"entities decoded; an unknown one and a bare ampersand stand as written",
                  "<p>&lt;b&gt; &amp; &quot;x&quot; &hellip; &#233; &#x263A; &bogus; R&D</p>",
                  "<b> & \"x\" \u2026 \u00e9 \u263a &bogus; R&D\n"},
        PlainCase{"a tag cut off at the end ends the text", "<p>kept</p><p", "kept\n"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(HelpPlainText, TheShippedHelpKeepsEverySectionAndNoTag) {
    std::ifstream file(ORLAVIN_SOURCE_DIR "/resources/orlavin.hlp", std::ios::binary);
    // ends the test here, since an empty text would pass both checks for absence further down.
    ASSERT_TRUE(file) << "no help file";
    std::stringstream html;
    html << file.rdbuf();
    const std::string text = ui::helpPlainText(html.str());
    // The first heading is looked for with its underline, 15 dashes for 15 letters, which proves
    // it was laid out as a heading and not as a paragraph. The other two are matched by their
    // words alone.
    for (const char* heading : {"Getting started\n---------------", "The files Orlavin writes",
                                "The Options dialog: image types and page style"}) {
        EXPECT_NE(text.find(heading), std::string::npos) << heading;
    }
    // A decoded &lt; would fail this too, so the shipped help must do without a literal less-than
    // sign in its text.
    EXPECT_EQ(text.find('<'), std::string::npos);
    EXPECT_EQ(text.find("&hellip;"), std::string::npos);
}

TEST(NetscapeCaptionTip, NamesTheProgramThatOpensPagesOnEachSystem) {
    // The path style is passed in, so both wordings are checked on whatever system runs the test.
    const std::string posix = ui::netscapeCaptionTip(paths::PathStyle::Posix);
    const std::string windows = ui::netscapeCaptionTip(paths::PathStyle::Windows);
    EXPECT_NE(posix.find("folder of the program that opens pages: xdg-open"), std::string::npos)
        << posix;
    EXPECT_NE(windows.find("netscape.exe or explorer.exe"), std::string::npos) << windows;
    EXPECT_EQ(posix.find("explorer.exe"), std::string::npos) << posix;
}

}  // namespace
}  // namespace orlavin::testing
