/*
 * Builds the pieces of text that modern pages are composed of: the head with its style sheet, the
 * image tag, the line of facts and a checked colour. Nothing here keeps state; the append
 * functions add to a string the caller owns. Details that are not known are left out instead of
 * being shown as zero.
 */
#include "pages/modern_style.h"

#include <array>
#include <cstdio>

#include "pages/html_escape.h"

namespace orlavin::pages::modern {

// The system's light or dark scheme picks the colours; every pair of text and
// background keeps a contrast of at least 4.5 to 1. --pv is the background the
// images are shown on, a checkerboard until the reader picks another.
const std::string_view kBaseCss =
    ":root{color-scheme:light dark;--fg:#1b1b1b;--bg:#fcfcfc;--ln:#0b57d0;--bd:#6b6b6b}\n"
    "@media(prefers-color-scheme:dark){:root{--fg:#ececec;--bg:#1b1b1b;--ln:#a8c7fa;"
    "--bd:#9a9a9a}}\n"
    "body{margin:0;padding:0 1rem 2rem;font:1rem/1.45 system-ui,sans-serif;color:var(--fg);"
    "background:var(--bg);--pv:repeating-conic-gradient(#c8c8c8 0 25%,#fff 0 50%) 0 0/16px "
    "16px}\n"
    "a{color:var(--ln)}\n"
    ":focus-visible{outline:3px solid var(--ln);outline-offset:2px}\n"
    "img{max-width:100%;max-height:100%;height:auto;object-fit:contain}\n"
    "nav a{display:inline-block;min-width:1.5rem;padding:.25rem .5rem;text-align:center}";

// The title and css go in as they stand, so the title must arrive already escaped.
std::vector<std::string> headLines(std::string_view title, std::string_view css) {
    std::vector<std::string> lines = {
        "<!DOCTYPE html>",
        "<html lang=\"en\">",
        "<head>",
        "<meta charset=\"utf-8\">",
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
        "<title>" + std::string(title) + "</title>",
        "<style>",
    };
    // The base sheet comes first so that a rule of equal weight in css overrides it.
    addLines(lines, kBaseCss);
    addLines(lines, css);
    return lines;
}

void addLines(std::vector<std::string>& lines, std::string_view text) {
    // "a\nb" gives two lines and "a\n" only one: a final line break adds no empty line, while a
    // blank line in the middle is kept.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

std::string sizeText(std::uint64_t bytes) {
    // Tested first, since the marker would otherwise be formatted as a real size.
    if (bytes == platform::kUnknownSize) {
        return {};
    }
    if (bytes < 1024) {
        // The literal is split because B is a hex digit and would be read as part of the \xA0
        // escape.
        return std::to_string(bytes) +
               "\xC2\xA0"
               "B";
    }
    constexpr std::array<const char*, 4> kUnits = {"KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes) / 1024;
    size_t unit = 0;
    // 5242880 bytes start as 5120 KiB and become 5.0 MiB. Sizes beyond the last unit stay in TiB.
    while (value >= 1023.95 && unit + 1 < kUnits.size()) {
        value /= 1024;
        ++unit;
    }
    // The limit is 9.95 because 9.96 with one decimal would round to "10.0"; it prints as "10".
    char text[32];
    // One decimal below ten, where it tells something; a no-break space keeps the unit.
    std::snprintf(text, sizeof text, value < 9.95 ? "%.1f\xC2\xA0%s" : "%.0f\xC2\xA0%s", value,
                  kUnits[unit]);
    return text;
}

void appendImage(std::string& out, std::string_view escapedSrc, std::string_view name,
                 const generation::ImageDetails& details, std::string_view attributes) {
    out += "<img src=\"";
    out += escapedSrc;
    out += "\" alt=\"";
    appendReadableText(out, name);
    out += '"';
    // Both are needed for the browser to reserve the right space before a lazy image loads.
    if (details.width != 0 && details.height != 0) {
        out += " width=\"" + std::to_string(details.width) + "\" height=\"" +
               std::to_string(details.height) + '"';
    }
    // Nothing is put in between, so attributes must bring its own leading space.
    out += attributes;
    out += " loading=\"lazy\" decoding=\"async\">";
}

void appendFacts(std::string& out, const generation::ImageDetails& details) {
    // Empty until the first piece is added, so a skipped fact leaves no stray dot.
    std::string_view separator;
    const auto add = [&](std::string_view piece) {
        if (!piece.empty()) {
            out += separator;
            out += piece;
            separator = " · ";
        }
    };
    if (details.width != 0 && details.height != 0) {
        add(std::to_string(details.width) + " × " + std::to_string(details.height));
    }
    add(images::typeName(details.type));
    add(sizeText(details.fileSize));
    if (details.mayBeTransparent) {
        add("transparency");
    }
    if (details.animated) {
        add(details.frames > 1 ? "animated, " + std::to_string(details.frames) + " frames"
                               : "animated");
    }
}

std::string_view cssColour(std::string_view colour) {
    // Short forms such as "#fff" and colour names are refused. The result is a view into the
    // argument, which must outlive it.
    if (colour.size() != 7 || colour[0] != '#') {
        return {};
    }
    for (char c : colour.substr(1)) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!hex) {
            return {};
        }
    }
    return colour;
}

}  // namespace orlavin::pages::modern
