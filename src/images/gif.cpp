// GIF: the logical screen's size, and transparency from the Graphic Control
// Extensions met while walking the blocks that lie within the head.

#include "images/format_readers.h"

namespace orlavin::images {

namespace {

constexpr unsigned char kExtension = 0x21;
constexpr unsigned char kImage = 0x2C;
constexpr unsigned char kTrailer = 0x3B;
constexpr unsigned char kGraphicControl = 0xF9;

enum class Walk { Transparent, Ended, HeadEnded };

// Skips a run of data sub-blocks at `at`; false when the head ends first.
bool skipSubBlocks(Bytes head, std::uint64_t& at) {
    while (at < head.size()) {
        const unsigned length = head[at];
        at += 1 + length;
        if (length == 0) {
            return true;
        }
    }
    return false;
}

std::uint64_t colourTableBytes(unsigned packed) {
    return (packed & 0x80) != 0 ? 3ULL << ((packed & 0x07) + 1) : 0;
}

Walk walkBlocks(Bytes head, std::uint64_t at) {
    while (at < head.size()) {
        const unsigned char introducer = head[at];
        if (introducer == kTrailer) {
            return Walk::Ended;
        }
        if (introducer == kExtension) {
            if (!holds(head, at, 2)) {
                return Walk::HeadEnded;
            }
            const unsigned char label = head[at + 1];
            // A Graphic Control Extension: block size 4, then the packed field.
            if (label == kGraphicControl && holds(head, at, 4) && head[at + 2] >= 1 &&
                (head[at + 3] & 0x01) != 0) {
                return Walk::Transparent;
            }
            at += 2;
        } else if (introducer == kImage) {
            // Position and size (8 bytes), packed field, local colour table, LZW code size.
            if (!holds(head, at, 10)) {
                return Walk::HeadEnded;
            }
            at += 10 + colourTableBytes(head[at + 9]) + 1;
        } else {
            return Walk::Ended;  // not a block: a decoder stops here too
        }
        if (!skipSubBlocks(head, at)) {
            return Walk::HeadEnded;
        }
    }
    return Walk::HeadEnded;
}

}  // namespace

std::optional<ImageFacts> readGif(Bytes head) {
    const bool gif89 = startsWith(head, 0, "GIF89a");
    if (!gif89 && !startsWith(head, 0, "GIF87a")) {
        return std::nullopt;
    }
    ImageFacts facts{.type = ImageType::Gif};
    const auto width = readLittle(head, 6, 2);
    const auto height = readLittle(head, 8, 2);
    if (width && height) {
        facts.width = *width;
        facts.height = *height;
    }
    Walk walk = Walk::HeadEnded;
    if (holds(head, 6, 7)) {
        walk = walkBlocks(head, 13 + colourTableBytes(head[10]));
    }
    // A walk the head ends before says nothing: most GIF89a files are opaque.
    facts.mayBeTransparent = walk == Walk::Transparent;
    return facts;
}

}  // namespace orlavin::images
