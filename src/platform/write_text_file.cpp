/*
 * Writes lines to a file through a TextWriter, and checks whether a file already holds given
 * lines. Both writeTextFile overloads share one template that opens by mode, writes and closes.
 * The check reads the whole text and strips expected lines off its front.
 */
#include "platform/write_text_file.h"

#include "platform/read_plain_file.h"

namespace orlavin::platform {

namespace {

std::unique_ptr<TextWriter> open(FileSystem& files, const std::string& path, WriteMode mode,
                                 std::error_code& ec) {
    switch (mode) {
        case WriteMode::Create:
            return files.createText(path, ec);
        case WriteMode::Replace:
            return files.replaceText(path, ec);
    }
    return nullptr;
}

template <typename Lines>
std::error_code writeAll(TextWriter& out, const Lines& lines) {
    for (const auto& line : lines) {
        out.writeLine(line);
    }
    // The loop looks at no result, so what close returns is the only word on whether the writing
    // worked.
    return out.close();
}

template <typename Lines>
std::error_code writeLines(FileSystem& files, const std::string& path, WriteMode mode,
                           const Lines& lines, bool* opened) {
    std::error_code ec;
    std::unique_ptr<TextWriter> out = open(files, path, mode, ec);
    // Set before any line is written, so a later failure leaves it true.
    if (opened != nullptr) {
        *opened = out != nullptr;
    }
    return out ? writeAll(*out, lines) : ec;
}

}  // namespace

std::error_code writeTextFile(FileSystem& files, const std::string& path, WriteMode mode,
                              std::span<const std::string> lines, bool* opened) {
    return writeLines(files, path, mode, lines, opened);
}

std::error_code writeTextFile(FileSystem& files, const std::string& path, WriteMode mode,
                              std::initializer_list<std::string_view> lines, bool* opened) {
    return writeLines(files, path, mode, lines, opened);
}

bool fileHoldsLines(FileSystem& files, const std::string& path, std::span<const std::string> lines,
                    std::size_t limit) {
    std::error_code ec;
    const std::string text = readPlainFile(files, path, limit, ec);
    if (ec) {
        return false;
    }
    std::string_view rest = text;
    for (const std::string& line : lines) {
        // The line end must follow at once: with "ab" expected, "abc" passes the first test but
        // fails the second.
        if (!rest.starts_with(line) || !rest.substr(line.size()).starts_with(kLineEnd)) {
            return false;
        }
        rest.remove_prefix(line.size() + kLineEnd.size());
    }
    // Text left over means no match; with no lines given, only an empty file matches.
    return rest.empty();
}

}  // namespace orlavin::platform
