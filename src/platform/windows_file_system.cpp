#include <fcntl.h>
#include <io.h>
#include <windows.h>
// aclapi.h needs windows.h before it
#include <aclapi.h>

#include <algorithm>
#include <random>

#include "platform/drives.h"
#include "platform/file_errors.h"
#include "platform/file_system.h"
#include "platform/path_style.h"
#include "platform/two_at_once.h"
#include "platform/windows_identity.h"
#include "platform/windows_text.h"

namespace orlavin::platform {

PathStyle nativePathStyle() {
    return PathStyle::Windows;
}

std::vector<std::string> driveRoots() {
    std::wstring buffer(4096, L'\0');
    const DWORD n = ::GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
    std::vector<std::string> roots;
    // "C:\", NUL, "D:\", NUL ... NUL
    for (size_t at = 0; n > 0 && n < buffer.size() && buffer[at] != L'\0';
         at = buffer.find(L'\0', at) + 1) {
        roots.push_back(windows::narrow(buffer.c_str() + at));
    }
    return roots;
}

namespace {

using windows::filledText;
using windows::lastError;
using windows::widePath;

// Others may read, write or delete a file while it is open, as on POSIX.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

DWORD attributesOf(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str());
}

bool isDirectory(DWORD attributes) {
    return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What a look at one entry tells: its attributes and, for a reparse point, its tag.
struct Entry {
    DWORD attributes = kNoAttributes;
    DWORD tag = 0;

    bool link() const {
        return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
               windows::isLinkTag(tag);
    }
};

// The tag of the reparse point a path names, read from the entry itself.
DWORD reparseTagOf(const std::wstring& path) {
    HANDLE handle =
        ::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Unreadable: taken for a link, so that nothing is written through it.
        return IO_REPARSE_TAG_SYMLINK;
    }
    FILE_ATTRIBUTE_TAG_INFO info{};
    const bool known =
        ::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info);
    ::CloseHandle(handle);
    return known ? info.ReparseTag : IO_REPARSE_TAG_SYMLINK;
}

// The entry at a path; its tag is asked for only when it is a reparse point.
Entry entryOf(const std::wstring& path) {
    Entry entry{attributesOf(path)};
    if (entry.attributes != kNoAttributes &&
        (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        const DWORD error = ::GetLastError();
        entry.tag = reparseTagOf(path);
        ::SetLastError(error);
    }
    return entry;
}

FileKind kindOfEntry(const Entry& entry) {
    if (entry.link()) {
        return FileKind::Other;
    }
    return isDirectory(entry.attributes) ? FileKind::Directory : FileKind::Regular;
}

bool meansMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_DRIVE;
}

// Why an open failed; a directory is refused with the error POSIX gives.
std::error_code openError(const std::wstring& path) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED && isDirectory(attributesOf(path))) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    return windows::errorFrom(error);
}

// A descriptor over an open handle, which it then owns; -1 with ec set.
int descriptorOf(HANDLE handle, std::error_code& ec) {
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        ec = std::make_error_code(std::errc::too_many_files_open);
        return -1;
    }
    ec.clear();
    return fd;
}

