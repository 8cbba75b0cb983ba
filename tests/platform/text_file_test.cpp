// Sequential text files: CR LF on write, every line end on read, and files
// that are not what the program wrote.

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/write_text_file.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using platform::NativeFileSystem;

// The bytes go through a real file, so the native reader is what gets tested. A failed open is
// recorded as a test failure and gives an empty list. `dir` is declared first and so destroyed
// last, after the reader has gone.
std::vector<std::string> readAll(const std::string& bytes) {
    TempDir dir;
    writeFile(dir / "f", bytes);
    NativeFileSystem files;
    std::error_code ec;
    auto in = files.openText(dir / "f", ec);
    EXPECT_TRUE(in) << ec.message();
    std::vector<std::string> lines;
    std::string line;
    // Testing `in` first keeps a failed open from being dereferenced, since EXPECT_TRUE above does
    // not leave the function.
    while (in && in->readLine(line)) {
        lines.push_back(line);
    }
    return lines;
}

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* label;
    std::string bytes;
    std::vector<std::string> lines;
};

class ReadLines : public ::testing::TestWithParam<ReadCase> {};

// A line end closes a line and does not open another: "a\nb\n" is two lines, not three. Text after
// the last end still counts, so "a\r\nb" is two as well. The binary case gives its length because
// a zero byte would otherwise end the string early.
TEST_P(ReadLines, GivesEachLineWithoutItsEnd) {
    EXPECT_EQ(readAll(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, ReadLines,
                         ::testing::Values(ReadCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                                           ReadCase{"lf", "a\nb\n", {"a", "b"}},
                                           ReadCase{"cr", "a\rb\r", {"a", "b"}},
                                           ReadCase{"no_final_end", "a\r\nb", {"a", "b"}},
                                           ReadCase{"empty_lines", "\r\n\r\nx\r\n", {"", "", "x"}},
                                           ReadCase{"empty_file", "", {}},
                                           ReadCase{"binary",
                                                    std::string("\0\xff\x01\r\n\x80", 6),
                                                    {std::string("\0\xff\x01", 3), "\x80"}}),
                         [](const auto& info) { return info.param.label; });

TEST(ReadLines, CrLfSplitAcrossTheReadBufferIsOneLineEnd) {
    // 64 KiB is the read chunk: put the CR as its last byte.
    std::string first(64 * 1024 - 1, 'x');
    // 65535 letters put the CR at offset 65535, the last of the first 65536 bytes, and the LF at
    // the start of the next chunk. A reader that forgot the CR between chunks would give an empty
    // third line.
    const auto lines = readAll(first + "\r\nsecond\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], "second");
}

TEST(ReadLines, AMegabyteLineComesWhole) {
    // 1 << 20 is sixteen read chunks of 64 KiB, so the line has to be gathered over many reads.
    const std::string big(1 << 20, 'q');
    const auto lines = readAll(big + "\r\nend");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), big.size());
    EXPECT_EQ(lines[1], "end");
}

TEST(WriteLines, EveryLineEndsInCrLfAndAppendAdds) {
    TempDir dir;
    NativeFileSystem files;
    std::error_code ec;
    auto out = files.createText(dir / "f", ec);
    ASSERT_TRUE(out);
    // write() adds no line end, so the two parts and the empty writeLine() make one line,
    // "pieces".
    out->write("pie");
    out->write("ces");
    out->writeLine("");
    out->writeLine("two");
    // close() returns an error code, so false means success. The file is closed before it is
    // opened again for appending.
    ASSERT_FALSE(out->close());
    auto more = files.appendText(dir / "f", ec, platform::WhenMissing::Create);
    ASSERT_TRUE(more);
    more->writeLine("three");
    ASSERT_FALSE(more->close());
    EXPECT_EQ(readFile(dir / "f"), "pieces\r\ntwo\r\nthree\r\n");
}

TEST(ReplaceText, OldFileStaysWholeUntilCloseSucceeds) {
    TempDir dir;
    NativeFileSystem files;
    writeFile(dir / "settings", "old\r\n");
    std::error_code ec;
    {
        auto out = files.replaceText(dir / "settings", ec);
        ASSERT_TRUE(out);
        out->writeLine("new");
        // The new line has been handed to the writer, yet the path still gives the old bytes: only
        // a successful close() puts the new text there.
        EXPECT_EQ(readFile(dir / "settings"), "old\r\n");
        // Dropped without close: as if the program died halfway.
    }
    EXPECT_EQ(readFile(dir / "settings"), "old\r\n");
    // The dropped writer must also leave no half-written file beside the old one.
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"settings"});

    auto out = files.replaceText(dir / "settings", ec);
    out->writeLine("new");
    ASSERT_FALSE(out->close());
    EXPECT_EQ(readFile(dir / "settings"), "new\r\n");
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"settings"});
}

TEST(WriteTextFile, EachWayOfOpeningAnExistingFile) {
    using Open = std::unique_ptr<platform::TextWriter> (*)(NativeFileSystem&, const std::string&,
                                                           std::error_code&);
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas below capture nothing; what they
        // need comes in as arguments.
        Open open;
        std::string after;
    };
    for (const Case& c : std::vector<Case>{
             {"create",
              [](NativeFileSystem&files, const std::string&path, std::error_code&ec) {
                  return files.createText(path, ec);
              },
              "a\r\nb\r\n"},
             {"append",
              [](NativeFileSystem&files, const std::string&path, std::error_code&ec) {
                  return files.appendText(path, ec, platform::WhenMissing::Create);
              },
              "old\r\na\r\nb\r\n"},
             {"replace",
              [](NativeFileSystem&files, const std::string&path, std::error_code&ec) {
                  return files.replaceText(path, ec);
              },
              "a\r\nb\r\n"},
         }) {
        // Each case gets its own folder with the same old file, so what one way of opening leaves
        // cannot reach the next.
        TempDir dir;
        NativeFileSystem files;
        writeFile(dir / "f", "old\r\n");
        std::error_code ec;
        std::unique_ptr<platform::TextWriter> out = c.open(files, dir / "f", ec);
        ASSERT_TRUE(out) << c.label << ": " << ec.message();
        out->writeLine("a");
        out->writeLine("b");
        EXPECT_FALSE(out->close()) << c.label;
        EXPECT_EQ(readFile(dir / "f"), c.after) << c.label;
        // For replace this shows that a finished save leaves no second file in the folder.
        EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"f"}) << c.label;
    }
}

TEST(WriteTextFile, TellsWhetherTheFileWasOpenedAndReturnsTheError) {
    TempDir dir;
    NativeFileSystem files;
    // Starts as true, so the false expected below can only come from the call itself. The folder
    // "gone" was never made, which is why even Create cannot make the file.
    bool opened = true;
    EXPECT_EQ(
        platform::writeTextFile(files, dir / "gone/f", platform::WriteMode::Create, {"x"}, &opened),
        std::errc::no_such_file_or_directory);
    EXPECT_FALSE(opened);
}

TEST(FileSystem, RemoveFileRefusesADirectory) {
    TempDir dir;
    NativeFileSystem files;
    makeDirectory(dir / "sub");
    // The folder is empty, so it is refused for being a folder and not for having something in it.
    EXPECT_EQ(files.removeFile(dir / "sub"), std::errc::is_a_directory);
    EXPECT_TRUE(fileExists(dir / "sub"));
}

}  // namespace
}  // namespace orlavin::testing
