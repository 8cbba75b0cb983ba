// What the batch command and the window's report show of a name: never a byte
// that a terminal acts on, nor a control that reorders the line.

#include <gtest/gtest.h>

#include "settings/printable.h"

namespace orlavin::testing {
namespace {

TEST(Printable, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/me/art/a.gif", "/home/me/art/a.gif"},
        {"red\x1b]0;title\x07.gif", "red<1b>]0;title<07>.gif"},
        {std::string("nul\0.gif", 8), "nul<00>.gif"},
        {"line\nbreak\r", "line<0a>break<0d>"},
        {"del\x7f", "del<7f>"},
        {"caf\xc3\xa9.gif", "caf\xc3\xa9.gif"},            // UTF-8 letters stay
        {"\xf0\x9f\x8c\x84.gif", "\xf0\x9f\x8c\x84.gif"},  // and four-byte ones
        {"c1\xc2\x9b"
         "31m",
         "c1<c2><9b>31m"},  // C1 CSI, encoded as UTF-8
        {"raw\x9b"
         "31m",
         "raw<9b>31m"},                          // C1 CSI as a lone byte
        {"bad\xff\xc3", "bad<ff><c3>"},          // not UTF-8, cut short
        {"over\xc0\xaf", "over<c0><af>"},        // an overlong '/'
        {"sur\xed\xa0\x80", "sur<ed><a0><80>"},  // a surrogate
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(settings::printable(text), shown) << shown;
    }
}

// A bidi control would reorder the rest of the report line: "\u202Egif.exe"
// shows as "exe.fig". Each becomes its bytes; the letters beside them stay.
TEST(Printable, BidiControlsAreEscapedAndTheirNeighboursKept) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"invoice\u202Efdp.exe", "invoice<e2><80><ae>fdp.exe"},  // right-to-left override
        {"\u202A\u202B\u202C\u202D", "<e2><80><aa><e2><80><ab><e2><80><ac><e2><80><ad>"},
        {"a\u2066b\u2067c\u2068d\u2069",
         "a<e2><81><a6>b<e2><81><a7>c<e2><81><a8>d<e2><81><a9>"},    // isolates
        {"\u200E\u200F\u061C", "<e2><80><8e><e2><80><8f><d8><9c>"},  // marks
        // Their neighbours in the code chart are letters or other marks: kept.
        {"\u2029\u202F\u2065\u206A\u200D\u061B\u05D0",
         "\u2029\u202F\u2065\u206A\u200D\u061B\u05D0"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(settings::printable(text), shown) << shown;
    }
}

// A path prints as the user types it, so it can be copied out of the report.
TEST(Printable, PathsOfEitherSystemStayAsTyped) {
    for (const char* path : {"C:\\Users\\ann\\AppData\\Roaming\\Orlavin\\orlavin.ini",
                             "\\\\server\\share\\my art\\a.gif", "C:\\trailing\\",
                             "/home/ann/it's [old] (1) & more>.gif", "back\\x00slash"}) {
        EXPECT_EQ(settings::printable(path), path);
    }
}

// "<" begins every escape, so a POSIX name that holds what looks like one
// cannot pass for the byte it would stand for.
TEST(Printable, ANameThatLooksLikeAnEscapeStaysDistinct) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a<0a>.gif", "a<3c>0a>.gif"},
        {"a\n.gif", "a<0a>.gif"},
        {"<<", "<3c><3c>"},
        {"<3c>", "<3c>3c>"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(settings::printable(text), shown) << shown;
    }
}

// A report line stays short whatever it names (a torn history line may be
// megabytes): the text is cut at a character, saying how much was left out.
TEST(Reportable, ALongTextIsCutAtACharacterAndEscaped) {
    const std::string kept(settings::kReportedBytes, 'x');
    const std::string almost = kept.substr(1);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {kept, kept},
        {kept + "y", kept + "… (1 more byte)"},
        {kept + std::string(50000, 'y'), kept + "… (50000 more bytes)"},
        {almost + "éz", almost + "… (3 more bytes)"},  // never half a character
        {"a\x1b[2J" + std::string(1, '\x1b'), "a<1b>[2J<1b>"},
        {std::string(settings::kReportedBytes + 2, '\n'),
         [] {
             std::string shown;
             for (size_t i = 0; i < settings::kReportedBytes; ++i) {
                 shown += "<0a>";
             }
             return shown + "… (2 more bytes)";
         }()},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(settings::reportable(text), shown) << text.size();
    }
}

}  // namespace
}  // namespace orlavin::testing