// An existing file opened with FILE_FLAG_OPEN_REPARSE_POINT is the reparse
// point itself when it is one. A link is refused: never write through it
// (POSIX O_NOFOLLOW). Any other reparse point (a file a sync or deduplication
// tool holds) is opened again as a plain file, so that its tool serves it, and
// taken only when it is still the same file. The handle is closed on refusal.
HANDLE followedUnlessLink(HANDLE handle, const std::wstring& path, DWORD access,
                          std::error_code& ec) {
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info)) {
        ec = lastError();
        ::CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    if ((info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return handle;
    }
    if (windows::isLinkTag(info.ReparseTag)) {
        ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        ::CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE followed = ::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (followed == INVALID_HANDLE_VALUE) {
        ec = lastError();
        ::CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    const bool same = ::GetFileInformationByHandle(handle, &first) &&
                      ::GetFileInformationByHandle(followed, &second) &&
                      first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
                      first.nFileIndexHigh == second.nFileIndexHigh &&
                      first.nFileIndexLow == second.nFileIndexLow;
    ::CloseHandle(handle);
    if (!same) {  // replaced in between, perhaps by a link
        ::CloseHandle(followed);
        ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return INVALID_HANDLE_VALUE;
    }
    return followed;
}

struct OpenRequest {
    DWORD access;
    DWORD disposition;
    bool noFollow;  // the last component is never a link followed
};

int openFile(const std::string& path, OpenRequest request, std::error_code& ec) {
    const std::wstring wide = widePath(path, ec);
    if (ec) {
        return -1;
    }
    const DWORD flags =
        FILE_ATTRIBUTE_NORMAL | (request.noFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE handle = ::CreateFileW(wide.c_str(), request.access, kShareAll, nullptr,
                                  request.disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        ec = openError(wide);
        return -1;
    }
    // A file this call created is no reparse point: only one that was there is looked at.
    const bool existed =
        request.disposition == OPEN_EXISTING ||
        (request.disposition == OPEN_ALWAYS && ::GetLastError() == ERROR_ALREADY_EXISTS);
    if (request.noFollow && existed) {
        handle = followedUnlessLink(handle, wide, request.access, ec);
        if (handle == INVALID_HANDLE_VALUE) {
            return -1;
        }
    }
    return descriptorOf(handle, ec);
}

std::unique_ptr<TextWriter> openWriter(const std::string& path, OpenRequest request,
                                       std::error_code& ec) {
    const int fd = openFile(path, request, ec);
    return fd < 0 ? nullptr : std::make_unique<TextWriter>(fd, path);
}

// What a path names once every link is followed; the path itself when it is no link.
std::string resolvedLink(const std::string& path) {
    std::error_code ec;
    const std::wstring wide = widePath(path, ec);
    if (ec || !entryOf(wide).link()) {
        return path;
    }
    HANDLE handle = ::CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return path;  // a dangling link: replaced by a file, as POSIX rename would
    }
    std::wstring target(32768, L'\0');
    const DWORD n =
        ::GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()),
                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    ::CloseHandle(handle);
    if (n == 0 || n >= target.size()) {
        return path;
    }
    target.resize(n);
    return windows::pathFrom(target);
}

// The kind of what a link points to; Missing when it points nowhere.
FileKind followedKind(const std::wstring& path, std::error_code& ec) {
    HANDLE handle = ::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (!meansMissing(error)) {
            ec = windows::errorFrom(error);
        }
        return FileKind::Missing;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    if (!known) {
        ec = lastError();
        return FileKind::Missing;
    }
    return isDirectory(info.dwFileAttributes) ? FileKind::Directory : FileKind::Regular;
}

FileKind lookUp(const std::string& path, bool follow, std::error_code& ec) {
    const std::wstring wide = widePath(path, ec);
    if (ec) {
        return FileKind::Missing;
    }
    const Entry entry = entryOf(wide);
    if (entry.attributes == kNoAttributes) {
        const DWORD error = ::GetLastError();
        if (!meansMissing(error)) {
            ec = windows::errorFrom(error);
        }
        return FileKind::Missing;
    }
    if (follow && entry.link()) {
        return followedKind(wide, ec);
    }
    return kindOfEntry(entry);
}

}  // namespace

// Windows holds no folder: every call goes by the whole path.
struct NativeFileSystem::State {};

NativeFileSystem::NativeFileSystem() = default;
NativeFileSystem::~NativeFileSystem() = default;

void NativeFileSystem::releaseFolder() {}

std::unique_ptr<TextWriter> NativeFileSystem::createText(const std::string& path,
                                                         std::error_code& ec) {
    return openWriter(path, {GENERIC_WRITE, CREATE_ALWAYS, false}, ec);
}

std::unique_ptr<TextWriter> NativeFileSystem::createNewText(const std::string& path,
                                                            std::error_code& ec) {
    // CREATE_NEW fails on any entry of that name, a link (even a dangling one) included.
    return openWriter(path, {GENERIC_WRITE, CREATE_NEW, true}, ec);
}

std::unique_ptr<TextWriter> NativeFileSystem::appendText(const std::string& path,
                                                         std::error_code& ec, WhenMissing missing) {
    // Append-only access: every write goes to the end, as O_APPEND.
    const DWORD disposition = missing == WhenMissing::Create ? OPEN_ALWAYS : OPEN_EXISTING;
    return openWriter(path, {FILE_APPEND_DATA, disposition, true}, ec);
}

namespace {

// The replaced file's access rules go to the file that replaces it, as a POSIX
// replace keeps the mode: a file its user made private stays private. With no
// file there yet, the new one takes its folder's rules, as any new file does.
void keepAccessRules(const std::string& replaced, const std::string& replacement) {
    std::error_code ec;
    const std::wstring from = widePath(replaced, ec);
    std::wstring to = ec ? std::wstring() : widePath(replacement, ec);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (ec ||
        ::GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        return;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    // Rules cut off from the folder's stay cut off; inherited ones come from the folder again.
    const SECURITY_INFORMATION which =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION
                                            : UNPROTECTED_DACL_SECURITY_INFORMATION);
    ::SetNamedSecurityInfoW(to.data(), SE_FILE_OBJECT, which, nullptr, nullptr, dacl, nullptr);
    ::LocalFree(descriptor);
}

}  // namespace

std::unique_ptr<TextWriter> NativeFileSystem::replaceText(const std::string& path,
                                                          std::error_code& ec) {
    const std::string target = resolvedLink(path);
    // Only a plain file is replaced, never a folder or a device a link names.
    const FileKind kind = lookUp(target, true, ec);
    if (ec) {
        return nullptr;
    }
    if (kind != FileKind::Regular && kind != FileKind::Missing) {
        ec = FileError::NotAPlainFile;
        return nullptr;
    }
    // A fresh name beside the file, made exclusively, so no other file is ever written through.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    auto stops = std::make_unique<DeferredStops>();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = target + ".";
        for (int i = 0; i < 6; ++i) {
            temporary += kLetters[random() % (sizeof kLetters - 1)];
        }
        const int fd = openFile(temporary, {GENERIC_WRITE, CREATE_NEW, true}, ec);
        if (fd >= 0) {
            keepAccessRules(target, temporary);
            return std::make_unique<TextWriter>(fd, std::move(temporary), target, std::move(stops));
        }
        if (ec != std::errc::file_exists) {
            return nullptr;
        }
    }
    return nullptr;
}

