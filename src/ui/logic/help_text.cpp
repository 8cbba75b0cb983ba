/*
 * Turns the HTML of the help into plain text and words two short messages, one for an unreadable
 * help file and one for the browser folder. helpPlainText() goes through the markup once: tags
 * become requests to a PlainWriter, entities are decoded to UTF-8, and the text between them is
 * passed on. The writer holds each gap back until more text arrives, so the breaks of neighbouring
 * tags merge. A tag it does not know is dropped while its content stays.
 */
#include "ui/logic/help_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace orlavin::ui {

namespace {

// Line ends count as blanks here, so source lines flow together. A no-break space is two UTF-8
// bytes, neither of them listed, so it survives the collapsing.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Goes through unsigned char because std::tolower is undefined for negative values, which
        // UTF-8 bytes are wherever char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The first byte tells the length and each further one carries six bits: 0x2014 becomes E2 80 94.
// The range is not checked here; entity() has already refused surrogates and values above
// 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character of an entity's name (between '&' and ';'); empty when unknown.
std::string entity(std::string_view name) {
    static constexpr std::pair<std::string_view, std::uint32_t> kNamed[] = {
        {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
        {"nbsp", 0xA0},    {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"copy", 0xA9},
        {"rsquo", 0x2019}, {"lsquo", 0x2018},  {"rdquo", 0x201D}, {"ldquo", 0x201C},
    };
    std::uint32_t code = 0;
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // Six digits reach at most 0xFFFFFF, so the sum below cannot overflow 32 bits before its
        // range is tested.
        if (digits.empty() || digits.size() > 6) {
            return {};
        }
        for (const char c : digits) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
            if (digit < 0) {
                return {};
            }
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        // Surrogates and values past 0x10FFFF have no valid UTF-8 form, and 0 would put a null
        // into the text. The empty result makes the caller show the entity as it was typed.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return {};
        }
    } else {
        const auto found = std::find_if(std::begin(kNamed), std::end(kNamed),
                                        [name](const auto& named) { return named.first == name; });
        if (found == std::end(kNamed)) {
            return {};
        }
        code = found->second;
    }
    std::string out;
    appendUtf8(out, code);
    return out;
}

// Characters, not bytes, for an underline as long as its heading.
std::size_t charactersOf(std::string_view utf8) {
    // Bytes of the form 10xxxxxx continue a character and are left out, so a dash of three bytes
    // counts as one.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Gaps are only noted by the public methods and written by flush(), which puts out one kind at a
// time: a break outranks a cell separator, and that outranks a blank.
class PlainWriter {
  public:
    // A break before the next text: 1 a new line, 2 a blank line between.
    void block(int lines) {
        // The larger request wins and they are not added up, so "</p><p>" asks for 2 twice and
        // still leaves a single blank line.
        breaks_ = std::max(breaks_, lines);
        blank_ = false;
    }
    // What the next line starts with: a list item's bullet or number.
    void startItem(std::string prefix) {
        block(1);
        prefix_ = std::move(prefix);
    }
    // Between two cells of a table's row.
    void nextCell() {
        // The first cell of a row raises no separator, so three cells are joined by two. The count
        // depends on startRow() having reset it.
        if (cellsInRow_++ > 0) {
            separator_ = true;
        }
    }
    void startRow() {
        block(1);
        cellsInRow_ = 0;
    }
    void text(std::string_view piece, bool preformatted) {
        for (const char c : piece) {
            if (preformatted) {
                flush();
                // Dropping the carriage return leaves one line end for each CR LF pair.
                if (c != '\r') {
                    out_ += c;
                }
            } else if (isBlank(c)) {
                // A run of blanks leaves one flag, and blanks at the start of a line leave none,
                // so indentation in the source does not show.
                blank_ = !atLineStart();
            } else {
                flush();
                out_ += c;
            }
        }
    }
    // The line now ending underlined with `mark`.
    void underline(char mark) {
        // Measures the last line already written. A blank still held back is not part of it, so
        // the underline ends with the heading's last character.
        const std::size_t start = out_.rfind('\n');
        const std::size_t length =
            charactersOf(std::string_view(out_).substr(start == std::string::npos ? 0 : start + 1));
        out_ += '\n';
        out_.append(length, mark);
        block(2);
    }
    std::string finish() {
        out_ += '\n';
        return std::move(out_);
    }

  private:
    bool atLineStart() const { return out_.empty() || out_.back() == '\n' || breaks_ > 0; }
    void flush() {
        // No break goes before the very first text, but breaks_ stays above 0 for the next test,
        // so a list item that opens the text still gets its bullet.
        if (breaks_ > 0 && !out_.empty()) {
            out_.append(static_cast<std::size_t>(breaks_), '\n');
        }
        if (breaks_ > 0) {
            // Written once and then cleared, so a second paragraph within an item starts without
            // another bullet.
            out_ += prefix_;
            prefix_.clear();
        } else if (separator_) {
            out_ += " \u2014 ";
        } else if (blank_) {
            out_ += ' ';
        }
        breaks_ = 0;
        blank_ = false;
        separator_ = false;
    }

    std::string out_;
    std::string prefix_;
    int breaks_ = 0;
    bool blank_ = false;
    bool separator_ = false;
    int cellsInRow_ = 0;
};

struct ListLevel {
    bool numbered;
    int next = 1;
};

}  // namespace

