#include "generation/folder_listing.h"

#include <algorithm>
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
        const auto u = static_cast<unsigned char>(c);
        return u < 32 || u == 127;
    });
}

bool listingOrder(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    // Names in one folder share long beginnings ("img000123.gif"), and equal
    // bytes fold equally: skip them eight at a time.
    size_t i = 0;
    while (i + 8 <= n && std::memcmp(a.data() + i, b.data() + i, 8) == 0) {
        i += 8;
    }
    for (; i < n; ++i) {
        const unsigned char x = folded(a[i]);
        const unsigned char y = folded(b[i]);
        if (x != y) {
            return x < y;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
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
