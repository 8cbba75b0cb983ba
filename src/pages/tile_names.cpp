/*
 * Names tile pages by remembering the base names already taken in a hash table; whether insertion
 * succeeds decides between the short and the whole name.
 */
#include "pages/tile_names.h"

#include <cstdint>

#include "settings/text.h"

namespace orlavin::pages {

namespace {

unsigned char upper(char c) {
    return static_cast<unsigned char>(settings::asciiUpper(c));
}

}  // namespace

std::string TileNames::pageNameOf(std::string_view entry) {
    // Cut at the first dot: sky.gif gives sky.htm, then sky.jpg finds "sky" taken and gives
    // sky.jpg.htm.
    const std::string_view base = entry.substr(0, entry.find('.'));
    std::string name(insert(base) ? base : entry);
    name += ".htm";
    return name;
}

bool TileNames::insert(std::string_view base) {
    if (2 * (used_ + 1) > slots_.size()) {
        // Grow to keep at least half the slots free; every view is placed again.
        size_t size = 64;  // a power of two, for the mask
        // With 32 used, the next insertion needs 4 * 33 = 132, so 64 slots become 256. The nested
        // insertions below thus cannot grow the table again.
        while (size < 4 * (used_ + 1)) {
            size *= 2;
        }
        std::vector<std::string_view> old(size);
        old.swap(slots_);
        used_ = 0;
        for (std::string_view kept : old) {
            if (kept.data() != nullptr) {
                insert(kept);
            }
        }
    }
    const size_t mask = slots_.size() - 1;
    for (size_t at = hashOf(base) & mask;; at = (at + 1) & mask) {
        // A null pointer marks a free slot, not an empty text: the base of ".gif" is empty but has
        // an address.
        if (slots_[at].data() == nullptr) {
            slots_[at] = base;
            ++used_;
            return true;
        }
        if (same(slots_[at], base)) {
            return false;
        }
    }
}

size_t TileNames::hashOf(std::string_view base) const {
    std::uint64_t hash = 14695981039346656037u;  // FNV-1a
    for (char c : base) {
        // Must fold as same() does, or equal names would start at different slots.
        hash ^= foldCase_ ? upper(c) : static_cast<unsigned char>(c);
        hash *= 1099511628211u;
    }
    return static_cast<size_t>(hash);
}

bool TileNames::same(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldCase_ ? upper(a[i]) != upper(b[i]) : a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace orlavin::pages
