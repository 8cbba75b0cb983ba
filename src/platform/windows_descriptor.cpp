/*
 * Carries out the descriptor operations by borrowing the system handle under a C runtime
 * descriptor and calling Windows on it directly, past the runtime's own text translation. A read
 * or write may move less than asked, and the returned count tells how much. Failures come back as
 * error codes; a successful read or write leaves ec as it was.
 */
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/descriptor.h"
#include "platform/windows_identity.h"
#include "platform/windows_text.h"

namespace orlavin::platform::descriptor {

namespace {

HANDLE handleOf(int fd) {
    // The descriptor still owns this handle, so it must not be closed on its own.
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// One call moves at most this much; larger pieces take several.
constexpr size_t kLargestCall = 1u << 30;

}  // namespace

long writeSome(int fd, const char* data, size_t size, std::error_code& ec) {
    DWORD written = 0;
    // The cap keeps the count within a 32-bit long: of 3 GiB, one call takes at most 1 GiB.
    if (!::WriteFile(handleOf(fd), data, static_cast<DWORD>(std::min(size, kLargestCall)), &written,
                     nullptr)) {
        ec = windows::lastError();
        return -1;
    }
    return static_cast<long>(written);
}

long readSome(int fd, char* data, size_t size, std::error_code& ec) {
    DWORD read = 0;
    if (!::ReadFile(handleOf(fd), data, static_cast<DWORD>(std::min(size, kLargestCall)), &read,
                    nullptr)) {
        const DWORD error = ::GetLastError();
        // A pipe whose writing end has closed fails with ERROR_BROKEN_PIPE; that counts as the end
        // of the data, 0.
        if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) {
            return 0;
        }
        ec = windows::errorFrom(error);
        return -1;
    }
    return static_cast<long>(read);
}

std::error_code sync(int fd) {
    return ::FlushFileBuffers(handleOf(fd)) ? std::error_code() : windows::lastError();
}

std::error_code close(int fd) {
    // Closes the system's handle with the descriptor.
    return ::_close(fd) != 0 ? std::error_code(errno, std::generic_category()) : std::error_code();
}

std::error_code moveOver(const std::string& from, const std::string& to) {
    std::error_code ec;
    const std::wstring source = windows::widePath(from, ec);
    const std::wstring target = ec ? std::wstring() : windows::widePath(to, ec);
    // Write-through: the call returns once the new name is on the disk.
    if (!ec && !::MoveFileExW(source.c_str(), target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ec = windows::lastError();
    }
    // The source is deleted on failure, so a failed move cannot simply be retried; ec keeps the
    // move's error.
    if (ec) {
        discard(from);
    }
    return ec;
}

void discard(const std::string& path) {
    std::error_code ec;
    const std::wstring wide = windows::widePath(path, ec);
    if (!ec) {
        ::DeleteFileW(wide.c_str());
    }
}

std::error_code truncate(int fd, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return ::SetFileInformationByHandle(handleOf(fd), FileEndOfFileInfo, &end, sizeof end)
               ? std::error_code()
               : windows::lastError();
}

std::error_code identify(int fd, FileIdentity& identity) {
    identity = {};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handleOf(fd), &info)) {
        return windows::lastError();
    }
    // A directory gives success with the identity left empty.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {};
    }
    identity = identityFrom(info);
    return {};
}

}  // namespace orlavin::platform::descriptor
