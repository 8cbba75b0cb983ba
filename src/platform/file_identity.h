#pragma once

#include <cstdint>

namespace orlavin::platform {

// What tells a file from another that later stands at its path: POSIX the
// device, inode, size and modification time (nanoseconds); Windows the volume
// serial, file index, size and last-write time. Unknown where the system gives none.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t time = 0;
    bool known = false;

    bool operator==(const FileIdentity&) const = default;
};

}  // namespace orlavin::platform
