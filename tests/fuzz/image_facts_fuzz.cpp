// Any bytes as the head of an image file: the reader stays inside them (each
// call gets a heap copy of exactly the bytes, for AddressSanitizer), reports a
// size only with a type, takes fixed-place sizes from exactly their bytes, and
// no cut of the bytes reports a size other than the whole head's.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "fuzz/fuzz_check.h"
#include "images/image_facts.h"

using namespace orlavin::images;

namespace {

ImageFacts readCopy(const std::uint8_t* data, std::size_t size) {
    const std::unique_ptr<unsigned char[]> copy(new unsigned char[size]);
    if (size > 0) {
        std::memcpy(copy.get(), data, size);
    }
    return readImageFacts(std::span<const unsigned char>(copy.get(), size));
}

std::uint32_t big(const std::uint8_t* at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | at[i];
    }
    return value;
}

std::uint32_t little(const std::uint8_t* at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | at[i];
    }
    return value;
}

// Where the size lies at a fixed place, a reported size is exactly those bytes.
void checkFixedPlaces(const std::uint8_t* data, std::size_t size, const ImageFacts& facts) {
    if (facts.width == 0 && facts.height == 0) {
        return;
    }
    switch (facts.type) {
        case ImageType::Png:
        case ImageType::Apng:
            FUZZ_CHECK(size >= 24);
            FUZZ_CHECK(facts.width == big(data + 16, 4) && facts.height == big(data + 20, 4));
            break;
        case ImageType::Gif:
            FUZZ_CHECK(size >= 10);
            FUZZ_CHECK(facts.width == little(data + 6, 2) && facts.height == little(data + 8, 2));
            break;
        case ImageType::Ico:
            FUZZ_CHECK(size >= 8);
            FUZZ_CHECK(facts.width == (data[6] == 0 ? 256U : data[6]));
            FUZZ_CHECK(facts.height == (data[7] == 0 ? 256U : data[7]));
            break;
        case ImageType::Bmp:
            FUZZ_CHECK(size >= 22);
            if (little(data + 14, 4) == 12) {
                FUZZ_CHECK(size >= 22);
                FUZZ_CHECK(facts.width == little(data + 18, 2) &&
                           facts.height == little(data + 20, 2));
            } else {
                FUZZ_CHECK(size >= 26);
                const std::uint32_t height = little(data + 22, 4);
                FUZZ_CHECK(facts.width == little(data + 18, 4) &&
                           facts.height == ((height >> 31) != 0 ? 0U - height : height));
            }
            break;
        case ImageType::WebP:
            FUZZ_CHECK(size >= 25);
            if (std::memcmp(data + 12, "VP8 ", 4) == 0) {
                FUZZ_CHECK(size >= 30);
                FUZZ_CHECK(facts.width == (little(data + 26, 2) & 0x3FFF) &&
                           facts.height == (little(data + 28, 2) & 0x3FFF));
            } else if (std::memcmp(data + 12, "VP8L", 4) == 0) {
                const std::uint32_t bits = little(data + 21, 4);
                FUZZ_CHECK(facts.width == (bits & 0x3FFF) + 1 &&
                           facts.height == ((bits >> 14) & 0x3FFF) + 1);
            } else {
                FUZZ_CHECK(std::memcmp(data + 12, "VP8X", 4) == 0 && size >= 30);
                FUZZ_CHECK(facts.width == little(data + 24, 3) + 1 &&
                           facts.height == little(data + 27, 3) + 1);
            }
            break;
        default:
            break;
    }
}

// A cut of the head names the head's type or none, and a size of the head's or none.
void checkCut(const std::uint8_t* data, std::size_t length, const ImageFacts& whole) {
    const ImageFacts cut = readCopy(data, length);
    FUZZ_CHECK(cut.type == ImageType::None || cut.type == whole.type ||
               (cut.type == ImageType::Png && whole.type == ImageType::Apng));
    FUZZ_CHECK(cut.width == 0 || cut.width == whole.width);
    FUZZ_CHECK(cut.height == 0 || cut.height == whole.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    size = std::min(size, kHeadBytes);
    const ImageFacts facts = readCopy(data, size);
    if (facts.type == ImageType::None) {
        FUZZ_CHECK(facts == ImageFacts{});
        return 0;
    }
    checkFixedPlaces(data, size, facts);
    // Every cut of a short head, and a spread of cuts of a long one.
    const std::size_t step = size <= 128 ? 1 : size / 32;
    for (std::size_t length = 0; length < size; length += length < 64 ? 1 : step) {
        checkCut(data, length, facts);
    }
    return 0;
}
