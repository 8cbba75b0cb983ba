// JPEG XL: the SizeHeader right after the codestream's FF 0A, either in a bare
// codestream or, in the container, at the start of the jxlc box (or of the
// first jxlp box, after its part index).

#include <algorithm>
#include <array>
#include <limits>

#include "images/format_readers.h"
#include "images/iso_boxes.h"

namespace orlavin::images {

namespace {

using namespace std::string_view_literals;
constexpr std::string_view kContainerSignature = "\x00\x00\x00\x0CJXL \x0D\x0A\x87\x0A"sv;

// Bits read from the least significant end of each byte, as the codestream stores them.
class BitReader {
  public:
    BitReader(Bytes bytes, std::uint64_t at) : bytes_(bytes), bit_(at * 8) {}

    std::optional<std::uint32_t> read(unsigned count) {
        const std::uint64_t total = std::uint64_t{bytes_.size()} * 8;
        if (count > 32 || bit_ > total || count > total - bit_) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (unsigned i = 0; i < count; ++i, ++bit_) {
            value |= static_cast<std::uint32_t>((bytes_[bit_ / 8] >> (bit_ % 8)) & 1U) << i;
        }
        return value;
    }

  private:
    Bytes bytes_;
    std::uint64_t bit_;
};

// One dimension: 5 bits of (size / 8 - 1) when small, else a 2-bit selector
// choosing 9, 13, 18 or 30 bits of (size - 1).
std::optional<std::uint32_t> readDimension(BitReader& bits, bool small) {
    if (small) {
        const auto eighths = bits.read(5);
        return eighths ? std::optional<std::uint32_t>((*eighths + 1) * 8) : std::nullopt;
    }
    constexpr std::array<unsigned, 4> kWidths = {9, 13, 18, 30};
    const auto selector = bits.read(2);
    if (!selector) {
        return std::nullopt;
    }
    const auto value = bits.read(kWidths[*selector]);
    return value ? std::optional<std::uint32_t>(*value + 1) : std::nullopt;
}

void readSizeHeader(Bytes codestream, std::uint64_t at, ImageFacts& facts) {
    if (!holds(codestream, at, 2) || codestream[at] != 0xFF || codestream[at + 1] != 0x0A) {
        return;
    }
    BitReader bits(codestream, at + 2);
    const auto small = bits.read(1);
    if (!small) {
        return;
    }
    const auto height = readDimension(bits, *small != 0);
    const auto ratio = bits.read(3);
    if (!height || !ratio) {
        return;
    }
    // Width as a fixed ratio of the height: 1, 12/10, 4/3, 3/2, 16/9, 5/4, 2.
    constexpr std::array<std::array<std::uint64_t, 2>, 8> kRatios = {
        {{0, 1}, {1, 1}, {12, 10}, {4, 3}, {3, 2}, {16, 9}, {5, 4}, {2, 1}}};
    std::optional<std::uint32_t> width;
    if (*ratio == 0) {
        width = readDimension(bits, *small != 0);
    } else {
        // At most 2^30 * 2: fits.
        width = static_cast<std::uint32_t>(*height * kRatios[*ratio][0] / kRatios[*ratio][1]);
    }
    if (width) {
        facts.width = *width;
        facts.height = *height;
    }
}

}  // namespace

std::optional<ImageFacts> readJpegXl(Bytes head) {
    ImageFacts facts{.type = ImageType::JpegXl};
    if (holds(head, 0, 2) && head[0] == 0xFF && head[1] == 0x0A) {
        readSizeHeader(head, 0, facts);
        return facts;
    }
    if (!startsWith(head, 0, kContainerSignature)) {
        return std::nullopt;
    }
    forEachBox(head, kContainerSignature.size(), std::numeric_limits<std::uint64_t>::max(),
               [&](const Box& box) {
                   const Bytes inBox = head.first(
                       static_cast<std::size_t>(std::min<std::uint64_t>(box.end, head.size())));
                   if (box.type == "jxlc") {
                       readSizeHeader(inBox, box.payload, facts);
                       return false;
                   }
                   if (box.type == "jxlp") {
                       readSizeHeader(inBox, box.payload + 4, facts);
                       return false;
                   }
                   return true;
               });
    return facts;
}

}  // namespace orlavin::images