std::unique_ptr<TextReader> NativeFileSystem::openText(const std::string& path,
                                                       std::error_code& ec) {
    const int fd = openFile(path, {GENERIC_READ, OPEN_EXISTING, false}, ec);
    return fd < 0 ? nullptr : std::make_unique<TextReader>(fd);
}

std::unique_ptr<TextReader> NativeFileSystem::openPlainText(const std::string& path, FileKind& kind,
                                                            std::error_code& ec) {
    kind = lookUp(path, false, ec);
    if (ec || kind != FileKind::Regular) {
        return nullptr;  // a link is never followed
    }
    const int fd = openFile(path, {GENERIC_READ, OPEN_EXISTING, true}, ec);
    if (fd < 0) {
        kind = FileKind::Missing;
        return nullptr;
    }
    // A device name (NUL, CON, COM1) opens as a device, not a file on a disk.
    if (::GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(fd))) != FILE_TYPE_DISK) {
        ::_close(fd);
        kind = FileKind::Other;
        return nullptr;
    }
    return std::make_unique<TextReader>(fd);
}

FileKind NativeFileSystem::identityOf(const std::string& path, FileIdentity& identity,
                                      std::error_code& ec) {
    identity = {};
    const std::wstring wide = widePath(path, ec);
    if (ec) {
        return FileKind::Missing;
    }
    HANDLE handle =
        ::CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (!meansMissing(error)) {
            ec = windows::errorFrom(error);
        }
        return FileKind::Missing;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const bool known =
        ::GetFileInformationByHandle(handle, &info) &&
        ::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag);
    ::CloseHandle(handle);
    if (!known) {
        ec = lastError();
        return FileKind::Missing;
    }
    const FileKind kind = kindOfEntry({info.dwFileAttributes, tag.ReparseTag});
    if (kind == FileKind::Regular) {
        identity = identityFrom(info);
    }
    return kind;
}

