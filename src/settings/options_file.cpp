/*
 * Reads the options file into Options with a list of problems, and saves changed options back into
 * the user's own text. Reading and saving both fetch the bytes through readWhole and interpret
 * them with parseOptionsText, which records the line that set each option. composeOptionsText uses
 * those line numbers to rewrite just the lines whose value changed, then appends options that no
 * line set. saveOptionsFile reads first, composes second and replaces the file last, so an
 * unreadable file ends the save before anything is written.
 */
#include "settings/options_file.h"

#include <memory>
#include <optional>

#include "platform/file_errors.h"
#include "platform/read_plain_file.h"
#include "platform/text_file.h"
#include "settings/text.h"

namespace orlavin::settings {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Both views point into the text given to splitLines, which must outlive them. Joined in order,
// text and ending of the lines give back the same bytes; composeOptionsText relies on that to copy
// unchanged lines.
struct FileLine {
    std::string_view text;    // without its line end
    std::string_view ending;  // "\n", "\r\n", or "" for a last line without one
};

// Empty text gives no lines, and a final LF does not start another, empty one: "a\r\nb" gives "a"
// with "\r\n" and "b" with "".
std::vector<FileLine> splitLines(std::string_view text) {
    std::vector<FileLine> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t lf = text.find('\n', at);
        if (lf == std::string_view::npos) {
            lines.push_back({text.substr(at), {}});
            break;
        }
        // A CR belongs to the ending only directly before the LF; elsewhere it stays in the line's
        // text. The lf > at test keeps the look back inside this line, and inside the text when it
        // begins with an LF.
        const size_t end = lf > at && text[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back({text.substr(at, end - at), text.substr(end, lf + 1 - end)});
        at = lf + 1;
    }
    return lines;
}

// A line that is no comment, cut at its first "=".
struct KeyLine {
    std::string_view lead;  // what stands before the key: blanks, a byte-order mark
    std::string_view key;   // as the file spells it
    std::string_view value;
    bool hasEquals;
};

// Gives nothing for a blank line or a comment. A byte-order mark is skipped only on the first
// line, and becomes part of lead so that a rewrite keeps it. Cutting at the first '=' leaves later
// ones in the value: "  a = b=c" gives lead "  ", key "a" and value "b=c".
std::optional<KeyLine> keyLineOf(std::string_view text, bool first) {
    size_t start = first && text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    if (start == text.size() || text[start] == '#' || text[start] == ';') {
        return std::nullopt;
    }
    const size_t eq = text.find('=', start);
    if (eq == std::string_view::npos) {
        return KeyLine{text.substr(0, start), trimBlanks(text.substr(start)), {}, false};
    }
    return KeyLine{text.substr(0, start), trimBlanks(text.substr(start, eq - start)),
                   trimBlanks(text.substr(eq + 1)), true};
}

size_t indexOf(OptionKey key) {
    return static_cast<size_t>(key);
}

std::string_view nameOf(OptionKey key) {
    return kOptionDefs[indexOf(key)].name;
}

class OptionsFileErrorCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "orlavin options"; }
    std::string message(int value) const override {
        switch (static_cast<OptionsFileError>(value)) {
            case OptionsFileError::TooLarge:
                return "larger than 64 KiB, so not read as an options file";
            case OptionsFileError::NotAPlainFile:
                return "not a plain file, so not read as an options file";
        }
        return "unknown error";
    }
};

// The file's bytes as they stand: empty with no error when there is no file.
std::string readWhole(platform::FileSystem& files, const std::string& path, std::error_code& ec) {
    std::string text = platform::readPlainFile(files, path, kOptionsFileLimit, ec);
    if (ec == std::errc::no_such_file_or_directory) {
        ec.clear();  // as if it had never been there
    } else if (ec == platform::FileError::NotAPlainFile) {
        // The platform's two refusals become this module's own codes, so that the message speaks
        // of an options file. Other errors pass through unchanged.
        ec = OptionsFileError::NotAPlainFile;
    } else if (ec == platform::FileError::TooLarge) {
        ec = OptionsFileError::TooLarge;
    }
    return text;
}

}  // namespace

// Error categories are compared by address, so every error code has to refer to this one static
// object.
const std::error_category& optionsFileErrorCategory() {
    static const OptionsFileErrorCategory category;
    return category;
}

