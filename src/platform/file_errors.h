#pragma once
// Why the file system turned a file down when the system itself had no complaint.

#include <system_error>

namespace orlavin::platform {

enum class FileError {
    NotAPlainFile = 1,  // a device, a FIFO, a socket or a folder
    TooLarge,           // more bytes than the reader takes
};

const std::error_category& fileErrorCategory();

inline std::error_code make_error_code(FileError e) {
    return {static_cast<int>(e), fileErrorCategory()};
}

}  // namespace orlavin::platform

template <>
struct std::is_error_code_enum<orlavin::platform::FileError> : std::true_type {};
