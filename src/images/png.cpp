// PNG and APNG: IHDR's size and colour type, then a walk over the chunks before
// the first IDAT for acTL (APNG, and its frame count) and tRNS (a transparent colour).

#include "images/format_readers.h"

namespace orlavin::images {

namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::uint64_t kIhdrLength = 13;

}  // namespace

std::optional<ImageFacts> readPng(Bytes head) {
    if (!startsWith(head, 0, kSignature)) {
        return std::nullopt;
    }
    ImageFacts facts{.type = ImageType::Png};
    if (readBig(head, 8, 4) != kIhdrLength || !startsWith(head, 12, "IHDR")) {
        return facts;  // no IHDR (yet): nothing tells the size or transparency
    }
    const auto width = readBig(head, 16, 4);
    const auto height = readBig(head, 20, 4);
    if (width && height) {
        facts.width = static_cast<std::uint32_t>(*width);
        facts.height = static_cast<std::uint32_t>(*height);
    }
    if (!holds(head, 25, 1)) {
        return facts;
    }
    const unsigned colourType = head[25];
    bool transparent = colourType == 4 || colourType == 6;
    // Chunks: length, type, data, CRC. IHDR's CRC ends at 33.
    for (std::uint64_t at = 33; holds(head, at, 8);) {
        const std::uint64_t length = *readBig(head, at, 4);
        if (startsWith(head, at + 4, "IDAT") || startsWith(head, at + 4, "IEND")) {
            break;
        }
        if (startsWith(head, at + 4, "acTL")) {
            facts.type = ImageType::Apng;
            // Its frame count; one frame is a still image.
            const auto frames = length >= 8 ? readBig(head, at + 8, 4) : std::nullopt;
            if (frames && *frames > 1) {
                facts.animated = true;
                facts.frames = static_cast<std::uint32_t>(*frames);
            }
        } else if (startsWith(head, at + 4, "tRNS")) {
            transparent = true;
        }
        at += 12 + length;  // at most 2^32 + 2^12 + 12: no overflow
    }
    // A tRNS past the head is not known: only what the head says is told.
    facts.mayBeTransparent = transparent;
    return facts;
}

}  // namespace orlavin::images
