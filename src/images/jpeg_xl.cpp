// JPEG XL: the SizeHeader right after the codestream's FF 0A, either in a bare
// codestream or, in the container, at the start of the jxlc box (or of the
// first jxlp box, after its part index); then the ImageMetadata's fields as
// far as its animation flag.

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

// A SizeHeader: height, then width given or as a fixed ratio of the height.
std::optional<std::array<std::uint32_t, 2>> readSize(BitReader& bits) {
    const auto small = bits.read(1);
    if (!small) {
        return std::nullopt;
    }
    const auto height = readDimension(bits, *small != 0);
    const auto ratio = bits.read(3);
    if (!height || !ratio) {
        return std::nullopt;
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
    if (!width) {
        return std::nullopt;
    }
    return std::array<std::uint32_t, 2>{*width, *height};
}

// A U32 field: a 2-bit selector, then as many bits as it chooses (0 for a constant).
bool skipU32(BitReader& bits, const std::array<unsigned, 4>& widths) {
    const auto selector = bits.read(2);
    return selector && bits.read(widths[*selector]);
}

// A PreviewHeader: like a SizeHeader, with its own field widths.
bool skipPreview(BitReader& bits) {
    const auto div8 = bits.read(1);
    if (!div8) {
        return false;
    }
    const std::array<unsigned, 4> widths =
        *div8 != 0 ? std::array<unsigned, 4>{0, 0, 5, 9} : std::array<unsigned, 4>{6, 8, 10, 12};
    if (!skipU32(bits, widths)) {
        return false;
    }
    const auto ratio = bits.read(3);
    return ratio && (*ratio != 0 || skipU32(bits, widths));
}

// ImageMetadata's have_animation: all_default, extra_fields, orientation,
// then an intrinsic size and a preview when present. Nothing when the head ends first.
std::optional<bool> readAnimation(BitReader& bits) {
    const auto allDefault = bits.read(1);
    if (!allDefault || *allDefault != 0) {
        return allDefault ? std::optional<bool>(false) : std::nullopt;
    }
    const auto extraFields = bits.read(1);
    if (!extraFields || *extraFields == 0) {
        return extraFields ? std::optional<bool>(false) : std::nullopt;
    }
    const auto orientation = bits.read(3);
    const auto intrinsic = bits.read(1);
    if (!orientation || !intrinsic || (*intrinsic != 0 && !readSize(bits))) {
        return std::nullopt;
    }
    const auto preview = bits.read(1);
    if (!preview || (*preview != 0 && !skipPreview(bits))) {
        return std::nullopt;
    }
    const auto animation = bits.read(1);
    return animation ? std::optional<bool>(*animation != 0) : std::nullopt;
}

void readSizeHeader(Bytes codestream, std::uint64_t at, ImageFacts& facts) {
    if (!holds(codestream, at, 2) || codestream[at] != 0xFF || codestream[at + 1] != 0x0A) {
        return;
    }
    BitReader bits(codestream, at + 2);
    const auto size = readSize(bits);
    if (!size) {
        return;
    }
    facts.width = (*size)[0];
    facts.height = (*size)[1];
    facts.animated = readAnimation(bits).value_or(false);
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