namespace {

class WindowsLock final : public FileLock {
  public:
    explicit WindowsLock(HANDLE handle) : handle_(handle) {}
    ~WindowsLock() override { ::CloseHandle(handle_); }  // closing lets the lock go
    WindowsLock(const WindowsLock&) = delete;
    WindowsLock& operator=(const WindowsLock&) = delete;

  private:
    HANDLE handle_;
};

}  // namespace

std::unique_ptr<FileLock> NativeFileSystem::lockFile(const std::string& path, std::error_code& ec) {
    const std::wstring wide = widePath(path, ec);
    if (ec) {
        return nullptr;
    }
    HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        ec = lastError();
        return nullptr;
    }
    // The system lets the lock go with the process, however it ends.
    OVERLAPPED at{};
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        ec = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING
                 ? std::make_error_code(std::errc::resource_unavailable_try_again)
                 : windows::errorFrom(error);
        return nullptr;
    }
    ec.clear();
    return std::make_unique<WindowsLock>(handle);
}

std::error_code NativeFileSystem::readStart(const std::string& path, std::span<char> buffer,
                                            std::size_t& got, std::uint64_t* fileSize,
                                            FileIdentity* identity) {
    got = 0;
    if (identity) {
        *identity = {};
    }
    std::error_code ec;
    const std::wstring wide = widePath(path, ec);
    if (ec) {
        return ec;
    }
    HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return openError(wide);
    }
    // A pipe or a device (a name such as CON) is never read: a read could wait on it.
    if (fileSize) {
        *fileSize = kUnknownSize;
    }
    if (::GetFileType(handle) == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION info{};
        LARGE_INTEGER size{};
        if (fileSize && ::GetFileInformationByHandle(handle, &info)) {
            const FileIdentity found = identityFrom(info);
            *fileSize = found.size;
            if (identity) {
                *identity = found;
            }
        } else if (fileSize && ::GetFileSizeEx(handle, &size)) {
            // A share that tells no identity still tells the size.
            *fileSize = static_cast<std::uint64_t>(size.QuadPart);
        }
        while (got < buffer.size()) {
            const DWORD want = static_cast<DWORD>(std::min<size_t>(buffer.size() - got, 1u << 30));
            DWORD n = 0;
            if (!::ReadFile(handle, buffer.data() + got, want, &n, nullptr)) {
                ec = lastError();
                break;
            }
            if (n == 0) {
                break;
            }
            got += n;
        }
    }
    ::CloseHandle(handle);
    return ec;
}

std::error_code NativeFileSystem::removeFile(const std::string& path) {
    std::error_code ec;
    const std::wstring wide = widePath(path, ec);
    if (ec) {
        return ec;
    }
    // Most deletes meet a plain file: the kind is looked at only when the delete fails.
    if (::DeleteFileW(wide.c_str())) {
        return {};
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED) {
        const Entry entry = entryOf(wide);
        if (isDirectory(entry.attributes)) {
            // A link to a folder is removed as a link; a folder itself never.
            if (!entry.link()) {
                return std::make_error_code(std::errc::is_a_directory);
            }
            return ::RemoveDirectoryW(wide.c_str()) ? std::error_code() : lastError();
        }
    }
    return windows::errorFrom(error);
}

void NativeFileSystem::removeFiles(std::span<const std::string> paths,
                                   std::span<std::error_code> outcomes) {
    inTwoHalves(paths.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            outcomes[i] = removeFile(paths[i]);  // by the whole path: nothing shared
        }
    });
}

std::error_code NativeFileSystem::createDirectory(const std::string& path) {
    std::error_code ec;
    const std::wstring wide = widePath(path, ec);
    if (!ec && !::CreateDirectoryW(wide.c_str(), nullptr)) {
        ec = lastError();
    }
    return ec;
}

