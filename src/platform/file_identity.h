#pragma once

#include <cstdint>

namespace orlavin::platform {

// What tells a file from another that later stands at its path: POSIX the
// device, inode, size and modification time (nanoseconds); Windows the volume
// serial, file index, size and last-write time. Unknown where the system gives none.
// A time of 0 is one not taken: the identity of a file learnt from a listing
// of its folder (its index) and from what was written to it (its size).
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t time = 0;
    bool known = false;

    bool operator==(const FileIdentity&) const = default;
};

// Whether the file now at a path is the one recorded there.
inline bool isSameFile(const FileIdentity& recorded, const FileIdentity& now) {
    return recorded.volume == now.volume && recorded.index == now.index &&
           recorded.size == now.size && (recorded.time == 0 || recorded.time == now.time);
}

}  // namespace orlavin::platform
