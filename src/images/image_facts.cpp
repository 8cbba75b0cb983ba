/*
 * Offers the capped head to one format reader after another and returns the first answer, even one
 * with a type but no size; typeName turns that type into text.
 */
#include "images/image_facts.h"

#include <algorithm>

#include "images/format_readers.h"

namespace orlavin::images {

ImageFacts readImageFacts(std::span<const unsigned char> head) {
    // Cuts longer input to 4096 bytes; readPng's bound on its chunk offsets counts on this cap.
    const Bytes bytes = head.first(std::min(head.size(), kHeadBytes));
    // The signatures do not overlap, so the order only puts the cheap checks first.
    for (auto* reader :
         {readGif, readJpeg, readPng, readWebP, readBmp, readIco, readJpegXl, readAvif, readSvg}) {
        if (auto facts = reader(bytes)) {
            return *facts;
        }
    }
    return {};
}

std::string_view typeName(ImageType type) {
    switch (type) {
        case ImageType::None:
            return "";
        case ImageType::Gif:
            return "GIF";
        case ImageType::Jpeg:
            return "JPEG";
        case ImageType::Png:
            return "PNG";
        case ImageType::Apng:
            return "APNG";
        case ImageType::WebP:
            return "WebP";
        case ImageType::Avif:
            return "AVIF";
        case ImageType::Bmp:
            return "BMP";
        case ImageType::Ico:
            return "ICO";
        case ImageType::JpegXl:
            return "JPEG XL";
        case ImageType::Svg:
            return "SVG";
    }
    // The cases cover every enumerator, so this serves only a value cast from outside the enum.
    return "";
}

}  // namespace orlavin::images
