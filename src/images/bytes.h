#pragma once
// Bounded reads of the head of a file: every read says whether the bytes are
// there, so no reader can reach past the end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orlavin::images {

using Bytes = std::span<const unsigned char>;

// Whether `count` bytes from `at` lie inside `bytes`, without overflow.
inline bool holds(Bytes bytes, std::uint64_t at, std::uint64_t count) {
    return at <= bytes.size() && count <= bytes.size() - at;
}

// An unsigned big-endian number of 1 to 8 bytes at `at`, when the bytes are there.
inline std::optional<std::uint64_t> readBig(Bytes bytes, std::uint64_t at, unsigned count) {
    if (!holds(bytes, at, count)) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (unsigned i = 0; i < count; ++i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

// The same in little-endian order, 1 to 4 bytes.
inline std::optional<std::uint32_t> readLittle(Bytes bytes, std::uint64_t at, unsigned count) {
    if (!holds(bytes, at, count)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (unsigned i = count; i > 0; --i) {
        value = (value << 8) | bytes[at + i - 1];
    }
    return value;
}

// Whether the ASCII text `text` stands at `at`.
inline bool startsWith(Bytes bytes, std::uint64_t at, std::string_view text) {
    if (!holds(bytes, at, text.size())) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (bytes[at + i] != static_cast<unsigned char>(text[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace orlavin::images
