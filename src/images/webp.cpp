// WebP: the first chunk after the RIFF header decides: VP8 (lossy), VP8L
// (lossless) or VP8X (extended, with a canvas size and feature flags).

#include "images/format_readers.h"

namespace orlavin::images {

namespace {

constexpr std::uint64_t kChunkData = 20;  // "RIFF", size, "WEBP", chunk type, chunk size

void readLossy(Bytes head, std::uint64_t chunkSize, ImageFacts& facts) {
    // Frame tag (3 bytes, bit 0 clear for a key frame), start code 9D 01 2A,
    // then 14-bit width and height, each with a 2-bit scale above it.
    if (chunkSize < 10 || !holds(head, kChunkData, 10) || (head[kChunkData] & 0x01) != 0 ||
        head[kChunkData + 3] != 0x9D || head[kChunkData + 4] != 0x01 ||
        head[kChunkData + 5] != 0x2A) {
        return;
    }
    facts.width = *readLittle(head, kChunkData + 6, 2) & 0x3FFF;
    facts.height = *readLittle(head, kChunkData + 8, 2) & 0x3FFF;
}

void readLossless(Bytes head, std::uint64_t chunkSize, ImageFacts& facts) {
    // Signature 2F, then 14 bits width - 1, 14 bits height - 1, the alpha hint
    // and a 3-bit version that must be 0.
    const auto bits = readLittle(head, kChunkData + 1, 4);
    if (!bits) {
        return;  // the file ends before the alpha hint: nothing told
    }
    if (chunkSize < 5 || head[kChunkData] != 0x2F || (*bits >> 29) != 0) {
        return;
    }
    facts.width = (*bits & 0x3FFF) + 1;
    facts.height = ((*bits >> 14) & 0x3FFF) + 1;
    facts.mayBeTransparent = (*bits & (1U << 28)) != 0;
}

// Counts the ANMF chunks when every chunk of the file lies within the head;
// one frame is a still image.
void countFrames(Bytes head, ImageFacts& facts) {
    const auto riffSize = readLittle(head, 4, 4);
    if (!riffSize) {
        return;
    }
    const std::uint64_t end = std::uint64_t{*riffSize} + 8;
    if (end > head.size()) {
        return;  // frames past the head: not counted
    }
    std::uint32_t frames = 0;
    std::uint64_t at = 12;
    for (; at + 8 <= end; at += 8 + ((*readLittle(head, at + 4, 4) + 1ULL) & ~1ULL)) {
        frames += startsWith(head, at, "ANMF") ? 1 : 0;
    }
    if (at != end) {
        return;  // a chunk runs past the file: not told
    }
    facts.animated = frames > 1;
    facts.frames = frames > 1 ? frames : 0;
}

void readExtended(Bytes head, std::uint64_t chunkSize, ImageFacts& facts) {
    // Flags (alpha is 0x10, animation 0x02), 3 reserved bytes, 24-bit canvas width - 1 and height
    // - 1.
    if (!holds(head, kChunkData, 1)) {
        return;  // the file ends before the flags: nothing told
    }
    if (chunkSize < 10) {
        return;
    }
    facts.mayBeTransparent = (head[kChunkData] & 0x10) != 0;
    if ((head[kChunkData] & 0x02) != 0) {
        facts.animated = true;
        countFrames(head, facts);
    }
    const auto width = readLittle(head, kChunkData + 4, 3);
    const auto height = readLittle(head, kChunkData + 7, 3);
    if (width && height) {
        facts.width = *width + 1;
        facts.height = *height + 1;
    }
}

}  // namespace

std::optional<ImageFacts> readWebP(Bytes head) {
    if (!startsWith(head, 0, "RIFF") || !startsWith(head, 8, "WEBP")) {
        return std::nullopt;
    }
    ImageFacts facts{.type = ImageType::WebP};
    const auto chunkSize = readLittle(head, 16, 4);
    if (!chunkSize) {
        return facts;  // the file ends before the chunk tells anything
    }
    if (startsWith(head, 12, "VP8 ")) {
        readLossy(head, *chunkSize, facts);
    } else if (startsWith(head, 12, "VP8L")) {
        readLossless(head, *chunkSize, facts);
    } else if (startsWith(head, 12, "VP8X")) {
        readExtended(head, *chunkSize, facts);
    }
    return facts;
}

}  // namespace orlavin::images
