// What the batch command prints of a name: never a byte that a terminal acts on.

#include <gtest/gtest.h>

#include "batch/printable.h"

namespace orlavin::testing {
namespace {

TEST(Printable, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/me/art/a.gif", "/home/me/art/a.gif"},
        {"red\x1b]0;title\x07.gif", "red\\x1b]0;title\\x07.gif"},
        {std::string("nul\0.gif", 8), "nul\\x00.gif"},
        {"line\nbreak\r", "line\\x0abreak\\x0d"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9.gif", "caf\xc3\xa9.gif"},            // UTF-8 letters stay
        {"\xf0\x9f\x8c\x84.gif", "\xf0\x9f\x8c\x84.gif"},  // and four-byte ones
        {"c1\xc2\x9b"
         "31m",
         "c1\\xc2\\x9b31m"},  // C1 CSI, encoded as UTF-8
        {"raw\x9b"
         "31m",
         "raw\\x9b31m"},                            // C1 CSI as a lone byte
        {"bad\xff\xc3", "bad\\xff\\xc3"},           // not UTF-8, cut short
        {"over\xc0\xaf", "over\\xc0\\xaf"},         // an overlong '/'
        {"sur\xed\xa0\x80", "sur\\xed\\xa0\\x80"},  // a surrogate
        {"back\\x00slash", "back\\\\x00slash"},     // no escape can be faked
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(batch::printable(text), shown) << shown;
    }
}

}  // namespace
}  // namespace orlavin::testing
