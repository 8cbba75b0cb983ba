#pragma once
// What modern pages and the modern control screen share: the head of each
// file, its style sheet, and an image as both show it. Every name enters
// through html_escape.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generation/image_filter.h"

namespace orlavin::pages::modern {

// The lines from the doctype to the end of the style sheet's first part:
// `css` is the rest of the sheet, ended by the caller with "</style>".
std::vector<std::string> headLines(std::string_view title, std::string_view css);

// Each line of a text of several, as lines of a page (each ends in CR LF as every line does).
void addLines(std::vector<std::string>& lines, std::string_view text);

// The sheet both kinds of page begin with: colours for light and dark, focus,
// links, images scaled down to fit keeping their ratio.
extern const std::string_view kBaseCss;

// "512 B", "1.5 KiB", "12 KiB", "3.4 MiB"; "" when the size is not known.
std::string sizeText(std::uint64_t bytes);

// <img> of an image whose URL is already escaped: its name as the text
// alternative, its width and height when the header tells them, then
// `attributes` as they stand.
void appendImage(std::string& out, std::string_view escapedSrc, std::string_view name,
                 const generation::ImageDetails& details, std::string_view attributes = {});

// The details of an image as a card lists them: "88 × 31 · GIF · 1.2 KiB · transparency ·
// animated, 12 frames".
void appendFacts(std::string& out, const generation::ImageDetails& details);

// A Category colour fit for a style sheet (# and six hex digits); "" otherwise.
std::string_view cssColour(std::string_view colour);

}  // namespace orlavin::pages::modern
