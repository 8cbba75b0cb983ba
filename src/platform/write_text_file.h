#pragma once
// The one way a whole file of lines is written: open, write every line, close,
// and hand back the first error. Pages, which stream, use TextWriter itself.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/file_system.h"

namespace orlavin::platform {

enum class WriteMode {
    Create,   // create or truncate
    Replace,  // a temporary file beside it, renamed over it once whole
};

// `opened`, when given, tells whether the file was opened, so that a caller
// knows a file is there even when a later write failed.
std::error_code writeTextFile(FileSystem& files, const std::string& path, WriteMode mode,
                              std::span<const std::string> lines, bool* opened = nullptr);
std::error_code writeTextFile(FileSystem& files, const std::string& path, WriteMode mode,
                              std::initializer_list<std::string_view> lines,
                              bool* opened = nullptr);

// True when the plain file at `path` (a link is followed) holds exactly the lines
// as a writer would write them. False on any doubt: a file that cannot be read,
// or is larger than `limit`.
bool fileHoldsLines(FileSystem& files, const std::string& path, std::span<const std::string> lines,
                    std::size_t limit);

}  // namespace orlavin::platform