std::string helpPlainText(std::string_view html) {
    PlainWriter writer;
    // One level for each open list. A numbered list keeps its own counter here, so it carries on
    // correctly after a list nested inside it has closed.
    std::vector<ListLevel> lists;
    bool preformatted = false;
    bool hidden = false;  // inside <head>: the title bar names the window
    std::size_t at = 0;
    while (at < html.size()) {
        const char c = html[at];
        if (c == '<') {
            const std::size_t end = html.find('>', at);
            if (end == std::string_view::npos) {
                break;  // a tag cut off at the end: nothing after it to show
            }
            std::string_view tag = html.substr(at + 1, end - at - 1);
            at = end + 1;
            const bool closing = !tag.empty() && tag[0] == '/';
            if (closing) {
                tag.remove_prefix(1);
            }
            // Without a blank or slash the search gives npos, the largest value, and the minimum
            // turns that into the whole tag. Both "br/" and "td width=5" are cut down to their
            // names.
            const std::size_t nameEnd = std::min(tag.find_first_of(" \t\r\n/"), tag.size());
            const std::string name = lowered(tag.substr(0, nameEnd));
            if (name == "head") {
                hidden = !closing;
            } else if (name == "h1" || name == "h2" || name == "h3") {
                if (closing) {
                    writer.underline(name == "h1" ? '=' : '-');
                } else {
                    writer.block(2);
                }
            } else if (name == "p" || name == "table" || name == "div") {
                writer.block(2);
            } else if (name == "pre") {
                writer.block(2);
                preformatted = !closing;
                // As in HTML, a line end right after the tag is no line of the text.
                if (preformatted && at < html.size() && html[at] == '\n') {
                    ++at;
                }
            } else if (name == "br") {
                writer.block(1);
            } else if (name == "ul" || name == "ol") {
                if (closing) {
                    if (!lists.empty()) {
                        lists.pop_back();
                    }
                } else {
                    lists.push_back({name == "ol"});
                }
                writer.block(2);
            } else if (name == "li" && !closing) {
                // Two spaces for each open list; an item outside any list is indented as if in
                // one.
                const std::string indent(lists.empty() ? 2 : 2 * lists.size(), ' ');
                if (!lists.empty() && lists.back().numbered) {
                    writer.startItem(indent + std::to_string(lists.back().next++) + ". ");
                } else {
                    writer.startItem(indent + "\u2022 ");
                }
            } else if (name == "tr" && !closing) {
                writer.startRow();
            } else if ((name == "td" || name == "th") && !closing) {
                writer.nextCell();
            }
            continue;
        }
        if (c == '&') {
            const std::size_t semicolon = html.find(';', at);
            // The limit keeps a lone ampersand from pairing with a semicolon far behind it. In
            // "&hellip;" the semicolon is 7 places on.
            if (semicolon != std::string_view::npos && semicolon - at <= 10) {
                const std::string decoded = entity(html.substr(at + 1, semicolon - at - 1));
                if (!decoded.empty()) {
                    if (!hidden) {
                        // The decoded character goes straight to the writer, so "&lt;" shows as a
                        // sign and is not taken for the start of a tag.
                        writer.text(decoded, preformatted);
                    }
                    at = semicolon + 1;
                    continue;
                }
            }
            // An ampersand that starts no entity stands for itself.
        }
        // The search starts one place on because the current character may be an ampersand that
        // was just refused. A piece therefore holds at least one character, and the loop moves
        // forward.
        const std::size_t next = html.find_first_of("<&", at + 1);
        const std::string_view piece =
            html.substr(at, (next == std::string_view::npos ? html.size() : next) - at);
        if (!hidden) {
            writer.text(piece, preformatted);
        }
        at += piece.size();
    }
    return writer.finish();
}

std::string helpUnreadable(std::string_view path, std::string_view reason) {
    return "The help file " + std::string(path) + " cannot be read: " + std::string(reason);
}

std::string netscapeCaptionTip(paths::PathStyle style) {
    std::string programs;
    for (const std::string_view name : paths::factsOf(style).browserPrograms) {
        // The word goes before each name but the first, so two programs read "a or b".
        programs += (programs.empty() ? "" : " or ") + std::string(name);
    }
    return "NetScape is the folder of the program that opens pages: " + programs + " (" +
           std::string(paths::factsOf(style).browserFolderHint) +
           "). Click here or Set Path to choose it.";
}

}  // namespace orlavin::ui
