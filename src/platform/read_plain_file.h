#pragma once
// A small file read whole, for the files a person may edit (settings, options).

#include <cstddef>
#include <string>
#include <system_error>

#include "platform/file_system.h"

namespace orlavin::platform {

// The bytes of the plain file at `path` (a link is followed) when it holds no
// more than `limit`. A device, a FIFO or a socket is not read
// (FileError::NotAPlainFile), nor a larger file (FileError::TooLarge): nothing
// blocks and nothing grows without end. A missing file is no_such_file_or_directory.
std::string readPlainFile(FileSystem& files, const std::string& path, std::size_t limit,
                          std::error_code& ec);

}  // namespace orlavin::platform
