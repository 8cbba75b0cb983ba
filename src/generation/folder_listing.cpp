/*
 * Turns a folder's entries into a sorted list of names that can be written one to a line.
 * listFolder() drops what the gallery does not show and sorts the rest with listingOrder(). A
 * folder that cannot be listed and an empty one both give an empty list; the listener alone learns
 * the difference.
 */
#include "generation/folder_listing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "settings/text.h"

namespace orlavin::generation {

namespace {

unsigned char folded(char c) {
    return static_cast<unsigned char>(settings::asciiLower(c));
}

}  // namespace

bool holdsControlCharacter(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        // Without the cast, a byte of 128 or more would be negative where char is signed, and so
        // pass for one below 32.
        const auto u = static_cast<unsigned char>(c);
        return u < 32 || u == 127;
    });
}

bool listingOrder(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    // Names in one folder share long beginnings ("img000123.gif"): find the
    // first byte that differs eight at a time, and fold only there.
    size_t i = 0;
    while (i < n) {
        // Eight bytes are read only where both names still have them; the last few go one by one.
        if (i + 8 <= n) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (x == y) {
                i += 8;
                continue;
            }
            // On a little-endian machine the first byte is the lowest: names that first differ at
            // byte 2 have their lowest differing bit between 16 and 23, and divided by 8 that
            // gives 2.
            if constexpr (std::endian::native == std::endian::little) {
                i += static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
            } else {
                i += static_cast<size_t>(std::countl_zero(x ^ y)) / 8;
            }
        } else if (a[i] == b[i]) {
            ++i;
            continue;
        }
        const unsigned char p = folded(a[i]);
        const unsigned char q = folded(b[i]);
        if (p != q) {
            return p < q;
        }
        ++i;  // the same letter in another case: on to the next byte
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    // Reached by names alike but for case: "A.gif" goes before "a.gif" (65 < 97). Different names
    // thus never tie, and the result does not depend on the order the folder gave.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

std::vector<std::string> listFolder(platform::FileSystem& files, const std::string& dir,
                                    RunListener& listener) {
    std::vector<platform::DirEntry> entries;
    if (!succeeded(listener, files.listDirectory(dir, entries), Step::ListFolder, dir)) {
        return {};
    }
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (platform::DirEntry& entry : entries) {
        if (entry.kind != platform::FileKind::Regular || entry.hidden) {
            continue;
        }
        if (holdsControlCharacter(entry.name)) {
            listener.passedOver(
                {Step::ListFolder, dir + "/" + entry.name, "name holds a control character"});
            continue;
        }
        names.push_back(std::move(entry.name));
    }
    std::sort(names.begin(), names.end(), listingOrder);
    return names;
}

}  // namespace orlavin::generation
