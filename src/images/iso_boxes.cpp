/*
 * Turns one box header into offsets checked against the parent, so that forEachBox moves forward
 * with each step.
 */
#include "images/iso_boxes.h"

namespace orlavin::images {

std::optional<Box> boxAt(Bytes head, std::uint64_t at, std::uint64_t parentEnd) {
    const auto size = readBig(head, at, 4);
    if (!size || !holds(head, at + 4, 4) || at >= parentEnd) {
        return std::nullopt;
    }
    Box box{.type = std::string_view(reinterpret_cast<const char*>(head.data() + at + 4), 4),
            .payload = at + 8};
    std::uint64_t length = *size;
    if (length == 1) {
        const auto large = readBig(head, at + 8, 8);
        if (!large) {
            return std::nullopt;
        }
        length = *large;
        box.payload = at + 16;
    } else if (length == 0) {
        length = parentEnd - at;
    }
    // A length shorter than the header would put end before payload. Comparing with parentEnd - at
    // keeps at + length from wrapping: at 12, size 20 gives payload 20, end 32.
    if (length < box.payload - at || length > parentEnd - at) {
        return std::nullopt;
    }
    box.end = at + length;
    return box;
}

}  // namespace orlavin::images
