#include "pages/html_escape.h"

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

}  // namespace

// Both escapes copy runs of plain characters whole: most names hold none to escape.

void appendHtmlText(std::string& out, std::string_view text) {
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string_view entity = entityOf(text[i]);
        if (!entity.empty()) {
            out.append(text.substr(plain, i - plain));
            out.append(entity);
            plain = i + 1;
        }
    }
    out.append(text.substr(plain));
}

void appendUrlAttribute(std::string& out, std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The colon of a leading "file:" is the scheme's; any other would make a
    // name such as "http:x.gif" or "javascript:x.gif" a scheme of its own.
    constexpr std::string_view kFileScheme = "file:";
    const size_t schemeColon = url.substr(0, kFileScheme.size()) == kFileScheme
                                   ? kFileScheme.size() - 1
                                   : std::string_view::npos;
    size_t plain = 0;
    for (size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        const auto u = static_cast<unsigned char>(c);
        // A browser drops a blank at either end, and reads "\" as "/".
        const bool blankAtEnd = c == ' ' && (i == 0 || i + 1 == url.size());
        const bool encoded = u < 32 || u >= 127 || c == '%' || c == '#' || c == '?' || c == '\\' ||
                             (c == ':' && i != schemeColon) || blankAtEnd;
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

}  // namespace orlavin::pages
