#pragma once
// A file's identity from what Windows tells of an open handle.

#include <windows.h>

#include "platform/file_identity.h"

namespace orlavin::platform {

inline FileIdentity identityFrom(const BY_HANDLE_FILE_INFORMATION& info) {
    const auto join = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    return {info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
            join(info.nFileSizeHigh, info.nFileSizeLow),
            static_cast<std::int64_t>(
                join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)),
            true};
}

}  // namespace orlavin::platform
