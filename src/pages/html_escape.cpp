#include "pages/html_escape.h"

#include <array>
#include <cctype>

namespace orlavin::pages {

namespace {

// What a character of page text is written as; empty when it stands as itself.
std::string_view entityOf(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        default:
            return {};
    }
}

// Bytes that stand as themselves in page text and in every kind of URL:
// letters, digits and -._~/!$*+,;= and @. Most names hold nothing else.
constexpr std::array<bool, 256> kAlwaysPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0; c < 256; ++c) {
        plain[static_cast<size_t>(c)] =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~/!$*+,;=@").find(static_cast<char>(c)) != std::string_view::npos;
    }
    return plain;
}();

bool alwaysPlain(char c) {
    return kAlwaysPlain[static_cast<unsigned char>(c)];
}

}  // namespace

// Both escapes copy runs of plain characters whole: most names hold none to escape.

void appendHtmlText(std::string& out, std::string_view text) {
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (alwaysPlain(text[i])) {
            continue;
        }
        const std::string_view entity = entityOf(text[i]);
        if (!entity.empty()) {
            out.append(text.substr(plain, i - plain));
            out.append(entity);
            plain = i + 1;
        }
    }
    out.append(text.substr(plain));
}

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at text[i] that a page may show:
// 0 for a stray or cut byte, an overlong form, a surrogate, a code point
// above U+10FFFF, a noncharacter or a control character.
size_t showableSequence(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return lead < 0x20 || lead == 0x7F ? 0 : 1;
    }
    size_t length = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) {
            return 0;
        }
        c = (c << 6) | (byte(i + k) & 0x3Fu);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    const bool nonCharacter = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFEu) == 0xFFFEu;
    const bool control = c >= 0x80 && c <= 0x9F;
    return overlong || surrogate || c > 0x10FFFF || nonCharacter || control ? 0 : length;
}

}  // namespace

void appendReadableText(std::string& out, std::string_view text) {
    size_t plain = 0;
    for (size_t i = 0; i < text.size();) {
        if (alwaysPlain(text[i])) {
            ++i;
            continue;
        }
        const size_t length = showableSequence(text, i);
        const std::string_view entity = length == 1 ? entityOf(text[i]) : std::string_view();
        if (length > 0 && entity.empty()) {
            i += length;
            continue;
        }
        out.append(text.substr(plain, i - plain));
        out.append(length == 0 ? kReplacement : entity);
        i += length == 0 ? 1 : length;
        plain = i;
    }
    out.append(text.substr(plain));
}

namespace {

enum class UrlKind {
    Classic,   // may begin with the scheme "file:"; blanks stay
    Modern,    // the same, and every byte that is no URL code point is encoded, blanks too
    Relative,  // modern, for a name beside the page: every colon is encoded
};

// For a url() without quotes: quotes and brackets are encoded as well.
enum class InCss : bool { No, Yes };

// What a URL may hold as it stands: ASCII letters and digits and !$&'()*+,-./:;=?@_~
// (# % ? : are decided apart).
bool urlCodePoint(char c) {
    constexpr std::string_view kMarks = "!$&'()*+,-./:;=?@_~";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kMarks.find(c) != std::string_view::npos;
}

void appendUrl(std::string& out, std::string_view url, UrlKind kind, InCss css = InCss::No) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The colon of a leading "file:" is the scheme's; any other would make a
    // name such as "http:x.gif" or "javascript:x.gif" a scheme of its own.
    constexpr std::string_view kFileScheme = "file:";
    const size_t schemeColon =
        kind <= UrlKind::Modern && url.substr(0, kFileScheme.size()) == kFileScheme
            ? kFileScheme.size() - 1
            : std::string_view::npos;
    // A drive's "|" in a classic file URL ("file:///c|/art") is written as the
    // colon today's browsers and checkers expect of a drive letter.
    constexpr std::string_view kFileRoot = "file:///";
    const size_t drive = kFileRoot.size() + 1;
    const bool hasDrive = kind == UrlKind::Modern && url.size() > drive &&
                          url.substr(0, kFileRoot.size()) == kFileRoot &&
                          std::isalpha(static_cast<unsigned char>(url[drive - 1])) &&
                          (url[drive] == '|' || url[drive] == ':');
    size_t plain = 0;
    for (size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (alwaysPlain(c)) {
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        if (hasDrive && i == drive) {
            out.append(url.substr(plain, i - plain));
            out += ':';
            plain = i + 1;
            continue;
        }
        // A browser drops a blank at either end, and reads "\" as "/".
        const bool blankAtEnd = c == ' ' && (i == 0 || i + 1 == url.size());
        const bool strict =
            kind != UrlKind::Classic &&
            (!urlCodePoint(c) || (css == InCss::Yes && (c == '\'' || c == '(' || c == ')')));
        const bool encoded = u < 32 || u >= 127 || c == '%' || c == '#' || c == '?' || c == '\\' ||
                             (c == ':' && i != schemeColon) || blankAtEnd || strict;
        const std::string_view entity = encoded ? std::string_view() : entityOf(c);
        if (!encoded && entity.empty()) {
            continue;
        }
        out.append(url.substr(plain, i - plain));
        if (encoded) {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out.append(entity);
        }
        plain = i + 1;
    }
    out.append(url.substr(plain));
}

}  // namespace

void appendUrlAttribute(std::string& out, std::string_view url) {
    appendUrl(out, url, UrlKind::Classic);
}

void appendModernUrlAttribute(std::string& out, std::string_view url) {
    appendUrl(out, url, UrlKind::Modern);
}

void appendNameUrlAttribute(std::string& out, std::string_view name) {
    appendUrl(out, name, UrlKind::Relative);
}

namespace {

void appendLink(std::string& out, std::string_view fromPage, std::string_view to,
                paths::PathStyle style, InCss css) {
    if (const std::optional<std::string> relative = paths::relativePath(fromPage, to, style)) {
        appendUrl(out, *relative, UrlKind::Relative, css);
        return;
    }
    std::string url = paths::fileUrl(paths::folderOfPath(to, style), style);
    url += '/';
    url += paths::nameOfPath(to, style);
    appendUrl(out, url, UrlKind::Modern, css);
}

}  // namespace

void appendModernLink(std::string& out, std::string_view fromPage, std::string_view to,
                      paths::PathStyle style) {
    appendLink(out, fromPage, to, style, InCss::No);
}

void appendModernCssUrl(std::string& out, std::string_view fromPage, std::string_view to,
                        paths::PathStyle style) {
    out += "url(";
    appendLink(out, fromPage, to, style, InCss::Yes);
    out += ')';
}

void appendCssUrl(std::string& out, std::string_view name) {
    out += "url(";
    appendUrl(out, name, UrlKind::Relative, InCss::Yes);
    out += ')';
}

}  // namespace orlavin::pages
