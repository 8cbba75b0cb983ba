// The Windows Imaging Component's small versions, from images this test
// encodes itself with WIC's own encoders: their size and type, the JPEG's EXIF
// orientation, transparency, and the files that must fail, and fail fast.

#include <windows.h>
// after windows.h, which they need
#include <objbase.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/image_shrinker.h"
#include "platform/windows_text.h"
#include "support/temp_dir.h"
#include "support/wic_images.h"

namespace orlavin::testing {
namespace {

using platform::PixelFormat;
using platform::ShrinkError;
using platform::ShrinkOutcome;
using platform::ShrinkRequest;
using platform::SmallImage;

constexpr int kBox = 320;
constexpr int kOnlyOver = 640;
constexpr std::uint64_t kMostPixels = std::uint64_t{16384} * 16384;

// A colour near enough to another, after JPEG and scaling.
bool looksLike(std::uint32_t got, std::uint32_t wanted) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xff);
        const int b = static_cast<int>((wanted >> shift) & 0xff);
        if (std::abs(a - b) > 60) {
            return false;
        }
    }
    return true;
}

constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kGreen = 0xff00ff00;
constexpr std::uint32_t kBlue = 0xff0000ff;
constexpr std::uint32_t kWhite = 0xffffffff;

// Each quarter of the image a colour of its own: where they end up tells how it was turned.
std::uint32_t quarters(UINT x, UINT y, UINT width, UINT height) {
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

Paint quartersOf(UINT width, UINT height) {
    return [=](UINT x, UINT y) { return quarters(x, y, width, height); };
}

// A JPEG with an APP1 Exif segment right after its start, telling only the orientation.
std::string withOrientation(const std::string& jpeg, std::uint16_t orientation) {
    std::string exif("Exif\0\0", 6);
    // TIFF header, little-endian, IFD0 at 8: one entry, 274 SHORT 1, then no next IFD.
    exif += std::string("II*\0\x08\0\0\0", 8);
    exif += std::string("\x01\0", 2);
    exif += std::string("\x12\x01\x03\0\x01\0\0\0", 8);
    exif += static_cast<char>(orientation & 0xff);
    exif += static_cast<char>(orientation >> 8);
    exif += std::string("\0\0", 2);
    exif += std::string("\0\0\0\0", 4);
    const size_t length = exif.size() + 2;
    std::string segment = "\xff\xe1";
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xff);
    segment += exif;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffff;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

std::string big32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string pngChunk(std::string_view type, std::string_view data) {
    const std::string body = std::string(type) + std::string(data);
    return big32(static_cast<std::uint32_t>(data.size())) + body + big32(crc32(body));
}

// A valid start of a PNG of 100,000 x 100,000 RGBA pixels, with a little zlib data after it.
std::string pngBomb() {
    const std::string header = big32(100000) + big32(100000) + std::string("\x08\x06\0\0\0", 5);
    // A zlib stream of one stored, unfinished block: the rows never come.
    std::string idat("\x78\x01\x00\x00\x10\xff\xef", 7);
    idat += std::string(4096, '\0');
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", idat) +
           pngChunk("IEND", "");
}

std::string little16(unsigned value) {
    return {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
}

// A GIF of one image with a palette of two colours and a little data.
std::string gifBomb(unsigned screenWidth, unsigned screenHeight, unsigned width, unsigned height) {
    std::string gif = "GIF89a" + little16(screenWidth) + little16(screenHeight);
    gif += std::string("\x80\0\0", 3) + std::string("\0\0\0\xff\xff\xff", 6);
    // A comment first, for the walk to step over.
    gif += std::string(
        "\x21\xfe\x03"
        "abc\0",
        7);
    gif += "\x2c" + little16(0) + little16(0) + little16(width) + little16(height);
    gif += std::string("\0\x02", 2);
    for (int block = 0; block < 16; ++block) {
        gif += '\xff' + std::string(255, '\x55');
    }
    return gif + std::string("\0\x3b", 2);
}

// Writes through the wide calls, so a path past 260 characters works too.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    const std::wstring wide = platform::windows::widePath(path, ec);
    ASSERT_FALSE(ec) << path;
    const HANDLE file =
        ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    const BOOL ok =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    ASSERT_TRUE(ok && written == bytes.size()) << path;
}

// No handle to the file is left open: it opens with no sharing at all.
bool closedAfterwards(const std::string& path) {
    std::error_code ec;
    const std::wstring wide = platform::windows::widePath(path, ec);
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(file);
    return true;
}

class WicShrinkerTest : public ::testing::Test {
  protected:
    // The image written into the test's folder, shrunk with the usual box.
    ShrinkOutcome shrinkBytes(const std::string& name, const std::string& bytes, PixelFormat format,
                              SmallImage& out, std::error_code& ec, int box = kBox,
                              std::uint64_t most = kMostPixels) {
        const std::string path = dir / name;
        writeBytes(path, bytes);
        const ShrinkOutcome outcome =
            shrinker->shrink({path, format, box, kOnlyOver, most}, out, ec);
        EXPECT_TRUE(closedAfterwards(path)) << name;
        return outcome;
    }

    TempDir dir;
    std::unique_ptr<platform::ImageShrinker> shrinker = platform::makeNativeShrinker();
};

TEST_F(WicShrinkerTest, OpensTheTypesWicAlwaysDecodes) {
    for (const PixelFormat format :
         {PixelFormat::Gif, PixelFormat::Jpeg, PixelFormat::Png, PixelFormat::Bmp}) {
        EXPECT_TRUE(shrinker->opens(format)) << static_cast<int>(format);
    }
    // WebP, AVIF and JPEG XL come with extensions; without one their files fail cleanly.
    for (const PixelFormat format : {PixelFormat::WebP, PixelFormat::Avif, PixelFormat::JpegXl}) {
        if (!shrinker->opens(format)) {
            SmallImage out;
            std::error_code ec;
            EXPECT_EQ(shrinkBytes("other.img", "RIFF....WEBPVP8 ", format, out, ec),
                      ShrinkOutcome::Failed);
            EXPECT_TRUE(ec);
            EXPECT_TRUE(out.bytes.empty());
        }
    }
}

TEST_F(WicShrinkerTest, LargeImagesShrinkToTheBoxKeepingTheirShape) {
    struct Case {
        const char* label;
        const GUID& container;
        PixelFormat format;
        UINT width, height;
        int box;
        int smallWidth, smallHeight;
    };
    const Case cases[] = {
        {"jpeg landscape", GUID_ContainerFormatJpeg, PixelFormat::Jpeg, 1200, 900, kBox, 320, 240},
        {"jpeg portrait", GUID_ContainerFormatJpeg, PixelFormat::Jpeg, 900, 1200, kBox, 240, 320},
        {"png landscape", GUID_ContainerFormatPng, PixelFormat::Png, 1200, 900, kBox, 320, 240},
        {"png square", GUID_ContainerFormatPng, PixelFormat::Png, 700, 700, kBox, 320, 320},
        {"png long", GUID_ContainerFormatPng, PixelFormat::Png, 1000, 250, kBox, 320, 80},
        // 3 x 320 / 2000 rounds to none: a side is one pixel at least.
        {"png a line", GUID_ContainerFormatPng, PixelFormat::Png, 2000, 3, kBox, 320, 1},
        {"bmp", GUID_ContainerFormatBmp, PixelFormat::Bmp, 1000, 800, kBox, 320, 256},
        {"gif", GUID_ContainerFormatGif, PixelFormat::Gif, 800, 1000, kBox, 256, 320},
        // Larger than it must be to shrink, smaller than the box: never made larger.
        {"png within the box", GUID_ContainerFormatPng, PixelFormat::Png, 800, 600, 1000, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string bytes =
            encodedImage(c.container, c.width, c.height, quartersOf(c.width, c.height));
        ASSERT_FALSE(bytes.empty());
        SmallImage out;
        std::error_code ec;
        ASSERT_EQ(shrinkBytes("image", bytes, c.format, out, ec, c.box), ShrinkOutcome::Made)
            << ec.message();
        EXPECT_FALSE(ec);
        EXPECT_EQ(out.extension, "jpg");
        EXPECT_EQ(out.width, c.smallWidth);
        EXPECT_EQ(out.height, c.smallHeight);
        // The bytes are the JPEG they say, of that size, its quarters where they were.
        const Decoded small = decoded(out.bytes);
        EXPECT_EQ(small.container, GUID_ContainerFormatJpeg);
        ASSERT_EQ(small.width, static_cast<UINT>(c.smallWidth));
        ASSERT_EQ(small.height, static_cast<UINT>(c.smallHeight));
        if (small.width >= 8 && small.height >= 8) {
            EXPECT_TRUE(looksLike(small.at(small.width / 4, small.height / 4), kRed));
            EXPECT_TRUE(looksLike(small.at(small.width * 3 / 4, small.height * 3 / 4), kWhite));
        }
    }
}

TEST_F(WicShrinkerTest, TransparencyMakesAPngAndKeepsTheAlpha) {
    // A picture with a clear left half; the right half opaque green.
    const std::string bytes = encodedImage(GUID_ContainerFormatPng, 1200, 900, [](UINT x, UINT) {
        return x < 600 ? 0x00000000u : kGreen;
    });
    SmallImage out;
    std::error_code ec;
    ASSERT_EQ(shrinkBytes("clear.png", bytes, PixelFormat::Png, out, ec), ShrinkOutcome::Made)
        << ec.message();
    EXPECT_EQ(out.extension, "png");
    EXPECT_EQ(out.width, 320);
    EXPECT_EQ(out.height, 240);
    const Decoded small = decoded(out.bytes);
    EXPECT_EQ(small.container, GUID_ContainerFormatPng);
    ASSERT_EQ(small.width, 320u);
    EXPECT_EQ(small.at(40, 120) >> 24, 0u);
    EXPECT_EQ(small.at(280, 120), kGreen);

    // Half transparent: its colour comes back as it was, not darkened by the alpha.
    const std::string half =
        encodedImage(GUID_ContainerFormatPng, 1200, 900, [](UINT, UINT) { return 0x80c86432u; });
    ASSERT_EQ(shrinkBytes("half.png", half, PixelFormat::Png, out, ec), ShrinkOutcome::Made);
    EXPECT_EQ(out.extension, "png");
    const std::uint32_t seen = decoded(out.bytes).at(160, 120);
    EXPECT_EQ(seen >> 24, 0x80u) << std::hex << seen;
    EXPECT_TRUE(looksLike(seen | 0xff000000u, 0xffc86432u)) << std::hex << seen;
    EXPECT_NEAR(static_cast<int>((seen >> 16) & 0xff), 0xc8, 3) << std::hex << seen;

    // One pixel that is a little transparent is enough.
    const std::string almost = encodedImage(GUID_ContainerFormatPng, 1200, 900, [](UINT x, UINT y) {
        return x < 600 && y < 450 ? 0xfe0000ffu : kBlue;
    });
    ASSERT_EQ(shrinkBytes("almost.png", almost, PixelFormat::Png, out, ec), ShrinkOutcome::Made);
    EXPECT_EQ(out.extension, "png");
    // Opaque all over: a JPEG.
    const std::string opaque =
        encodedImage(GUID_ContainerFormatPng, 1200, 900, [](UINT, UINT) { return kBlue; });
    ASSERT_EQ(shrinkBytes("opaque.png", opaque, PixelFormat::Png, out, ec), ShrinkOutcome::Made);
    EXPECT_EQ(out.extension, "jpg");
    EXPECT_TRUE(looksLike(decoded(out.bytes).at(10, 10), kBlue));
}

// Each small pixel is the average of those it covers, not one of them picked: columns
// of black and white give grey. And a row wider than one read takes, read in pieces,
// keeps its halves where they were.
TEST_F(WicShrinkerTest, SmallPixelsAreTheAverageOfThoseTheyCover) {
    const std::string stripes = encodedImage(GUID_ContainerFormatPng, 1280, 960, [](UINT x, UINT) {
        return x % 2 ? kWhite : 0xff000000u;
    });
    SmallImage out;
    std::error_code ec;
    ASSERT_EQ(shrinkBytes("stripes.png", stripes, PixelFormat::Png, out, ec), ShrinkOutcome::Made)
        << ec.message();
    const Decoded small = decoded(out.bytes);
    ASSERT_EQ(small.width, 320u);
    for (const auto& [x, y] : {std::pair{0u, 0u}, {1u, 1u}, {160u, 120u}, {319u, 239u}}) {
        const std::uint32_t seen = small.at(x, y);
        EXPECT_NEAR(static_cast<int>(seen & 0xff), 0x80, 12) << x << "," << y << std::hex << seen;
    }

    constexpr UINT kWide = 300000;  // wider than a read of 256 Ki pixels
    const std::string wide = encodedImage(GUID_ContainerFormatPng, kWide, 3, [](UINT x, UINT) {
        return x < kWide / 2 ? kRed : kGreen;
    });
    ASSERT_FALSE(wide.empty());
    ASSERT_EQ(shrinkBytes("wide.png", wide, PixelFormat::Png, out, ec), ShrinkOutcome::Made)
        << ec.message();
    const Decoded line = decoded(out.bytes);
    ASSERT_EQ(line.width, 320u);
    ASSERT_EQ(line.height, 1u);
    EXPECT_TRUE(looksLike(line.at(80, 0), kRed)) << std::hex << line.at(80, 0);
    EXPECT_TRUE(looksLike(line.at(240, 0), kGreen)) << std::hex << line.at(240, 0);
}

TEST_F(WicShrinkerTest, TheJpegsOrientationIsApplied) {
    // Where the stored picture's red (top left) and green (top right) quarters are seen.
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    struct Case {
        std::uint16_t orientation;
        Corner red, green;
    };
    const Case cases[] = {
        {1, TopLeft, TopRight},       {2, TopRight, TopLeft},   {3, BottomRight, BottomLeft},
        {4, BottomLeft, BottomRight}, {5, TopLeft, BottomLeft}, {6, TopRight, BottomRight},
        {7, BottomRight, TopRight},   {8, BottomLeft, TopLeft}, {9, TopLeft, TopRight},
    };
    const std::string jpeg =
        encodedImage(GUID_ContainerFormatJpeg, 1200, 900, quartersOf(1200, 900));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        SmallImage out;
        std::error_code ec;
        ASSERT_EQ(shrinkBytes("turned.jpg", withOrientation(jpeg, c.orientation), PixelFormat::Jpeg,
                              out, ec),
                  ShrinkOutcome::Made)
            << ec.message();
        // 5 to 8 lie on their side: the small version stands upright. 9 is no orientation.
        const bool turned = c.orientation >= 5 && c.orientation <= 8;
        EXPECT_EQ(out.width, turned ? 240 : 320);
        EXPECT_EQ(out.height, turned ? 320 : 240);
        const Decoded small = decoded(out.bytes);
        ASSERT_EQ(small.width, static_cast<UINT>(out.width));
        const auto colourAt = [&](Corner corner) {
            const UINT x =
                corner == TopLeft || corner == BottomLeft ? small.width / 4 : small.width * 3 / 4;
            const UINT y =
                corner == TopLeft || corner == TopRight ? small.height / 4 : small.height * 3 / 4;
            return small.at(x, y);
        };
        EXPECT_TRUE(looksLike(colourAt(c.red), kRed)) << std::hex << colourAt(c.red);
        EXPECT_TRUE(looksLike(colourAt(c.green), kGreen)) << std::hex << colourAt(c.green);
    }
}

TEST_F(WicShrinkerTest, AnImageWithinTheLimitIsNotLarger) {
    const std::string bytes = encodedImage(GUID_ContainerFormatPng, 640, 400, quartersOf(640, 400));
    SmallImage out;
    std::error_code ec;
    EXPECT_EQ(shrinkBytes("small.png", bytes, PixelFormat::Png, out, ec), ShrinkOutcome::NotLarger);
    EXPECT_FALSE(ec);
    EXPECT_TRUE(out.bytes.empty());
}

TEST_F(WicShrinkerTest, MorePixelsThanAllowedAreRefusedUndecoded) {
    const std::string jpeg =
        encodedImage(GUID_ContainerFormatJpeg, 1200, 900, quartersOf(1200, 900));
    SmallImage out;
    std::error_code ec;
    EXPECT_EQ(shrinkBytes("at.jpg", jpeg, PixelFormat::Jpeg, out, ec, kBox, 1200 * 900),
              ShrinkOutcome::Made);
    EXPECT_EQ(shrinkBytes("over.jpg", jpeg, PixelFormat::Jpeg, out, ec, kBox, 1200 * 900 - 1),
              ShrinkOutcome::Failed);
    EXPECT_EQ(ec, ShrinkError::TooManyPixels);
    EXPECT_TRUE(out.bytes.empty());
}

// A few KiB that claim billions of pixels: told by the size alone, at once.
TEST_F(WicShrinkerTest, DecompressionBombsAreRefusedByTheirClaimedSize) {
    std::string jpeg = encodedImage(GUID_ContainerFormatJpeg, 1200, 900, quartersOf(1200, 900));
    const size_t frame = jpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    jpeg.replace(frame + 5, 4, "\xfd\xe8\xfd\xe8");  // 65000 x 65000
    std::string bmp = encodedImage(GUID_ContainerFormatBmp, 700, 700, quartersOf(700, 700));
    bmp.replace(18, 8, std::string("\x60\xea\0\0\x60\xea\0\0", 8));  // 60000 x 60000
    bmp.resize(4096);
    struct Case {
        const char* label;
        std::string bytes;
        PixelFormat format;
    };
    const Case cases[] = {
        {"png", pngBomb(), PixelFormat::Png},
        {"jpeg", jpeg, PixelFormat::Jpeg},
        {"bmp", bmp, PixelFormat::Bmp},
        {"gif screen", gifBomb(60000, 60000, 100, 100), PixelFormat::Gif},
        {"gif image larger than its screen", gifBomb(100, 100, 60000, 60000), PixelFormat::Gif},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SmallImage out;
        std::error_code ec;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(shrinkBytes("bomb", c.bytes, c.format, out, ec), ShrinkOutcome::Failed);
        EXPECT_EQ(ec, ShrinkError::TooManyPixels) << ec.message();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
}

TEST_F(WicShrinkerTest, DamagedFilesFailAsUndecodable) {
    const std::string jpeg =
        encodedImage(GUID_ContainerFormatJpeg, 1200, 900, quartersOf(1200, 900));
    const std::string png = encodedImage(GUID_ContainerFormatPng, 1200, 900, quartersOf(1200, 900));
    std::mt19937 random(7);
    std::string garbage = "\xff\xd8\xff\xe0";
    while (garbage.size() < 20000) {
        garbage += static_cast<char>(random());
    }
    struct Case {
        const char* label;
        std::string bytes;
        PixelFormat format;
    };
    const Case cases[] = {
        {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2), PixelFormat::Jpeg},
        {"jpeg cut after its header", jpeg.substr(0, 700), PixelFormat::Jpeg},
        {"png cut in half", png.substr(0, png.size() / 2), PixelFormat::Png},
        {"noise after a jpeg's signature", garbage, PixelFormat::Jpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SmallImage out;
        std::error_code ec;
        EXPECT_EQ(shrinkBytes("damaged", c.bytes, c.format, out, ec), ShrinkOutcome::Failed);
        EXPECT_EQ(ec, ShrinkError::Undecodable) << ec.message();
        EXPECT_TRUE(out.bytes.empty());
    }
}

TEST_F(WicShrinkerTest, AFileOfAnotherTypeIsNotOpened) {
    const std::string jpeg =
        encodedImage(GUID_ContainerFormatJpeg, 1200, 900, quartersOf(1200, 900));
    const std::string png = encodedImage(GUID_ContainerFormatPng, 1200, 900, quartersOf(1200, 900));
    struct Case {
        const char* label;
        const std::string& bytes;
        PixelFormat format;
    };
    const Case cases[] = {
        {"png taken for a jpeg", png, PixelFormat::Jpeg},
        {"jpeg taken for a png", jpeg, PixelFormat::Png},
        {"jpeg taken for a gif", jpeg, PixelFormat::Gif},
        {"png taken for a bmp", png, PixelFormat::Bmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SmallImage out;
        std::error_code ec;
        EXPECT_EQ(shrinkBytes("image", c.bytes, c.format, out, ec), ShrinkOutcome::Failed);
        EXPECT_EQ(ec, ShrinkError::TypeNotOpened) << ec.message();
    }
}

TEST_F(WicShrinkerTest, AMissingFileFailsWithTheSystemsReason) {
    SmallImage out;
    std::error_code ec;
    EXPECT_EQ(shrinker->shrink({dir / "none.jpg", PixelFormat::Jpeg, kBox, kOnlyOver, kMostPixels},
                               out, ec),
              ShrinkOutcome::Failed);
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory) << ec.message();
}

TEST_F(WicShrinkerTest, PathsBeyond260CharactersAreRead) {
    std::string folder = dir.path();
    std::error_code ec;
    while (folder.size() < 300) {
        folder += "\\" + std::string(50, 'd');
        const std::wstring wide = platform::windows::widePath(folder, ec);
        ASSERT_TRUE(::CreateDirectoryW(wide.c_str(), nullptr)) << folder.size();
    }
    const std::string path = folder + "\\photo.jpg";
    writeBytes(path, encodedImage(GUID_ContainerFormatJpeg, 1200, 900, quartersOf(1200, 900)));
    SmallImage out;
    EXPECT_EQ(shrinker->shrink({path, PixelFormat::Jpeg, kBox, kOnlyOver, kMostPixels}, out, ec),
              ShrinkOutcome::Made)
        << ec.message();
    EXPECT_EQ(out.width, 320);
    EXPECT_EQ(out.height, 240);
    // Left empty, so the temporary folder's removal has only folders to take.
    EXPECT_TRUE(::DeleteFileW(platform::windows::widePath(path, ec).c_str()));
    while (folder.size() > dir.path().size()) {
        ::RemoveDirectoryW(platform::windows::widePath(folder, ec).c_str());
        folder.resize(folder.rfind('\\'));
    }
}

// COM is the calling thread's: on any thread, multithreaded already or not,
// and left there as it was found once the call or the shrinker is done.
TEST_F(WicShrinkerTest, WorksOnAnyThreadAndLeavesItsComAsItWas) {
    const std::string path = dir / "photo.jpg";
    writeBytes(path, encodedImage(GUID_ContainerFormatJpeg, 1200, 900, quartersOf(1200, 900)));
    const ShrinkRequest request{path, PixelFormat::Jpeg, kBox, kOnlyOver, kMostPixels};
    const auto madeOnce = [&](platform::ImageShrinker& with) {
        SmallImage out;
        std::error_code ec;
        return with.shrink(request, out, ec) == ShrinkOutcome::Made && out.width == 320;
    };
    // COM could start multithreaded here afterwards only if nothing was left single-threaded.
    const auto comLeftAlone = [] {
        const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(hr)) {
            ::CoUninitialize();
        }
        return hr == S_OK;
    };

    bool made = false;
    bool leftAlone = false;
    // Another thread than the one that made the shrinker and used it first.
    ASSERT_TRUE(madeOnce(*shrinker));
    std::thread([&] {
        made = madeOnce(*shrinker);
        leftAlone = comLeftAlone();
    }).join();
    EXPECT_TRUE(made);
    EXPECT_TRUE(leftAlone);

    // A shrinker of its own, made, used and dropped on one thread.
    made = leftAlone = false;
    std::thread([&] {
        {
            const std::unique_ptr<platform::ImageShrinker> own = platform::makeNativeShrinker();
            made = madeOnce(*own) && madeOnce(*own);
        }
        leftAlone = comLeftAlone();
    }).join();
    EXPECT_TRUE(made);
    EXPECT_TRUE(leftAlone);

    // A thread whose COM is multithreaded already: used as it is, and still multithreaded.
    made = false;
    bool stillMultithreaded = false;
    std::thread([&] {
        const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            const std::unique_ptr<platform::ImageShrinker> own = platform::makeNativeShrinker();
            made = SUCCEEDED(hr) && madeOnce(*own);
        }
        const HRESULT again = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        stillMultithreaded = again == S_FALSE;
        if (SUCCEEDED(again)) {
            ::CoUninitialize();
        }
        if (SUCCEEDED(hr)) {
            ::CoUninitialize();
        }
    }).join();
    EXPECT_TRUE(made);
    EXPECT_TRUE(stillMultithreaded);
}

}  // namespace
}  // namespace orlavin::testing
