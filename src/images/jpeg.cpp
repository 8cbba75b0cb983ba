// JPEG: walks the markers from SOI to the frame header (SOFn), skipping each
// segment by its length, and takes the frame's height and width from there.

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

}  // namespace

std::optional<ImageFacts> readJpeg(Bytes head) {
    if (!holds(head, 0, 3) || head[0] != 0xFF || head[1] != 0xD8 || head[2] != 0xFF) {
        return std::nullopt;
    }
    ImageFacts facts{.type = ImageType::Jpeg};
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
                facts.width = static_cast<std::uint32_t>(*width);
                facts.height = static_cast<std::uint32_t>(*height);
            }
            return facts;
        }
        at += *length;
    }
    return facts;
}

}  // namespace orlavin::images
