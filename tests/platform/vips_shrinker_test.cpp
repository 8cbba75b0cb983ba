// The small versions libvips makes, over images this test encodes itself, and
// over damaged and hostile files of each type: a small version or a reason,
// in bounded time, never a crash.

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <chrono>
#include <functional>

#include "platform/image_shrinker.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using platform::PixelFormat;
using platform::ShrinkError;
using platform::ShrinkOutcome;

constexpr int kBox = 320;
constexpr int kOnlyOver = 640;
constexpr std::uint64_t kMostPixels = std::uint64_t{16384} * 16384;

// An image of noise (so that it does not compress to nothing), with an alpha band when asked.
VipsImage* noise(int width, int height, bool alpha) {
    VipsImage* grey = nullptr;
    VipsImage* bands = nullptr;
    VipsImage* out = nullptr;
    EXPECT_EQ(vips_gaussnoise(&grey, width, height, "mean", 128.0, "sigma", 40.0, nullptr), 0);
    VipsImage* planes[4] = {grey, grey, grey, grey};
    EXPECT_EQ(vips_bandjoin(planes, &bands, alpha ? 4 : 3, nullptr), 0);
    EXPECT_EQ(vips_cast_uchar(bands, &out, nullptr), 0);
    g_object_unref(grey);
    g_object_unref(bands);
    VipsImage* srgb = nullptr;
    EXPECT_EQ(vips_copy(out, &srgb, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr), 0);
    g_object_unref(out);
    return srgb;
}

// The bytes of an image of that size in that format, encoded by libvips.
std::string encoded(PixelFormat format, int width, int height, bool alpha = false,
                    int orientation = 0) {
    VipsImage* image = noise(width, height, alpha);
    if (orientation != 0) {
        vips_image_set_int(image, VIPS_META_ORIENTATION, orientation);
    }
    void* buffer = nullptr;
    size_t length = 0;
    int result = -1;
    switch (format) {
        case PixelFormat::Jpeg:
            result = vips_jpegsave_buffer(image, &buffer, &length, nullptr);
            break;
        case PixelFormat::Png:
            result = vips_pngsave_buffer(image, &buffer, &length, nullptr);
            break;
        case PixelFormat::WebP:
            result = vips_webpsave_buffer(image, &buffer, &length, nullptr);
            break;
        case PixelFormat::Avif:
            result = vips_heifsave_buffer(image, &buffer, &length, "compression",
                                          VIPS_FOREIGN_HEIF_COMPRESSION_AV1, "effort", 0, nullptr);
            break;
        default:
            break;
    }
    g_object_unref(image);
    EXPECT_EQ(result, 0) << vips_error_buffer();
    std::string bytes(static_cast<const char*>(buffer), length);
    g_free(buffer);
    return bytes;
}

// Big-endian bytes of a number.
std::string be32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The CRC of a PNG chunk (its type and data).
std::uint32_t crc32Of(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1) != 0 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
        }
    }
    return ~crc;
}

// A PNG of a few bytes whose header claims 100,000 x 100,000 pixels: its IHDR
// is whole (CRC and all), its one IDAT tiny.
std::string pngBomb() {
    std::string ihdr =
        "IHDR" + be32(100000) + be32(100000) + std::string("\x08\x02\x00\x00\x00", 5);
    std::string png = "\x89PNG\r\n\x1a\n" + be32(13) + ihdr + be32(crc32Of(ihdr));
    const std::string idat = "IDAT" + std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    png += be32(8) + idat + be32(crc32Of(idat));
    png += be32(0) + "IEND" + "\xae\x42\x60\x82";
    return png;
}

// A JPEG whose frame header claims 60,000 x 60,000 pixels.
std::string jpegBomb() {
    std::string jpeg = encoded(PixelFormat::Jpeg, 16, 16);
    const size_t sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    jpeg[sof + 5] = static_cast<char>(60000 >> 8);
    jpeg[sof + 6] = static_cast<char>(60000 & 0xFF);
    jpeg[sof + 7] = static_cast<char>(60000 >> 8);
    jpeg[sof + 8] = static_cast<char>(60000 & 0xFF);
    return jpeg;
}

