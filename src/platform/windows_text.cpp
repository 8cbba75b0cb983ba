/*
 * Carries text, paths and errors between the UTF-8 core and the wide system calls. widePath checks
 * and converts a path before a call, and pathFrom undoes its prefix on the way back. filledText
 * runs the calls that fill a buffer, widePath's own GetFullPathNameW among them. Failures come out
 * as an std::error_code, mostly through errorFrom, which swaps known Win32 numbers for portable
 * conditions.
 */
#include "platform/windows_text.h"

#include <windows.h>

namespace orlavin::platform::windows {

namespace {

// CreateDirectoryW stops at MAX_PATH less room for an 8.3 name; the others at MAX_PATH.
constexpr size_t kLongPath = MAX_PATH - 12;

// substr cuts off at the end of the text, so a text shorter than the prefix compares unequal.
bool startsWith(std::wstring_view text, std::wstring_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Converts in two calls: the first, without a buffer, only measures, and the second fills a string
// of just that size. Empty input returns early, because the system call reports a length of 0 as a
// failure.
bool widen(std::string_view utf8, std::wstring& out) {
    out.clear();
    if (utf8.empty()) {
        return true;
    }
    const int size = static_cast<int>(utf8.size());
    const int n =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    // MB_ERR_INVALID_CHARS makes the measuring call return 0 for malformed UTF-8; out is still
    // empty from the clear above.
    if (n <= 0) {
        return false;
    }
    out.resize(static_cast<size_t>(n));
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, out.data(), n);
    return true;
}

// Measures and then fills, like widen, but without a strict flag: an unpaired surrogate becomes
// the replacement character, so such a name does not convert back to itself.
std::string narrow(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring widePath(const std::string& path, std::error_code& ec) {
    ec.clear();
    std::wstring wide;
    // The system reads a path up to its first NUL, so a longer name would silently reach a
    // different file.
    if (path.find('\0') != std::string::npos) {
        ec = std::make_error_code(std::errc::invalid_argument);
        return {};
    }
    if (!widen(path, wide)) {
        ec = std::make_error_code(std::errc::illegal_byte_sequence);
        return {};
    }
    // Below 248 characters (260 less 12) the path goes through as written, relative or with
    // forward slashes. One that already has the prefix must not get it twice.
    if (wide.size() < kLongPath || startsWith(wide, L"\\\\?\\")) {
        return wide;
    }
    // The prefix turns off the system's own reading of the path, so it must be
    // whole: absolute, with backslashes only.
    const std::wstring full = filledText(
        [&](wchar_t* buffer, DWORD room) {
            return ::GetFullPathNameW(wide.c_str(), room, buffer, nullptr);
        },
        ec);
    if (ec || full.empty()) {
        if (!ec) {
            ec = std::make_error_code(std::errc::invalid_argument);
        }
        return {};
    }
    // A share drops its two leading backslashes for the UNC form: \\server\share\f becomes
    // \\?\UNC\server\share\f, while C:\f becomes \\?\C:\f.
    if (startsWith(full, L"\\\\")) {
        return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
    }
    return L"\\\\?\\" + full;
}

std::string pathFrom(std::wstring_view wide) {
    // The UNC form is tested first, because the shorter prefix matches it too and would leave
    // UNC\server behind.
    if (startsWith(wide, L"\\\\?\\UNC\\")) {
        return "\\\\" + narrow(wide.substr(8));
    }
    if (startsWith(wide, L"\\\\?\\")) {
        return narrow(wide.substr(4));
    }
    return narrow(wide);
}

std::wstring filledText(const std::function<unsigned long(wchar_t*, unsigned long)>& call,
                        std::error_code& ec) {
    ec.clear();
    std::wstring text(MAX_PATH, L'\0');  // most texts fit at the first call
    for (int attempt = 0; attempt < 16; ++attempt) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD n = call(text.data(), static_cast<DWORD>(text.size()));
        // 0 can mean failure or an empty text. The last error, cleared before each call, tells
        // them apart.
        if (n == 0) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_SUCCESS) {
                ec = errorFrom(error);
            }
            return {};
        }
        // A length that fits leaves out the NUL, so it is below the room given. With room for 260,
        // a text of 300 returns 301; the next call has room for 301 and returns 300.
        if (n < text.size()) {
            text.resize(n);
            return text;
        }
        text.resize(n);  // the room it needs, NUL counted
    }
    ec = std::make_error_code(std::errc::resource_unavailable_try_again);  // it kept growing
    return {};
}

