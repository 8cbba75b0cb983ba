// Any bytes as a file name: escaped for a page, a URL or the terminal, the
// result holds nothing that could end an attribute, open a tag, change a URL's
// scheme or act on a terminal, and decodes to the name again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "batch/printable.h"
#include "fuzz/fuzz_check.h"
#include "pages/html_escape.h"

using namespace orlavin;

namespace {

// Gives -1 for a character that is no hex digit, so the decoders test for >= 0 before they do
// arithmetic with the result.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// One pass from left to right: a decoded character is never read again, so "&amp;lt;" gives "&lt;"
// and not "<". An ampersand that starts none of the four entities is copied as it stands.
std::string unescapeHtml(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : {std::pair<std::string_view, char>{"&amp;", '&'},
                                        {"&lt;", '<'},
                                        {"&gt;", '>'},
                                        {"&quot;", '"'}}) {
            if (text.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += text[i++];
        }
    }
    return out;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // The length test comes first, so a cut escape at the end fails the check before any
            // byte past the end is read. "%3A" gives 3 * 16 + 10 = 58, a colon.
            FUZZ_CHECK(i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                       hexValue(text[i + 2]) >= 0);
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Every '<' must open an escape of the form "<0A>", which gives byte 10. A '<' of the name itself
// therefore has to arrive escaped, or the check here fails.
std::string unprintable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') {
            out += text[i];
            continue;
        }
        FUZZ_CHECK(i + 3 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0 && text[i + 3] == '>');
        out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 3;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);

    std::string html;
    pages::appendHtmlText(html, name);
    FUZZ_CHECK(html.find_first_of("\"<>") == std::string::npos);
    // The search above lets ampersands through, as entities need them; this comparison catches an
    // unescaped one, since a name "&lt;" copied as it stands would come back as "<".
    FUZZ_CHECK(unescapeHtml(html) == name);

    std::string url;
    pages::appendUrlAttribute(url, name);
    const bool fileScheme = name.rfind("file:", 0) == 0;
    for (size_t i = 0; i < url.size(); ++i) {
        const auto u = static_cast<unsigned char>(url[i]);
        FUZZ_CHECK(u >= 32 && u < 127);
        FUZZ_CHECK(url[i] != '"' && url[i] != '<' && url[i] != '>' && url[i] != '\\');
        // The colon of a leading "file:" is at index 4; any other must be percent-encoded, or a
        // name such as "a:b" would read as a scheme.
        FUZZ_CHECK(url[i] != ':' || (fileScheme && i == 4));
    }
    // URL parsers strip spaces at both ends, which would change the name.
    FUZZ_CHECK(url.empty() || (url.front() != ' ' && url.back() != ' '));
    // Entities go first, as in a browser: the other order would turn "%26lt;" into "&lt;" and then
    // "<".
    FUZZ_CHECK(percentDecode(unescapeHtml(url)) == name);

    // Modern pages: a name beside the page holds only what a URL may hold as it
    // stands, no colon at all, and in url() neither a quote nor a bracket.
    constexpr std::string_view kUrlMarks = "!$&'()*+,-./;=@_~%";
    std::string relative;
    pages::appendNameUrlAttribute(relative, name);
    std::string css;
    pages::appendCssUrl(css, name);
    FUZZ_CHECK(css.size() >= 5 && css.substr(0, 4) == "url(" && css.back() == ')');
    const std::string_view inner = std::string_view(css).substr(4, css.size() - 5);
    for (const std::string_view escaped : {std::string_view(relative), inner}) {
        for (char c : escaped) {
            FUZZ_CHECK((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       kUrlMarks.find(c) != std::string_view::npos);
        }
        FUZZ_CHECK(percentDecode(unescapeHtml(escaped)) == name);
    }
    // The marks allowed above include these three, but inside an unquoted url() a bracket could
    // end the value early.
    FUZZ_CHECK(inner.find_first_of("'()") == std::string_view::npos);

    const std::string shown = batch::printable(name);
    for (char c : shown) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 128 up may pass here, unlike in the URL.
        FUZZ_CHECK(u >= 32 && u != 127);
    }
    FUZZ_CHECK(unprintable(shown) == name);
    return 0;
}
