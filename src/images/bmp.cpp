// BMP: the size from the DIB header that follows the 14-byte file header,
// either the old core header (16-bit sizes) or an info header or larger
// (32-bit signed sizes; a negative height is a top-down image).

#include "images/format_readers.h"

namespace orlavin::images {

namespace {

constexpr std::uint64_t kDib = 14;
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kV3Header = 56;  // the first with an alpha mask
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

std::uint32_t magnitude(std::uint32_t raw) {
    return (raw & 0x80000000U) != 0 ? 0U - raw : raw;
}

}  // namespace

std::optional<ImageFacts> readBmp(Bytes head) {
    if (!startsWith(head, 0, "BM")) {
        return std::nullopt;
    }
    ImageFacts facts{.type = ImageType::Bmp};
    const auto headerSize = readLittle(head, kDib, 4);
    if (headerSize == kCoreHeader) {
        const auto width = readLittle(head, kDib + 4, 2);
        const auto height = readLittle(head, kDib + 6, 2);
        if (width && height) {
            facts.width = *width;
            facts.height = *height;
        }
    } else if (headerSize && *headerSize >= kInfoHeader) {
        const auto width = readLittle(head, kDib + 4, 4);
        const auto height = readLittle(head, kDib + 8, 4);
        // A negative width is no size at all; a negative height is top-down.
        if (width && height && (*width & 0x80000000U) == 0) {
            facts.width = *width;
            facts.height = magnitude(*height);
        }
        const auto bitCount = readLittle(head, kDib + 14, 2);
        const std::uint32_t compression = readLittle(head, kDib + 16, 4).value_or(0);
        const auto alphaMask = readLittle(head, kDib + 52, 4);
        facts.mayBeTransparent = *headerSize >= kV3Header && bitCount == 32U &&
                                 (compression == kBitFields || compression == kAlphaBitFields) &&
                                 alphaMask && *alphaMask != 0;
    }
    return facts;
}

}  // namespace orlavin::images