OptionsRead parseOptionsText(std::string_view text) {
    OptionsRead read;
    const std::vector<FileLine> lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string_view lineText = lines[i].text;
        const std::optional<KeyLine> line = keyLineOf(lineText, i == 0);
        if (!line) {
            continue;
        }
        const auto problem = [&](std::string reason) {
            // The line is copied because lineText is only a view, while the problems are returned
            // to the caller.
            read.problems.push_back({number, std::string(lineText), std::move(reason)});
        };
        if (!line->hasEquals) {
            problem("no '=' in the line");
            continue;
        }
        const std::optional<OptionKey> key = optionKeyNamed(line->key);
        if (!key) {
            problem("unknown key '" + std::string(line->key) + "'");
            continue;
        }
        // A value that cannot be taken does not give its key: a later line still may.
        Options taken = read.options;
        std::string reason;
        if (!setOption(taken, *key, line->value, reason)) {
            problem(std::move(reason));
            continue;
        }
        const size_t k = indexOf(*key);
        // Lines count from 1, so 0 means not yet given. This test follows the value check, so a
        // repeated key with a bad value is reported for its value.
        if (read.line[k] != 0) {
            problem("'" + std::string(nameOf(*key)) + "' given again; line " +
                    std::to_string(read.line[k]) + " counts");
            continue;
        }
        read.options = std::move(taken);
        read.origin[k] = OptionOrigin::File;
        read.line[k] = number;
    }
    return read;
}

OptionsRead readOptionsFile(platform::FileSystem& files, const std::string& path,
                            std::error_code& ec) {
    const std::string text = readWhole(files, path, ec);
    // A missing file arrives here as empty text without an error, and parsing that gives the
    // defaults.
    return ec ? OptionsRead{} : parseOptionsText(text);
}

std::string composeOptionsText(std::string_view current, const Options& options) {
    const OptionsRead read = parseOptionsText(current);
    const std::vector<FileLine> lines = splitLines(current);
    std::string text;
    text.reserve(current.size() + 64);
    for (size_t i = 0; i < lines.size(); ++i) {
        const FileLine& line = lines[i];
        const OptionDef* changed = nullptr;
        for (const OptionDef& def : kOptionDefs) {
            // Only the line that set an option can match, so refused and repeated lines are copied
            // as they stand. Comparing formatted values keeps the user's spelling when the meaning
            // is the same: "page style = MODERN" stays if the style is still Modern.
            if (read.line[indexOf(def.key)] == static_cast<int>(i) + 1 &&
                formatOption(read.options, def.key) != formatOption(options, def.key)) {
                changed = &def;
            }
        }
        if (changed == nullptr) {
            text += line.text;
        } else {
            // The key keeps its spelling and its place; only the value is new.
            const KeyLine keyLine = *keyLineOf(line.text, i == 0);
            // parseOptionsText got a key from this same line, so keyLineOf has a value to give
            // here. "  Page Style=classic" becomes "  Page Style = modern": the spacing around '='
            // is not kept, the lead is.
            text += keyLine.lead;
            text += keyLine.key;
            text += " = ";
            text += formatOption(options, changed->key);
        }
        text += line.ending;
    }
    // Appended lines end as the file's first line does, or in LF when the file is empty or its
    // only line has no ending.
    const std::string_view ending =
        !lines.empty() && !lines.front().ending.empty() ? lines.front().ending : "\n";
    // A last line without an ending must be closed before anything is appended, or the new key
    // would run on into its value. That is needed once, since each appended line brings its own
    // ending.
    bool lineOpen = !lines.empty() && lines.back().ending.empty();
    for (const OptionDef& def : kOptionDefs) {
        // A key the file does not give stands at its default: appended only when that changed.
        if (read.line[indexOf(def.key)] != 0 ||
            formatOption(read.options, def.key) == formatOption(options, def.key)) {
            continue;
        }
        if (lineOpen) {
            // A CR at the very end is the line's own: an LF after it would make it a CR LF end.
            text += lines.back().text.ends_with('\r') ? "\r\n" : ending;
            lineOpen = false;
        }
        // An option whose only lines were refused is appended as well. The refused line stays
        // above, and the next read passes over it and takes this one.
        text += def.name;
        text += " = ";
        text += formatOption(options, def.key);
        text += ending;
    }
    return text;
}

std::error_code saveOptionsFile(platform::FileSystem& files, const std::string& path,
                                const Options& options) {
    std::error_code ec;
    // Reading again at save time keeps comments and other lines that were edited since the options
    // were loaded.
    const std::string current = readWhole(files, path, ec);
    if (ec) {
        return ec;  // what could not be read would be lost
    }
    const std::string text = composeOptionsText(current, options);
    // With no file and all options at their defaults both texts are empty, so no file is created.
    if (text == current) {
        return {};
    }
    std::unique_ptr<platform::TextWriter> out = files.replaceText(path, ec);
    if (!out) {
        return ec;
    }
    out->write(text);
    // The result of close is the result of the save, so a caller must check it before taking the
    // options as stored.
    return out->close();
}

}  // namespace orlavin::settings
