// GIF: the logical screen's size; transparency from the Graphic Control
// Extensions, and animation from a looping extension or a second image, met
// while walking the blocks that lie within the head.

#include "images/format_readers.h"

namespace orlavin::images {

namespace {

constexpr unsigned char kExtension = 0x21;
constexpr unsigned char kImage = 0x2C;
constexpr unsigned char kTrailer = 0x3B;
constexpr unsigned char kGraphicControl = 0xF9;
constexpr unsigned char kApplication = 0xFF;

// What a walk over the blocks within the head met.
struct Walk {
    bool transparent = false;  // a Graphic Control Extension's transparent flag
    bool loops = false;        // a NETSCAPE2.0 (or ANIMEXTS1.0) looping extension
    std::uint32_t images = 0;  // image descriptors passed
    bool complete = false;     // the trailer was reached: `images` is every frame
};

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
    Walk walk;
    while (at < head.size()) {
        const unsigned char introducer = head[at];
        if (introducer == kTrailer) {
            walk.complete = true;
            return walk;
        }
        if (introducer == kExtension) {
            if (!holds(head, at, 2)) {
                return walk;
            }
            const unsigned char label = head[at + 1];
            // A Graphic Control Extension: block size 4, then the packed field.
            if (label == kGraphicControl && holds(head, at, 4) && head[at + 2] >= 1 &&
                (head[at + 3] & 0x01) != 0) {
                walk.transparent = true;
            }
            // An application extension: block size 11, its name and version.
            if (label == kApplication && holds(head, at, 3) && head[at + 2] == 11 &&
                (startsWith(head, at + 3, "NETSCAPE2.0") ||
                 startsWith(head, at + 3, "ANIMEXTS1.0"))) {
                walk.loops = true;
            }
            at += 2;
        } else if (introducer == kImage) {
            // Position and size (8 bytes), packed field, local colour table, LZW code size.
            if (!holds(head, at, 10)) {
                return walk;
            }
            ++walk.images;
            at += 10 + colourTableBytes(head[at + 9]) + 1;
        } else {
            return walk;  // not a block: a decoder stops here too
        }
        if (!skipSubBlocks(head, at)) {
            return walk;
        }
    }
    return walk;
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
    if (!holds(head, 6, 7)) {
        return facts;
    }
    const Walk walk = walkBlocks(head, 13 + colourTableBytes(head[10]));
    // What the head ends before says nothing: most GIF89a files are opaque and still.
    facts.mayBeTransparent = walk.transparent;
    if (walk.complete) {
        facts.animated = walk.images > 1;
        facts.frames = facts.animated ? walk.images : 0;
    } else {
        // Encoders write the looping extension for animations only.
        facts.animated = walk.loops || walk.images > 1;
    }
    return facts;
}

}  // namespace orlavin::images
