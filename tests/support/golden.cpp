/*
 * Compares a file written by the program, byte for byte, with an expected text built from a
 * hand-written one, and reports a mismatch as one test failure showing the first differing line of
 * both.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace orlavin::testing {

std::string expectedFile(const std::string& goldenName, const Substitutions& marks) {
    std::string text = readFile(std::string(ORLAVIN_GOLDEN_DIR) + "/" + goldenName);
    for (const auto& [mark, value] : marks) {
        const std::string key = "@" + mark + "@";
        // The search resumes after the inserted value, so a value that contains its own mark can't
        // loop forever.
        for (size_t at = text.find(key); at != std::string::npos;
             at = text.find(key, at + value.size())) {
            text.replace(at, key.size(), value);
        }
    }
    // Runs after the marks are filled in, so a line feed inside a value gets its CR too.
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    return crlf;
}

void expectMatchesGolden(const std::string& actualPath, const std::string& goldenName,
                         const Substitutions& marks) {
    ASSERT_TRUE(fileExists(actualPath)) << actualPath << " was not written";
    const std::string expected = expectedFile(goldenName, marks);
    const std::string actual = readFile(actualPath);
    if (expected == actual) {
        return;
    }
    // Point at the first differing line.
    size_t line = 1;
    size_t i = 0;
    // When one text is a prefix of the other, this stops at the shorter one's end.
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
        if (expected[i] == '\n') {
            ++line;
        }
        ++i;
    }
    const auto lineAt = [](const std::string& text, size_t pos) {
        // Searching from before pos keeps a difference at a line's own '\n' on that line.
        const size_t start = text.rfind('\n', pos == 0 ? 0 : pos - 1);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        return text.substr(from, text.find('\n', from) - from);
    };
    ADD_FAILURE() << actualPath << " differs from golden " << goldenName << " at line " << line
                  << "\n  expected: " << lineAt(expected, i)
                  << "\n  actual:   " << lineAt(actual, i);
}

}  // namespace orlavin::testing
