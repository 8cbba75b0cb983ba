#pragma once
// What the first bytes of an image file tell: its type, taken from the content
// and never from the name, its size and whether it may hold transparent
// pixels. Nothing is decoded and nothing is read beyond the bytes handed in.
//
// Sizes come only from fields the bytes hold: a header cut before its size
// gives the type with 0 x 0, and a width and a height are reported together
// (except an SVG's, which come from two separate attributes).
//
// mayBeTransparent, only where the head says so (a head that ends before it
// would tell says nothing: most files are opaque), by type:
//   GIF   a Graphic Control Extension with its transparent flag within the head
//   JPEG  never
//   PNG   colour type with alpha (4, 6) or a tRNS chunk within the head before
//         the first IDAT
//   WebP  VP8 never; VP8L its alpha hint; VP8X its alpha flag
//   AVIF  an auxC alpha property within the head
//   BMP   a V3 or larger header, 32 bits a pixel, bit fields with an alpha mask
//   ICO   always (icons carry an AND mask or alpha)
//   JXL   no: the extra channels sit past the size header and are not read
//   SVG   always
//
// animated, and frames where the head counts them, likewise only where it says so:
//   GIF   a second image, or a NETSCAPE2.0 looping extension; frames when the
//         trailer lies within the head
//   APNG  acTL's frame count above 1
//   WebP  VP8X's animation flag; frames when the whole file lies within the head
//   AVIF  the major brand avis (browsers play the sequence only then)
//   JXL   the image metadata's animation flag (no frame count: frames are not walked)

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace orlavin::images {

enum class ImageType { None, Gif, Jpeg, Png, Apng, WebP, Avif, Bmp, Ico, JpegXl, Svg };

// How much of a file the reader ever needs: a caller reads at most this many bytes.
inline constexpr std::size_t kHeadBytes = 4096;

struct ImageFacts {
    ImageType type = ImageType::None;  // None: the bytes begin as no known image type
    std::uint32_t width = 0;           // 0 when the header read does not tell
    std::uint32_t height = 0;
    bool mayBeTransparent = false;  // the format and header allow transparent pixels
    bool animated = false;          // the head shows more than one frame to play
    std::uint32_t frames = 0;       // an animation's frame count; 0 when the head does not tell
    bool operator==(const ImageFacts&) const = default;
};

// `head` is the start of a file (at most kHeadBytes; fewer when the file is shorter).
// Bytes past kHeadBytes are not looked at.
ImageFacts readImageFacts(std::span<const unsigned char> head);

// "GIF", "JPEG", "PNG", "APNG", "WebP", "AVIF", "BMP", "ICO", "JPEG XL", "SVG"; "" for None.
std::string_view typeName(ImageType type);

}  // namespace orlavin::images
