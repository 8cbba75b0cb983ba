#include "pages/html_escape.h"

namespace orlavin::pages {

void appendHtmlText(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

void appendUrlAttribute(std::string& out, std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The colon of a leading "file:" is the scheme's; any other would make a
    // name such as "http:x.gif" or "javascript:x.gif" a scheme of its own.
    constexpr std::string_view kFileScheme = "file:";
    const size_t schemeColon = url.substr(0, kFileScheme.size()) == kFileScheme
                                   ? kFileScheme.size() - 1
                                   : std::string_view::npos;
    for (size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        const auto u = static_cast<unsigned char>(c);
        // A browser drops a blank at either end, and reads "\" as "/".
        const bool blankAtEnd = c == ' ' && (i == 0 || i + 1 == url.size());
        if (u < 32 || u >= 127 || c == '%' || c == '#' || c == '?' || c == '\\' ||
            (c == ':' && i != schemeColon) || blankAtEnd) {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            appendHtmlText(out, std::string_view(&c, 1));
        }
    }
}

}  // namespace orlavin::pages
