#pragma once
// Images the Windows tests encode with WIC's own encoders, and what an
// encoded image decodes to, for the small versions made through WIC.

#include <windows.h>
// after windows.h, which it needs
#include <wincodec.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orlavin::testing {

// The colour of a pixel of the image, as 0xAARRGGBB.
using Paint = std::function<std::uint32_t(UINT x, UINT y)>;

// The bytes of an image of this container, encoded by WIC: JPEG and BMP
// opaque, PNG with the painted alpha, GIF in the web's palette. Empty, the
// test failed, when WIC could not.
std::string encodedImage(const GUID& container, UINT width, UINT height, const Paint& paint);

// Grey noise, as many bytes as a photo: no encoder makes it much smaller.
Paint noise(std::uint32_t seed);

// What an image decodes to with WIC: its type, its size, and its pixels as BGRA.
struct Decoded {
    GUID container = GUID_NULL;
    UINT width = 0;
    UINT height = 0;
    std::vector<std::uint32_t> words;

    std::uint32_t at(UINT x, UINT y) const { return words[size_t{y} * width + x]; }
};

// Empty, the test failed, when WIC cannot decode the bytes.
Decoded decoded(const std::string& bytes);

}  // namespace orlavin::testing