// A GIF of 65535 x 65535 pixels in a few bytes: one image, its data a clear code and
// the end code.
std::string gifBomb() {
    return std::string("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00", 13) +
           std::string(",\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x02\x01\x2C\x00;", 16);
}

class VipsShrinker : public ::testing::Test {
  protected:
    VipsShrinker() : shrinker(platform::makeNativeShrinker()) {}

    ShrinkOutcome shrink(const std::string& bytes, PixelFormat format, platform::SmallImage& out,
                         std::error_code& ec) {
        const std::string path = dir / "image";
        writeFile(path, bytes);
        const auto started = std::chrono::steady_clock::now();
        const ShrinkOutcome outcome =
            shrinker->shrink({path, format, kBox, kOnlyOver, kMostPixels}, out, ec);
        // A hostile file is refused before it costs its claimed size in time.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        return outcome;
    }

    // The small version's size and bands as libvips reads it back.
    static void readBack(const platform::SmallImage& small, int& width, int& height, int& bands) {
        VipsImage* image =
            vips_image_new_from_buffer(small.bytes.data(), small.bytes.size(), "", nullptr);
        ASSERT_NE(image, nullptr) << vips_error_buffer();
        width = vips_image_get_width(image);
        height = vips_image_get_height(image);
        bands = vips_image_get_bands(image);
        g_object_unref(image);
    }

    TempDir dir;
    std::unique_ptr<platform::ImageShrinker> shrinker;
};

TEST_F(VipsShrinker, MakesAWebPWithinTheBoxOfEachTypeThatHasPixels) {
    const struct {
        PixelFormat format;
        const char* name;
    } formats[] = {{PixelFormat::Jpeg, "JPEG"},
                   {PixelFormat::Png, "PNG"},
                   {PixelFormat::WebP, "WebP"},
                   {PixelFormat::Avif, "AVIF"}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(shrinker->opens(f.format));
        platform::SmallImage small;
        std::error_code ec;
        ASSERT_EQ(shrink(encoded(f.format, 1200, 900), f.format, small, ec), ShrinkOutcome::Made)
            << ec.message();
        EXPECT_EQ(small.extension, "webp");
        EXPECT_EQ(small.bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(small.bytes.substr(8, 4), "WEBP");
        int width = 0, height = 0, bands = 0;
        readBack(small, width, height, bands);
        EXPECT_EQ(width, 320);
        EXPECT_EQ(height, 240);
        EXPECT_EQ(small.width, 320);
        EXPECT_EQ(small.height, 240);
    }
    // BMP has only ImageMagick's loader, which is not fit for files from anywhere.
    EXPECT_FALSE(shrinker->opens(PixelFormat::Bmp));
}

TEST_F(VipsShrinker, TurnsAJpegAsItsOrientationSaysAndKeepsTransparency) {
    platform::SmallImage small;
    std::error_code ec;
    ASSERT_EQ(shrink(encoded(PixelFormat::Jpeg, 1200, 900, false, 6), PixelFormat::Jpeg, small, ec),
              ShrinkOutcome::Made);
    int width = 0, height = 0, bands = 0;
    readBack(small, width, height, bands);
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, 320);
    ASSERT_EQ(shrink(encoded(PixelFormat::Png, 1000, 1000, true), PixelFormat::Png, small, ec),
              ShrinkOutcome::Made);
    readBack(small, width, height, bands);
    EXPECT_EQ(bands, 4);
}

TEST_F(VipsShrinker, AnImageWithinTwiceTheBoxIsNotMadeSmaller) {
    platform::SmallImage small;
    std::error_code ec;
    EXPECT_EQ(shrink(encoded(PixelFormat::Jpeg, 640, 480), PixelFormat::Jpeg, small, ec),
              ShrinkOutcome::NotLarger);
    EXPECT_TRUE(small.bytes.empty());
}

