// JPEG: walks the markers from SOI to the frame header (SOFn), skipping each
// segment by its length, and takes the frame's height and width from there.
// An Exif segment on the way may say the picture is turned a quarter (its
// orientation 5 to 8): browsers draw it so, and its size is given turned too.

#include <algorithm>

#include "images/format_readers.h"

namespace orlavin::images {

namespace {

bool isFrameHeader(unsigned char marker) {
    // SOF0-SOF15 but DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool standsAlone(unsigned char marker) {
    // TEM, RST0-RST7 and SOI carry no length.
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Whether the Exif segment of `length` bytes at `at` (after its length field)
// gives an orientation that turns the picture a quarter. Every field read must
// lie inside the segment.
bool turnsAQuarter(Bytes head, std::uint64_t at, std::uint64_t length) {
    const Bytes segment = head.subspan(at, std::min<std::uint64_t>(length, head.size() - at));
    if (!startsWith(segment, 0, std::string_view("Exif\0\0", 6))) {
        return false;
    }
    const Bytes tiff = segment.subspan(6);
    const bool little = startsWith(tiff, 0, std::string_view("II*\0", 4));
    if (!little && !startsWith(tiff, 0, std::string_view("MM\0*", 4))) {
        return false;
    }
    const auto read = [&](std::uint64_t from, unsigned count) -> std::optional<std::uint64_t> {
        if (little) {
            return readLittle(tiff, from, count);
        }
        return readBig(tiff, from, count);
    };
    const auto ifd = read(4, 4);
    const auto entries = ifd ? read(*ifd, 2) : std::nullopt;
    if (!entries) {
        return false;
    }
    for (std::uint64_t i = 0; i < *entries; ++i) {
        const std::uint64_t entry = *ifd + 2 + i * 12;
        const auto tag = read(entry, 2);
        const auto type = read(entry + 2, 2);
        if (!tag || !type) {
            return false;
        }
        if (*tag == 0x0112) {
            const auto orientation = *type == 3 ? read(entry + 8, 2) : std::nullopt;  // SHORT
            return orientation && *orientation >= 5 && *orientation <= 8;
        }
    }
    return false;
}

}  // namespace

std::optional<ImageFacts> readJpeg(Bytes head) {
    if (!holds(head, 0, 3) || head[0] != 0xFF || head[1] != 0xD8 || head[2] != 0xFF) {
        return std::nullopt;
    }
    ImageFacts facts{.type = ImageType::Jpeg};
    bool turned = false;
    std::uint64_t at = 2;
    while (at < head.size()) {
        if (head[at] != 0xFF) {
            return facts;  // not a marker where one must be
        }
        while (at < head.size() && head[at] == 0xFF) {
            ++at;  // fill bytes
        }
        if (at >= head.size()) {
            break;
        }
        const unsigned char marker = head[at++];
        if (standsAlone(marker)) {
            continue;
        }
        // EOI, SOS (entropy-coded data follows) or a stuffed zero: no frame header to reach.
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00) {
            return facts;
        }
        const auto length = readBig(head, at, 2);
        if (!length || *length < 2) {
            return facts;
        }
        if (isFrameHeader(marker)) {
            // Length, precision, height, width: the fields must lie inside the segment.
            const auto height = readBig(head, at + 3, 2);
            const auto width = readBig(head, at + 5, 2);
            if (*length >= 7 && height && width) {
                facts.width = static_cast<std::uint32_t>(turned ? *height : *width);
                facts.height = static_cast<std::uint32_t>(turned ? *width : *height);
            }
            return facts;
        }
        if (marker == 0xE1 && !turned) {  // APP1: Exif, or XMP
            turned = turnsAQuarter(head, at + 2, *length - 2);
        }
        at += *length;
    }
    return facts;
}

}  // namespace orlavin::images
