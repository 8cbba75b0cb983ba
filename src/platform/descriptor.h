#pragma once
// The few calls on an open file that differ between POSIX and Windows, for
// TextWriter and TextReader. Each system's file system gives them descriptors.

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "platform/file_identity.h"

namespace orlavin::platform::descriptor {

// How many bytes were written or read (0 at the end of a file), or -1 with ec set.
long writeSome(int fd, const char* data, size_t size, std::error_code& ec);
long readSome(int fd, char* data, size_t size, std::error_code& ec);
// Everything written is on the disk.
std::error_code sync(int fd);
std::error_code close(int fd);
// Cuts the file back to `size` bytes.
std::error_code truncate(int fd, std::uint64_t size);
// The open file's identity: a look at the descriptor, no path involved.
std::error_code identify(int fd, FileIdentity& identity);
// Moves a finished temporary file over `to` and makes the new name last; a
// temporary file that could not be moved is removed.
std::error_code moveOver(const std::string& from, const std::string& to);
// Removes a temporary file that is given up; a failure leaves nothing to do.
void discard(const std::string& path);

}  // namespace orlavin::platform::descriptor
