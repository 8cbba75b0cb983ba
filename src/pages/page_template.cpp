/*
 * Fills page-line templates in one pass from left to right, copying literal text and looking up
 * each hole's value by its key.
 */
#include "pages/page_template.h"

#include <cstdlib>

namespace orlavin::pages {

namespace {

std::string_view field(std::string_view key, const Fields& f) {
    if (key == "body")
        return f.body;
    if (key == "text")
        return f.text;
    if (key == "tail")
        return f.tail;
    if (key == "tiling")
        return f.tiling;
    if (key == "n")
        return f.n;
    if (key == "name")
        return f.name;
    if (key == "src")
        return f.src;
    if (key == "tile")
        return f.tileUrl;
    std::abort();  // a table names a hole that does not exist: a programming error
}

}  // namespace

void expand(std::string& out, std::string_view tmpl, const Fields& fields) {
    size_t pos = 0;
    while (pos < tmpl.size()) {
        const size_t open = tmpl.find('{', pos);
        if (open == std::string_view::npos) {
            out.append(tmpl.substr(pos));
            return;
        }
        // Each '{' needs a '}' after it. In "Page {n}." open is 5 and close is 7, so the key has 7
        // - 5 - 1 = 1 character.
        const size_t close = tmpl.find('}', open);
        out.append(tmpl.substr(pos, open - pos));
        out.append(field(tmpl.substr(open + 1, close - open - 1), fields));
        pos = close + 1;
    }
}

}  // namespace orlavin::pages
