#pragma once
// A file's identity from what stat tells, for the POSIX file system and descriptors alike.

#include <sys/stat.h>

#include "platform/file_identity.h"

namespace orlavin::platform {

inline FileIdentity identityFrom(const struct stat& st) {
    constexpr std::int64_t kNanoseconds = 1000000000;
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNanoseconds + st.st_mtim.tv_nsec, true};
}

}  // namespace orlavin::platform