std::error_code NativeFileSystem::createHiddenDirectory(const std::string& path) {
    std::error_code ec = createDirectory(path);
    if (!ec) {
        // Hidden is only how Explorer shows it: a folder that stays visible is no failure.
        const std::wstring wide = widePath(path, ec);
        if (!ec) {
            (void)::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN);
        }
        ec.clear();
    }
    return ec;
}

std::error_code NativeFileSystem::removeEmptyDirectory(const std::string& path) {
    std::error_code ec;
    const std::wstring wide = widePath(path, ec);
    if (!ec && !::RemoveDirectoryW(wide.c_str())) {
        ec = lastError();
    }
    return ec;
}

FileKind NativeFileSystem::kindOf(const std::string& path, std::error_code& ec) {
    return lookUp(path, true, ec);
}

std::error_code NativeFileSystem::listDirectory(const std::string& path,
                                                std::vector<DirEntry>& out) {
    out.clear();
    const bool endsInSeparator = !path.empty() && (path.back() == '\\' || path.back() == '/');
    const std::string folder = endsInSeparator ? path : path + "\\";
    std::error_code ec;
    const std::wstring pattern = widePath(folder + "*", ec);
    if (ec) {
        return ec;
    }
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A drive's root has no "." or "..": empty, it matches nothing, and is
        // an empty folder, not a missing one.
        std::error_code ignored;
        if (error == ERROR_FILE_NOT_FOUND && isDirectory(attributesOf(widePath(folder, ignored)))) {
            return {};
        }
        return windows::errorFrom(error);
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        // For a reparse point the listing gives its tag too.
        const Entry seen{found.dwFileAttributes, found.dwReserved0};
        DirEntry entry{windows::narrow(name), kindOfEntry(seen)};
        entry.hidden =
            (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
        if (seen.link()) {
            entry.link = true;
            // Only here does the listing not tell the kind by itself.
            std::error_code linkError;
            entry.kind = kindOf(folder + entry.name, linkError);
            if (linkError || entry.kind == FileKind::Missing) {
                entry.kind = FileKind::Other;
            }
        }
        out.push_back(std::move(entry));
    } while (::FindNextFileW(search, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    return error == ERROR_NO_MORE_FILES ? std::error_code() : windows::errorFrom(error);
}

namespace {

// A folder pinned by a handle that shares no deletion: while it is held the
// folder cannot be renamed or removed, so its path names it and no other, and
// each entry is reached by its whole path.
class WindowsFolder final : public PathFolder {
  public:
    WindowsFolder(NativeFileSystem& files, std::string path, HANDLE pin)
        : PathFolder(files, std::move(path)), pin_(pin) {}
    ~WindowsFolder() override { ::CloseHandle(pin_); }
    WindowsFolder(const WindowsFolder&) = delete;
    WindowsFolder& operator=(const WindowsFolder&) = delete;

  private:
    HANDLE pin_;
};

}  // namespace

std::unique_ptr<Folder> NativeFileSystem::openFolder(const std::string& path, std::error_code& ec) {
    // "C:" alone would name the drive's current folder, not its root.
    const std::string folder = path.ends_with(':') ? path + "\\" : path;
    const std::wstring wide = widePath(folder, ec);
    if (ec) {
        return nullptr;
    }
    const HANDLE pin =
        ::CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (pin == INVALID_HANDLE_VALUE) {
        ec = windows::errorFrom(::GetLastError());
        return nullptr;
    }
    ec.clear();
    return std::make_unique<WindowsFolder>(*this, folder, pin);
}

std::string NativeFileSystem::currentDirectory() {
    std::error_code ec;
    const std::wstring folder = filledText(
        [](wchar_t* buffer, DWORD room) { return ::GetCurrentDirectoryW(room, buffer); }, ec);
    return ec ? std::string() : windows::pathFrom(folder);  // empty: it cannot be told
}

}  // namespace orlavin::platform
