#pragma once
// Boxes of the ISO base media file format (AVIF) and of the JPEG XL container:
// a 32-bit size (1: a 64-bit size follows the type; 0: to the end of the
// parent), a four-letter type, then the payload.

#include <cstdint>
#include <optional>
#include <string_view>

#include "images/bytes.h"

namespace orlavin::images {

struct Box {
    std::string_view type;      // points into the head
    std::uint64_t payload = 0;  // offset of the first byte after the header
    std::uint64_t end = 0;      // offset just past the box; may lie beyond the head
};

// The box starting at `at` inside a parent ending at `parentEnd` (which may lie
// beyond the head); nothing when its header is not within the head or its size
// does not fit the parent.
std::optional<Box> boxAt(Bytes head, std::uint64_t at, std::uint64_t parentEnd);

// Calls visit(box) for each child box in [from, parentEnd) whose header lies in
// the head, in order, until visit returns false or a size does not fit.
template <typename Visit>
void forEachBox(Bytes head, std::uint64_t from, std::uint64_t parentEnd, Visit visit) {
    for (std::uint64_t at = from; at < parentEnd;) {
        const auto box = boxAt(head, at, parentEnd);
        if (!box || !visit(*box)) {
            return;
        }
        at = box->end;
    }
}

}  // namespace orlavin::images
