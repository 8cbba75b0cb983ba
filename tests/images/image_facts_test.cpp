#include "images/image_facts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orlavin::images {
namespace {

using enum ImageType;

// The first kHeadBytes of a sample, as a caller reads them.
std::vector<unsigned char> readHead(const std::string& name) {
    std::ifstream file(std::string(ORLAVIN_IMAGE_SAMPLES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    std::vector<unsigned char> head(kHeadBytes);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    return head;
}

struct Sample {
    const char* name;
    ImageFacts expected;
};

// Written from how each sample was made (tools/make-image-samples), not from the reader.
const Sample kSamples[] = {
    {"gif87a.gif", {Gif, 40, 30, false}},
    {"gif89a-opaque.gif", {Gif, 17, 9, false}},
    {"gif89a-transparent.gif", {Gif, 300, 2, true, true, 2}},
    {"gif89a-screen-only.gif", {Gif, 640, 480, false}},
    {"gif-cut-size.gif", {Gif, 0, 0, false}},
    {"baseline.jpg", {Jpeg, 64, 48, false}},
    {"progressive.jpg", {Jpeg, 1024, 768, false}},
    {"fill-bytes.jpg", {Jpeg, 33, 7, false}},
    {"sof-beyond-head.jpg", {Jpeg, 0, 0, false}},
    {"jpeg-cut-size.jpg", {Jpeg, 0, 0, false}},
    {"jpeg-named.png", {Jpeg, 20, 10, false}},
    {"rgb.png", {Png, 2, 3, false}},
    {"rgba.png", {Png, 256, 1, true}},
    {"palette.png", {Png, 5, 5, false}},
    {"palette-trns.png", {Png, 70000, 9, true}},
    {"animated.png", {Apng, 100, 60, false, true, 2}},
    {"png-cut-size.png", {Png, 0, 0, false}},
    {"lossy.webp", {WebP, 120, 90, false}},
    {"lossless.webp", {WebP, 16383, 2, false}},
    {"lossless-alpha.webp", {WebP, 1, 16384, true}},
    {"extended.webp", {WebP, 5000, 3000, false}},
    {"extended-alpha.webp", {WebP, 16777216, 1, true}},
    {"webp-cut-size.webp", {WebP, 0, 0, false}},
    {"major-avif.avif", {Avif, 640, 480, false}},
    {"compatible-avis.avif", {Avif, 100, 50, true}},
    {"avif-ftyp-only.avif", {Avif, 0, 0, false}},
    {"heic-brands.avif", {None, 0, 0, false}},
    {"core.bmp", {Bmp, 5, 3, false}},
    {"info-top-down.bmp", {Bmp, 8, 4, false}},
    {"v5-alpha.bmp", {Bmp, 3, 2, true}},
    {"bmp-cut-size.bmp", {Bmp, 0, 0, false}},
    {"icon-256.ico", {Ico, 256, 256, true}},
    {"icon-32.ico", {Ico, 32, 48, true}},
    {"ico-no-entry.ico", {Ico, 0, 0, true}},
    {"naked-small.jxl", {JpegXl, 32, 64, false}},
    {"naked-ratio.jxl", {JpegXl, 177, 100, false}},
    {"naked-large.jxl", {JpegXl, 5000, 100000, false}},
    {"naked-cut-size.jxl", {JpegXl, 0, 0, false}},
    {"container.jxl", {JpegXl, 128, 128, false}},
    {"container-parts.jxl", {JpegXl, 1620, 1080, false}},
    {"prolog.svg", {Svg, 120, 81, true}},
    {"view-box.svg", {Svg, 0, 0, true}},
    {"percent.svg", {Svg, 0, 0, true}},
    {"empty-root.svg", {Svg, 0, 0, true}},
    {"svgx-root.svg", {None, 0, 0, false}},
    {"empty.png", {None, 0, 0, false}},
    {"text.gif", {None, 0, 0, false}},
    {"cut-signature.png", {None, 0, 0, false}},
};

std::string describe(const ImageFacts& facts) {
    return std::string(facts.type == None ? "none" : typeName(facts.type)) + " " +
           std::to_string(facts.width) + "x" + std::to_string(facts.height) +
           (facts.mayBeTransparent ? " may be transparent" : " opaque") +
           (facts.animated ? " animated, " + std::to_string(facts.frames) + " frames" : "") +
           (!facts.animated && facts.frames != 0 ? " still with frames" : "");
}

TEST(ImageFacts, EachSampleGivesItsTypeSizeAndTransparency) {
    for (const Sample& sample : kSamples) {
        const std::vector<unsigned char> head = readHead(sample.name);
        EXPECT_EQ(describe(readImageFacts(head)), describe(sample.expected)) << sample.name;
    }
}

// Cut anywhere, a header gives no type but its own and no size but the whole one's:
// a size is read from complete fields or not at all.
TEST(ImageFacts, NoCutOfASampleReportsASizeItsBytesDoNotHold) {
    for (const Sample& sample : kSamples) {
        const std::vector<unsigned char> head = readHead(sample.name);
        for (std::size_t length = 0; length <= head.size(); ++length) {
            const ImageFacts cut = readImageFacts(std::span(head).first(length));
            const std::string where = std::string(sample.name) + " cut to " +
                                      std::to_string(length) + ": " + describe(cut);
            // An APNG's acTL may lie past the cut.
            const bool sameType = cut.type == sample.expected.type ||
                                  (cut.type == Png && sample.expected.type == Apng);
            EXPECT_TRUE(cut.type == None || sameType) << where;
            EXPECT_TRUE(cut.width == 0 || cut.width == sample.expected.width) << where;
            EXPECT_TRUE(cut.height == 0 || cut.height == sample.expected.height) << where;
            if (cut.type == None) {
                EXPECT_EQ(cut, ImageFacts{}) << where;
            }
        }
    }
}

ImageFacts readText(std::string_view text) {
    return readImageFacts(
        std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

// The root's attributes in the forms a table of files would hide among near-copies.
TEST(ImageFacts, SvgSizeFromTheRootsAttributes) {
    const std::pair<std::string_view, ImageFacts> cases[] = {
        {"<svg width='1e2' height=\"2.5px\">", {Svg, 100, 3, true}},
        {"<svg width=\"-4\" height=\"+7\">", {Svg, 0, 7, true}},
        {"<svg height=\"10\" height=\"20\" width=\"5 px\">", {Svg, 0, 10, true}},
        {"<svg width=\"5000000000\" height=\"inf\">", {Svg, 0, 0, true}},
        {"<svg viewBox=\"0 0 30\">", {Svg, 0, 0, true}},
        // A viewBox gives a ratio, not a size: browsers size the image their own way.
        {"<svg viewBox=\"0,0,30,20\" width=\"8\">", {Svg, 8, 0, true}},
        {"<svg viewBox=\"0 0 30 20\">", {Svg, 0, 0, true}},
        // The start tag is cut: the width given so far stands.
        {"<svg viewBox=\"0 0 30 20\" width=\"8\" ", {Svg, 8, 0, true}},
        {"<svg width=\"8", {Svg, 0, 0, true}},
        {"<svg\t/>", {Svg, 0, 0, true}},
        {"<!-- a --><!DOCTYPE svg><svg>", {Svg, 0, 0, true}},
        {"<?xml-stylesheet href=\"a.css\"?><svg>", {None, 0, 0, false}},
        {"<!-- never closed <svg>", {None, 0, 0, false}},
        {"<html><svg>", {None, 0, 0, false}},
        // "<!--" read as a box size is far larger than any head: no AVIF ftyp box.
        {"<!--ftypavif0000avif--><svg width=\"3\" height=\"4\">", {Svg, 3, 4, true}},
        {"<svg", {None, 0, 0, false}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(describe(readText(text)), describe(expected)) << text;
    }
}

// Transparency is told only when the head says it. An opaque banner GIF89a
// whose first frame runs past the head, and an opaque PNG with more than the
// head of chunks before its image data, are not marked; a transparent colour
// or a tRNS within the head still is.
TEST(ImageFacts, TransparencyOnlyWhereTheHeadSaysIt) {
    const auto gif = [](bool transparentColour) {
        std::vector<unsigned char> bytes = {'G',  'I', 'F', '8',  '9', 'a', 0xD4,
                                            0x01, 60,  0,   0xF7, 0,   0};  // 468 x 60, 256 colours
        bytes.resize(bytes.size() + 768);
        // A Graphic Control Extension, its flag as asked.
        for (unsigned char b : {0x21, 0xF9, 4, transparentColour ? 1 : 0, 0, 0, 0, 0}) {
            bytes.push_back(b);
        }
        for (unsigned char b : {0x2C, 0, 0, 0, 0, 0xD4, 0x01, 60, 0, 0, 8}) {
            bytes.push_back(b);
        }
        while (bytes.size() < kHeadBytes + 100) {  // image data past the head
            bytes.push_back(255);
            bytes.resize(bytes.size() + 255, 0x55);
        }
        bytes.resize(kHeadBytes);
        return readImageFacts(bytes).mayBeTransparent;
    };
    EXPECT_FALSE(gif(false));
    EXPECT_TRUE(gif(true));

    const auto png = [](bool tRNS) {
        std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,
                                            13,   'I', 'H', 'D', 'R',  0,    0,    1,    0, 0, 0,
                                            1,    0,   8,   2,   0,    0,    0,    0,    0, 0, 0};
        if (tRNS) {
            for (unsigned char b : std::initializer_list<unsigned char>{
                     0, 0, 0, 6, 't', 'R', 'N', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) {
                bytes.push_back(b);
            }
        }
        // A text chunk of 5,000 bytes: the image data lies past the head.
        for (unsigned char b :
             std::initializer_list<unsigned char>{0x00, 0x00, 0x13, 0x88, 't', 'E', 'X', 't'}) {
            bytes.push_back(b);
        }
        bytes.resize(kHeadBytes, 'x');
        return readImageFacts(bytes).mayBeTransparent;
    };
    EXPECT_FALSE(png(false));
    EXPECT_TRUE(png(true));
}

// Byte fixtures for the animation facts, built as each format lays them out.
namespace animation {

std::string le(std::uint32_t value, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

std::string be(std::uint32_t value, int count) {
    std::string bytes = le(value, count);
    return {bytes.rbegin(), bytes.rend()};
}

// A GIF89a of 4 x 4 with a two-colour table, then `blocks`.
std::string gif(const std::string& blocks) {
    return "GIF89a" + le(4, 2) + le(4, 2) + std::string("\x80\0\0", 3) + std::string(6, '\0') +
           blocks;
}

const std::string kLoop =
    std::string("\x21\xFF\x0B", 3) + "NETSCAPE2.0" + std::string("\x03\x01\0\0\0", 5);
const std::string kXmp = std::string("\x21\xFF\x0B", 3) + "XMP DataXMP" + std::string("\x01x\0", 3);
// An image descriptor, its LZW code size and one short sub-block.
const std::string kImage = std::string("\x2C", 1) + std::string(4, '\0') + le(4, 2) + le(4, 2) +
                           std::string("\0\x02\x02\x4C\x01\0", 6);
// An image whose data runs on past the head.
const std::string kLongImage = std::string("\x2C", 1) + std::string(4, '\0') + le(4, 2) + le(4, 2) +
                               std::string("\0\x02", 2) + [] {
                                   std::string data;
                                   while (data.size() < kHeadBytes) {
                                       data += '\xFF' + std::string(255, 'U');
                                   }
                                   return data;
                               }();
const std::string kTrailer = "\x3B";

std::string pngChunk(const std::string& type, const std::string& data) {
    return be(static_cast<std::uint32_t>(data.size()), 4) + type + data + std::string(4, '\0');
}

std::string png(const std::string& chunks) {
    return "\x89PNG\r\n\x1A\n" +
           pngChunk("IHDR", be(4, 4) + be(4, 4) + std::string("\x08\x02\0\0\0", 5)) + chunks;
}

std::string acTL(std::uint32_t frames) {
    return pngChunk("acTL", be(frames, 4) + be(0, 4));
}

std::string riffChunk(const std::string& type, const std::string& data) {
    return type + le(static_cast<std::uint32_t>(data.size()), 4) + data +
           (data.size() % 2 != 0 ? std::string(1, '\0') : "");
}

// An extended WebP of 4 x 4 with `flags`, then `chunks`; `extra` bytes the RIFF
// size counts that lie past the bytes given.
std::string webp(unsigned char flags, const std::string& chunks, std::uint32_t extra = 0) {
    const std::string body = "WEBP" +
                             riffChunk("VP8X", std::string(1, static_cast<char>(flags)) +
                                                   std::string(3, '\0') + le(3, 3) + le(3, 3)) +
                             chunks;
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()) + extra, 4) + body;
}

const std::string kAnim = riffChunk("ANIM", std::string(6, '\0'));
const std::string kFrame = riffChunk("ANMF", std::string(16, '\0') + riffChunk("VP8L", "xx"));

std::string box(const std::string& type, const std::string& payload) {
    return be(static_cast<std::uint32_t>(payload.size()) + 8, 4) + type + payload;
}

// An AVIF with `major` as its major brand, both brands compatible, then `boxes`.
std::string avif(const std::string& major, const std::string& boxes) {
    return box("ftyp", major + be(0, 4) + "avifavismif1") + boxes;
}

// A moov box whose one track holds `samples` samples.
std::string moov(std::uint32_t samples) {
    const std::string stsz = box("stsz", be(0, 4) + be(0, 4) + be(samples, 4));
    return box("moov", box("mvhd", std::string(100, '\0')) +
                           box("trak", box("tkhd", std::string(84, '\0')) +
                                           box("mdia", box("minf", box("stbl", stsz)))));
}

// A bare JPEG XL codestream of `bits`, given as '0' and '1' in the order read.
std::string jxl(std::string_view bits) {
    std::string bytes = "\xFF\x0A";
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (i % 8 == 0) {
            bytes += '\0';
        }
        if (bits[i] == '1') {
            bytes.back() = static_cast<char>(bytes.back() | (1 << (i % 8)));
        }
    }
    return bytes;
}

// SizeHeader: small, (height / 8 - 1) = 3 in 5 bits read low bit first, ratio 1.
constexpr std::string_view kSize =
    "1"
    "11000"
    "100";

}  // namespace animation

// Animation and the frame count are told where the head says them, and
// nothing where it ends first; one frame is a still image.
TEST(ImageFacts, AnimationWhereTheHeadTellsIt) {
    using namespace animation;
    struct Case {
        const char* what;
        std::string bytes;
        bool animated;
        std::uint32_t frames;
    };
    const Case cases[] = {
        {"GIF, one image", gif(kImage + kTrailer), false, 0},
        {"GIF, three images", gif(kImage + kImage + kImage + kTrailer), true, 3},
        {"GIF, two images, the trailer past the head", gif(kImage + kImage + kLongImage), true, 0},
        {"GIF, looping, the first image past the head", gif(kLoop + kLongImage), true, 0},
        {"GIF, looping, one image", gif(kLoop + kImage + kTrailer), false, 0},
        {"GIF, another application's extension", gif(kXmp + kLongImage), false, 0},
        {"GIF, one image past the head", gif(kLongImage), false, 0},
        {"APNG, five frames", png(acTL(5) + pngChunk("IDAT", "x")), true, 5},
        {"APNG, one frame", png(acTL(1) + pngChunk("IDAT", "x")), false, 0},
        {"PNG, acTL after the image data", png(pngChunk("IDAT", "x") + acTL(5)), false, 0},
        {"WebP, three frames", webp(0x02, kAnim + kFrame + kFrame + kFrame), true, 3},
        {"WebP, frames past the head", webp(0x02, kAnim + kFrame, 20000), true, 0},
        {"WebP, one frame", webp(0x02, kAnim + kFrame), false, 0},
        {"WebP, no animation flag", webp(0x10, riffChunk("VP8L", "xx")), false, 0},
        {"AVIF sequence of twelve", avif("avis", box("meta", "") + moov(12)), true, 12},
        {"AVIF sequence, its track past the head", avif("avis", box("meta", "")), true, 0},
        {"AVIF sequence of one", avif("avis", moov(1) + box("meta", "")), false, 0},
        {"AVIF still, avis compatible only", avif("avif", box("meta", "") + moov(12)), false, 0},
        // ImageMetadata: all_default, extra_fields, orientation, intrinsic size, preview,
        // then the animation flag.
        {"JPEG XL, metadata all default",
         jxl(std::string(kSize) + "1"
                                  "0000000"),
         false, 0},
        {"JPEG XL, no extra fields",
         jxl(std::string(kSize) + "0"
                                  "0"
                                  "000000"),
         false, 0},
        {"JPEG XL, animated",
         jxl(std::string(kSize) + "0"
                                  "1"
                                  "000"
                                  "0"
                                  "0"
                                  "1"),
         true, 0},
        {"JPEG XL, still",
         jxl(std::string(kSize) + "0"
                                  "1"
                                  "000"
                                  "0"
                                  "0"
                                  "0"),
         false, 0},
        // An intrinsic size, and a preview: div8, selector 2 (5 bits), ratio 0, selector 0.
        {"JPEG XL, animated after a size and a preview",
         jxl(std::string(kSize) +
             "0"
             "1"
             "000"
             "1" +
             std::string(kSize) +
             "1"
             "1"
             "01"
             "00000" +
             "000"
             "00"
             "1"),
         true, 0},
        {"JPEG XL, the head ends before the flag",
         jxl(std::string(kSize) + "0"
                                  "1"
                                  "000"
                                  "0"),
         false, 0},
    };
    for (const Case& c : cases) {
        const std::string head = c.bytes.substr(0, kHeadBytes);
        const ImageFacts facts = readText(head);
        EXPECT_NE(facts.type, None) << c.what;
        EXPECT_EQ(facts.animated, c.animated) << c.what;
        EXPECT_EQ(facts.frames, c.frames) << c.what;
    }
}

// A JPEG stored 400 x 300 whose Exif orientation turns it a quarter (5 to 8)
// is drawn 300 x 400 by browsers, and so given; any other orientation, or an
// orientation field that is not a short or lies past its segment, leaves it.
TEST(ImageFacts, AJpegsSizeFollowsItsExifOrientation) {
    const auto jpeg = [](bool little, unsigned type, unsigned orientation, unsigned cut) {
        const auto two = [&](unsigned v) {
            return little ? std::vector<unsigned char>{static_cast<unsigned char>(v & 0xFF),
                                                       static_cast<unsigned char>(v >> 8)}
                          : std::vector<unsigned char>{static_cast<unsigned char>(v >> 8),
                                                       static_cast<unsigned char>(v & 0xFF)};
        };
        std::vector<unsigned char> tiff = little ? std::vector<unsigned char>{'I', 'I', 42, 0}
                                                 : std::vector<unsigned char>{'M', 'M', 0, 42};
        for (unsigned char b : little ? std::vector<unsigned char>{8, 0, 0, 0}
                                      : std::vector<unsigned char>{0, 0, 0, 8}) {
            tiff.push_back(b);
        }
        // One entry before the orientation, then the orientation.
        for (const auto& part :
             {two(2), two(0x010F), two(2), two(0), two(0), two(0), two(0), two(0x0112), two(type),
              two(1), two(0), two(orientation), two(0)}) {
            tiff.insert(tiff.end(), part.begin(), part.end());
        }
        std::vector<unsigned char> app1 = {'E', 'x', 'i', 'f', 0, 0};
        app1.insert(app1.end(), tiff.begin(), tiff.end() - cut);
        const unsigned length = static_cast<unsigned>(app1.size()) + 2;
        std::vector<unsigned char> bytes = {0xFF,
                                            0xD8,
                                            0xFF,
                                            0xE1,
                                            static_cast<unsigned char>(length >> 8),
                                            static_cast<unsigned char>(length & 0xFF)};
        bytes.insert(bytes.end(), app1.begin(), app1.end());
        // The frame: 300 high, 400 wide.
        for (unsigned char b : {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0x2C, 0x01, 0x90, 0x03}) {
            bytes.push_back(b);
        }
        bytes.resize(bytes.size() + 15);
        return readImageFacts(bytes);
    };
    const ImageFacts wide{Jpeg, 400, 300, false};
    const ImageFacts tall{Jpeg, 300, 400, false};
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "Intel order" : "Motorola order");
        for (unsigned orientation = 0; orientation <= 9; ++orientation) {
            const bool turned = orientation >= 5 && orientation <= 8;
            EXPECT_EQ(jpeg(little, 3, orientation, 0), turned ? tall : wide) << orientation;
        }
        EXPECT_EQ(jpeg(little, 4, 6, 0), wide) << "a long, not a short";
        EXPECT_EQ(jpeg(little, 3, 6, 8), wide) << "the entry cut off by its segment";
    }
}

// The type is decided on the first kHeadBytes: an SVG root past them is not seen.
TEST(ImageFacts, LooksNoFurtherThanTheHead) {
    const auto svgAfterComment = [](std::size_t commentLength) {
        return readText("<!--" + std::string(commentLength, '-' + 1) +
                        "--><svg width=\"7\" height=\"5\"/>");
    };
    EXPECT_EQ(svgAfterComment(kHeadBytes - 40), (ImageFacts{Svg, 7, 5, true}));
    EXPECT_EQ(svgAfterComment(kHeadBytes), ImageFacts{});
}

TEST(ImageFacts, TypeNames) {
    const std::pair<ImageType, std::string_view> names[] = {
        {None, ""},     {Gif, "GIF"},        {Jpeg, "JPEG"}, {Png, "PNG"},
        {Apng, "APNG"}, {WebP, "WebP"},      {Avif, "AVIF"}, {Bmp, "BMP"},
        {Ico, "ICO"},   {JpegXl, "JPEG XL"}, {Svg, "SVG"}};
    for (const auto& [type, name] : names) {
        EXPECT_EQ(typeName(type), name);
    }
}

}  // namespace
}  // namespace orlavin::images