// Damaged and hostile files give a reason, never a small version of garbage.
TEST_F(VipsShrinker, DamagedAndHostileFilesFailWithAReason) {
    const auto truncated = [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); };
    const auto corrupt = [](std::string bytes) {
        for (size_t i = bytes.size() / 4; i < bytes.size(); i += 7) {
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        }
        return bytes;
    };
    // What a decoder can tell: a lossy stream without checksums (VP8, AV1) decodes damaged
    // pixels as pixels, so there the damage is to what frames them.
    const auto damaged = [](std::string bytes, std::string_view mark) {
        const size_t at = bytes.find(mark);
        EXPECT_NE(at, std::string::npos) << mark;
        for (size_t i = at; i < std::min(bytes.size(), at + 24); ++i) {
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        }
        return bytes;
    };
    const struct {
        const char* name;
        std::function<std::string()> bytes;
        PixelFormat format;
        ShrinkError error;
    } cases[] = {
        {"truncated JPEG", [&] { return truncated(encoded(PixelFormat::Jpeg, 1200, 900)); },
         PixelFormat::Jpeg, ShrinkError::Undecodable},
        {"corrupt JPEG", [&] { return corrupt(encoded(PixelFormat::Jpeg, 1200, 900)); },
         PixelFormat::Jpeg, ShrinkError::Undecodable},
        {"truncated PNG", [&] { return truncated(encoded(PixelFormat::Png, 1200, 900)); },
         PixelFormat::Png, ShrinkError::Undecodable},
        {"corrupt PNG", [&] { return corrupt(encoded(PixelFormat::Png, 1200, 900)); },
         PixelFormat::Png, ShrinkError::Undecodable},
        {"truncated WebP", [&] { return truncated(encoded(PixelFormat::WebP, 1200, 900)); },
         PixelFormat::WebP, ShrinkError::Undecodable},
        {"corrupt WebP",
         [&] { return damaged(encoded(PixelFormat::WebP, 1200, 900), "\x9d\x01\x2a"); },
         PixelFormat::WebP, ShrinkError::Undecodable},
        {"truncated AVIF", [&] { return truncated(encoded(PixelFormat::Avif, 1200, 900)); },
         PixelFormat::Avif, ShrinkError::Undecodable},
        {"corrupt AVIF", [&] { return damaged(encoded(PixelFormat::Avif, 1200, 900), "iloc"); },
         PixelFormat::Avif, ShrinkError::Undecodable},
        {"GIF cut after its header",
         [] { return std::string("GIF89a\x20\x03\x58\x02\x00\x00\x00", 13); }, PixelFormat::Gif,
         ShrinkError::Undecodable},
        {"PNG of 100,000 x 100,000", pngBomb, PixelFormat::Png, ShrinkError::TooManyPixels},
        {"JPEG of 60,000 x 60,000", jpegBomb, PixelFormat::Jpeg, ShrinkError::TooManyPixels},
        {"GIF of 65,535 x 65,535", gifBomb, PixelFormat::Gif, ShrinkError::TooManyPixels},
        {"a PNG taken for a JPEG", [&] { return encoded(PixelFormat::Png, 1200, 900); },
         PixelFormat::Jpeg, ShrinkError::TypeNotOpened},
        {"an SVG taken for a PNG",
         [] {
             return std::string(
                 "<svg xmlns='http://www.w3.org/2000/svg' width='2000' height='2000'/>");
         },
         PixelFormat::Png, ShrinkError::TypeNotOpened},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SmallImage small;
        std::error_code ec;
        EXPECT_EQ(shrink(c.bytes(), c.format, small, ec), ShrinkOutcome::Failed);
        EXPECT_EQ(ec, c.error) << ec.message();
        EXPECT_TRUE(small.bytes.empty());
    }
}

}  // namespace
}  // namespace orlavin::testing