// Backslashes are counted and held back until the next character shows whether they need doubling.
std::wstring quotedArgument(std::wstring_view argument) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, each backslash is doubled and one more escapes the quote: one backslash
        // and a quote become three backslashes and a quote. Before other characters they stay as
        // they are.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

bool isLinkTag(unsigned long reparseTag) {
    return reparseTag == IO_REPARSE_TAG_SYMLINK || reparseTag == IO_REPARSE_TAG_MOUNT_POINT;
}

std::error_code errorFrom(unsigned long win32Error) {
    using std::errc;
    struct Meaning {
        DWORD error;
        errc condition;
    };
    static constexpr Meaning kMeanings[] = {
        {ERROR_FILE_NOT_FOUND, errc::no_such_file_or_directory},
        {ERROR_PATH_NOT_FOUND, errc::no_such_file_or_directory},
        {ERROR_INVALID_DRIVE, errc::no_such_file_or_directory},
        {ERROR_BAD_NETPATH, errc::no_such_file_or_directory},
        {ERROR_BAD_NET_NAME, errc::no_such_file_or_directory},
        {ERROR_ACCESS_DENIED, errc::permission_denied},
        {ERROR_SHARING_VIOLATION, errc::device_or_resource_busy},
        {ERROR_LOCK_VIOLATION, errc::device_or_resource_busy},
        {ERROR_FILE_EXISTS, errc::file_exists},
        {ERROR_ALREADY_EXISTS, errc::file_exists},
        {ERROR_DISK_FULL, errc::no_space_on_device},
        {ERROR_HANDLE_DISK_FULL, errc::no_space_on_device},
        {ERROR_WRITE_PROTECT, errc::read_only_file_system},
        {ERROR_NOT_READY, errc::no_such_device},
        {ERROR_INVALID_NAME, errc::invalid_argument},
        {ERROR_BAD_PATHNAME, errc::invalid_argument},
        {ERROR_DIRECTORY, errc::not_a_directory},
        {ERROR_FILENAME_EXCED_RANGE, errc::filename_too_long},
        {ERROR_DIR_NOT_EMPTY, errc::directory_not_empty},
        {ERROR_NOT_ENOUGH_MEMORY, errc::not_enough_memory},
        {ERROR_OUTOFMEMORY, errc::not_enough_memory},
        {ERROR_INVALID_HANDLE, errc::bad_file_descriptor},
        {ERROR_TOO_MANY_OPEN_FILES, errc::too_many_files_open},
        {ERROR_BAD_EXE_FORMAT, errc::executable_format_error},
        {ERROR_CANT_RESOLVE_FILENAME, errc::too_many_symbolic_link_levels},
        {ERROR_CRC, errc::io_error},
        {ERROR_READ_FAULT, errc::io_error},
        {ERROR_WRITE_FAULT, errc::io_error},
    };
    for (const Meaning& meaning : kMeanings) {
        if (meaning.error == win32Error) {
            return std::make_error_code(meaning.condition);
        }
    }
    // A number not in the table keeps its value in the system category, so its message can still
    // be looked up.
    return {static_cast<int>(win32Error), std::system_category()};
}

// Call this straight after the failed call, since another system call may overwrite the thread's
// last error.
std::error_code lastError() {
    return errorFrom(::GetLastError());
}

}  // namespace orlavin::platform::windows
