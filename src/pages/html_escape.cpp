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
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u >= 127 || c == '%' || c == '#' || c == '?') {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            appendHtmlText(out, std::string_view(&c, 1));
        }
    }
}

}  // namespace orlavin::pages
