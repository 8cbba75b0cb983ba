#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/drives.h"
#include "platform/file_errors.h"
#include "platform/file_system.h"
#include "platform/path_style.h"
#include "platform/posix_identity.h"
#include "platform/two_at_once.h"

namespace orlavin::platform {

PathStyle nativePathStyle() {
    return PathStyle::Posix;
}

std::vector<std::string> driveRoots() {
    return {};
}

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// `name` is path itself, or its last part within the folder dirFd stands for.
// `plainOnly`: a file that is there already is written only when it is a
// plain file: never through a link, and never a FIFO (which would hold the
// run until a reader came) or a device.
std::unique_ptr<TextWriter> openWriter(const std::string& path, int flags, std::error_code& ec,
                                       int dirFd = AT_FDCWD, const char* name = nullptr,
                                       bool plainOnly = false) {
    if (plainOnly) {
        flags |= O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    }
    const int fd =
        ::openat(dirFd, name != nullptr ? name : path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        // ELOOP: a link; ENXIO: a FIFO no one reads.
        ec = plainOnly && (errno == ELOOP || errno == ENXIO)
                 ? make_error_code(FileError::NotAPlainFile)
                 : lastError();
        return nullptr;
    }
    if (plainOnly) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ec = S_ISREG(st.st_mode) ? lastError() : make_error_code(FileError::NotAPlainFile);
            ::close(fd);
            return nullptr;
        }
        (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    ec.clear();
    return std::make_unique<TextWriter>(fd, path);
}

FileKind kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Directory;
    }
    return FileKind::Other;
}

FileKind kindFrom(int result, const struct stat& st, std::error_code& ec) {
    ec.clear();
    if (result != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return FileKind::Missing;
        }
        ec = lastError();
        return FileKind::Missing;
    }
    return kindOfMode(st.st_mode);
}

// A folder held open, so that its files are reached by name alone.
struct HeldFolder {
    std::string path;
    int fd = -1;
    bool noUnnamedFiles = false;  // its file system makes no O_TMPFILE

    HeldFolder() = default;
    ~HeldFolder() { release(); }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    void release() {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = -1;
        noUnnamedFiles = false;
        path.clear();
    }

    // The descriptor of path's folder, held from now on, and the name of
    // path within it (the whole path when no folder could be held).
    int of(const std::string& file, const char*& name) {
        name = file.c_str();
        const size_t cut = file.rfind('/');
        if (cut == std::string::npos || cut == 0 || cut + 1 == file.size()) {
            return AT_FDCWD;
        }
        const std::string_view folder(file.data(), cut);
        if (fd < 0 || folder != path) {
            release();
#ifdef O_PATH
            constexpr int kFolderOnly = O_PATH;  // no read permission needed to hold it
#else
            constexpr int kFolderOnly = O_RDONLY;
#endif
            path = folder;
            fd = ::open(path.c_str(), kFolderOnly | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) {
                path.clear();
                return AT_FDCWD;  // the call by the whole path reports what is wrong
            }
        }
        name = file.c_str() + cut + 1;
        return fd;
    }
};

// Deletes `name` within the folder dirFd stands for.
std::error_code removeEntry(int dirFd, const char* name) {
    // unlink never removes a directory (Linux says EISDIR, POSIX EPERM), so no
    // look at the entry's kind is needed first.
    if (::unlinkat(dirFd, name, 0) != 0) {
        const int error = errno;
        if (error == EPERM || error == EISDIR) {
            struct stat st {};
            if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
                return std::make_error_code(std::errc::is_a_directory);
            }
        }
        return {error, std::generic_category()};
    }
    return {};
}

std::error_code removeIn(HeldFolder& held, const std::string& path) {
    const char* name = nullptr;
    const int dirFd = held.of(path, name);
    return removeEntry(dirFd, name);
}

// Every entry of an open folder but "." and ".."; closes it.
std::error_code listOpen(DIR* dir, std::vector<DirEntry>& out) {
    const int dirFd = ::dirfd(dir);
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        FileKind kind = FileKind::Other;
        bool link = entry->d_type == DT_LNK;
        switch (entry->d_type) {
            case DT_REG:
                kind = FileKind::Regular;
                break;
            case DT_DIR:
                kind = FileKind::Directory;
                break;
            case DT_LNK:
            case DT_UNKNOWN: {
                // Only here does the listing not tell the kind by itself.
                struct stat st {};
                if (entry->d_type == DT_UNKNOWN &&
                    ::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                    link = S_ISLNK(st.st_mode);
                }
                kind = ::fstatat(dirFd, entry->d_name, &st, 0) == 0 ? kindOfMode(st.st_mode)
                                                                    : FileKind::Other;
                break;
            }
            default:
                break;
        }
        out.push_back({std::string(name), kind, link, name.front() == '.',
                       static_cast<std::uint64_t>(entry->d_ino)});
    }
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0) {
        return {readError, std::generic_category()};
    }
    return {};
}

}  // namespace

struct NativeFileSystem::State {
    HeldFolder held;
};

NativeFileSystem::NativeFileSystem() : state_(std::make_unique<State>()) {}

NativeFileSystem::~NativeFileSystem() = default;

void NativeFileSystem::releaseFolder() {
    state_->held.release();
}

std::unique_ptr<TextWriter> NativeFileSystem::createText(const std::string& path,
                                                         std::error_code& ec) {
    return openWriter(path, O_CREAT | O_TRUNC, ec, AT_FDCWD, nullptr, true);
}

std::unique_ptr<TextWriter> NativeFileSystem::createNewText(const std::string& path,
                                                            std::error_code& ec) {
    const char* name = nullptr;
    const int dirFd = state_->held.of(path, name);
    return openWriter(path, O_CREAT | O_EXCL | O_NOFOLLOW, ec, dirFd, name);
}

namespace {

// Gives the unnamed file fd the name `name` in the folder dirFd: fails with
// file_exists on any entry of that name, as O_EXCL does.
std::error_code nameUnnamedFile(int fd, int dirFd, const char* name) {
    if (::linkat(fd, "", dirFd, name, AT_EMPTY_PATH) == 0) {
        return {};
    }
    if (errno != EPERM && errno != ENOENT) {
        return lastError();
    }
    // Older systems let only privileged programs link a descriptor itself.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), dirFd, name, AT_SYMLINK_FOLLOW) == 0 ? std::error_code()
                                                                                 : lastError();
}

}  // namespace

std::unique_ptr<TextWriter> NativeFileSystem::createNewTextWith(const std::string& path,
                                                                std::string_view content,
                                                                std::error_code& ec) {
#ifdef O_TMPFILE
    const char* name = nullptr;
    HeldFolder& held = state_->held;
    const int dirFd = held.of(path, name);
    if (dirFd != AT_FDCWD && !held.noUnnamedFiles) {
        const int fd = ::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0) {
            auto out = std::make_unique<TextWriter>(fd, path);
            out->write(content);
            ec = out->flushThrough();
            if (!ec) {
                ec = nameUnnamedFile(fd, dirFd, name);
            }
            if (!ec) {
                return out;
            }
            (void)out->close();  // an unnamed file goes with its descriptor
            if (ec != std::errc::no_such_file_or_directory) {
                return nullptr;  // file_exists among them
            }
            held.noUnnamedFiles = true;  // no way to name it here: no /proc
        } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            held.noUnnamedFiles = true;
        }
    }
#endif
    return FileSystem::createNewTextWith(path, content, ec);
}

std::unique_ptr<TextWriter> NativeFileSystem::appendText(const std::string& path,
                                                         std::error_code& ec, WhenMissing missing) {
    return openWriter(path, O_APPEND | (missing == WhenMissing::Create ? O_CREAT : 0), ec, AT_FDCWD,
                      nullptr, true);
}

namespace {

// The file a chain of symbolic links ends at; the path itself when it is no link.
std::string resolvedLink(const std::string& path) {
    std::string target = path;
    for (int hop = 0; hop < 40; ++hop) {  // the system's own limit on a chain
        std::string next(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.c_str(), next.data(), next.size());
        if (n < 0 || static_cast<size_t>(n) >= next.size()) {
            return target;
        }
        next.resize(static_cast<size_t>(n));
        if (next.front() != '/') {  // relative to the link's own folder
            const size_t slash = target.rfind('/');
            next =
                (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + next;
        }
        target = std::move(next);
    }
    return target;
}

}  // namespace

std::unique_ptr<TextWriter> NativeFileSystem::replaceText(const std::string& path,
                                                          std::error_code& ec) {
    // A link (into a dotfiles folder, say) stays a link: its target is replaced.
    const std::string target = resolvedLink(path);
    // Only a plain file is replaced: a rename over a device, a FIFO or a socket
    // would put a file in its place (as root, /dev/null itself).
    struct stat st {};
    const bool there = ::stat(target.c_str(), &st) == 0;
    if (there && !S_ISREG(st.st_mode)) {
        ec = FileError::NotAPlainFile;
        return nullptr;
    }
    // A fresh name beside the file, made exclusively, so no other file is ever written through.
    std::string temporary = target + ".XXXXXX";
    auto stops = std::make_unique<DeferredStops>();  // from before the file is there
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        ec = lastError();
        return nullptr;
    }
    // mkostemp makes the file private: give it the mode of the file it replaces (a private
    // 0600 file stays private), else the mode a plainly created file would have.
    if (there) {
        (void)::fchmod(fd, st.st_mode & 0777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(fd, 0644 & ~mask);
    }
    ec.clear();
    return std::make_unique<TextWriter>(fd, std::move(temporary), target, std::move(stops));
}

std::unique_ptr<TextReader> NativeFileSystem::openText(const std::string& path,
                                                       std::error_code& ec) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ec = lastError();
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        ec = std::make_error_code(std::errc::is_a_directory);
        return nullptr;
    }
    ec.clear();
    return std::make_unique<TextReader>(fd);
}

std::unique_ptr<TextReader> NativeFileSystem::openPlainText(const std::string& path, FileKind& kind,
                                                            std::error_code& ec) {
    // O_NONBLOCK: a FIFO without a writer opens at once instead of holding the run.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    ec.clear();
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            kind = FileKind::Missing;
        } else if (errno == ELOOP) {
            kind = FileKind::Other;  // a link: never followed
        } else {
            kind = FileKind::Missing;
            ec = lastError();
        }
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ec = lastError();
        ::close(fd);
        kind = FileKind::Missing;
        return nullptr;
    }
    kind = kindOfMode(st.st_mode);
    if (kind != FileKind::Regular) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TextReader>(fd);
}

FileKind NativeFileSystem::identityOf(const std::string& path, FileIdentity& identity,
                                      std::error_code& ec) {
    identity = {};
    const char* name = nullptr;
    const int dirFd = state_->held.of(path, name);
    struct stat st {};
    const int result = ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW);
    const FileKind kind = kindFrom(result, st, ec);
    if (result == 0) {
        identity = identityFrom(st);
    }
    return kind;
}

namespace {

class PosixLock final : public FileLock {
  public:
    PosixLock(int folderFd, int fd) : folderFd_(folderFd), fd_(fd) {}
    ~PosixLock() override {  // closing lets the locks go
        ::close(fd_);
        ::close(folderFd_);
    }
    PosixLock(const PosixLock&) = delete;
    PosixLock& operator=(const PosixLock&) = delete;

  private:
    int folderFd_;
    int fd_;
};

// flock belongs to the open file, so two commands of one process exclude
// each other too, and the system lets it go with the process, however it ends.
std::error_code lockNow(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return errno == EWOULDBLOCK
                       ? std::make_error_code(std::errc::resource_unavailable_try_again)
                       : lastError();
        }
    }
    return {};
}

// An open file locked at once, or its error.
int openLocked(const std::string& path, int flags, std::error_code& ec) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) {
        ec = lastError();
        return -1;
    }
    ec = lockNow(fd);
    if (ec) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::unique_ptr<FileLock> NativeFileSystem::lockFile(const std::string& path, std::error_code& ec) {
    // The folder is locked too: a lock file removed or replaced while held
    // would let a second command lock a new one beside the first, but a
    // folder holding files cannot go under a run.
    const size_t cut = path.rfind('/');
    const std::string folder =
        cut == std::string::npos ? std::string(".") : path.substr(0, cut == 0 ? 1 : cut);
    const int folderFd = openLocked(folder, O_RDONLY | O_DIRECTORY, ec);
    if (folderFd < 0) {
        return nullptr;
    }
    const int fd = openLocked(path, O_RDWR | O_CREAT | O_NOFOLLOW, ec);
    if (fd < 0) {
        ::close(folderFd);
        return nullptr;
    }
    return std::make_unique<PosixLock>(folderFd, fd);
}

std::error_code NativeFileSystem::readStart(const std::string& path, std::span<char> buffer,
                                            std::size_t& got, std::uint64_t* fileSize,
                                            FileIdentity* identity) {
    got = 0;
    if (identity) {
        *identity = {};
    }
    const char* name = nullptr;
    const int dirFd = state_->held.of(path, name);
    // O_NONBLOCK: a FIFO without a writer opens at once, and one or a device with nothing to give
    // ends the read instead of holding the run.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return lastError();
    }
    std::error_code ec;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n > 0) {
            got += static_cast<size_t>(n);
            // A plain file gives fewer bytes than asked only at its end: those are its size,
            // and no last read needs to find the end.
            if (fileSize && got < buffer.size()) {
                *fileSize = got;
                ::close(fd);
                return ec;
            }
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ec = lastError();  // EAGAIN included: not the end, but nothing more comes now
            break;
        }
    }
    if (fileSize) {
        // A file that filled the buffer or gave nothing: its size from the open file.
        struct stat st {};
        const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        *fileSize = plain ? static_cast<std::uint64_t>(st.st_size) : kUnknownSize;
        if (plain && identity) {
            *identity = identityFrom(st);
        }
    }
    ::close(fd);
    return ec;
}

std::error_code NativeFileSystem::removeFile(const std::string& path) {
    return removeIn(state_->held, path);
}

void NativeFileSystem::removeFiles(std::span<const std::string> paths,
                                   std::span<std::error_code> outcomes) {
    // The first half goes through the folder held here, the other through a
    // copy of its descriptor: a file looked at in the held folder is deleted
    // from that folder, even when another now stands at its path.
    HeldFolder copy;
    HeldFolder& first = state_->held;
    if (first.fd >= 0 && paths.size() >= kSecondThreadFrom) {
        copy.fd = ::fcntl(first.fd, F_DUPFD_CLOEXEC, 0);
        if (copy.fd >= 0) {
            copy.path = first.path;
        }
    }
    inTwoHalves(paths.size(), [&](size_t from, size_t to) {
        HeldFolder& held = from == 0 ? first : copy;
        for (size_t i = from; i < to; ++i) {
            outcomes[i] = removeIn(held, paths[i]);
        }
    });
}

std::error_code NativeFileSystem::createDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) != 0) {
        return lastError();
    }
    return {};
}

std::error_code NativeFileSystem::removeEmptyDirectory(const std::string& path) {
    if (::rmdir(path.c_str()) != 0) {
        return lastError();
    }
    return {};
}

FileKind NativeFileSystem::kindOf(const std::string& path, std::error_code& ec) {
    struct stat st {};
    const int result = ::stat(path.c_str(), &st);
    return kindFrom(result, st, ec);
}

std::error_code NativeFileSystem::listDirectory(const std::string& path,
                                                std::vector<DirEntry>& out) {
    out.clear();
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return lastError();
    }
    return listOpen(dir, out);
}

namespace {

// The name of a path's entry within its folder.
const char* entryName(const std::string& path) {
    const size_t cut = path.rfind('/');
    return path.c_str() + (cut == std::string::npos ? 0 : cut + 1);
}

// A folder held by its descriptor: every look and delete is relative to it.
class PosixFolder final : public Folder {
  public:
    explicit PosixFolder(int fd) : fd_(fd) {}
    ~PosixFolder() override { ::close(fd_); }
    PosixFolder(const PosixFolder&) = delete;
    PosixFolder& operator=(const PosixFolder&) = delete;

    std::error_code list(std::vector<DirEntry>& out) override {
        out.clear();
        const int copy = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
        if (dir == nullptr) {
            const std::error_code ec = lastError();
            if (copy >= 0) {
                ::close(copy);
            }
            return ec;
        }
        return listOpen(dir, out);
    }

    FileKind identityOf(const std::string& path, FileIdentity& identity,
                        std::error_code& ec) override {
        identity = {};
        struct stat st {};
        const int result = ::fstatat(fd_, entryName(path), &st, AT_SYMLINK_NOFOLLOW);
        const FileKind kind = kindFrom(result, st, ec);
        if (result == 0) {
            identity = identityFrom(st);
        }
        return kind;
    }

    void removeFiles(std::span<const std::string> paths,
                     std::span<std::error_code> outcomes) override {
        // unlinkat on one descriptor from two threads: each call stands alone.
        inTwoHalves(paths.size(), [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                outcomes[i] = removeEntry(fd_, entryName(paths[i]));
            }
        });
    }

  private:
    int fd_;
};

}  // namespace

std::unique_ptr<Folder> NativeFileSystem::openFolder(const std::string& path, std::error_code& ec) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
    if (fd < 0 && errno == EACCES) {
        // A folder that can be entered but not read: its files can still be
        // looked at and deleted; its listing fails as it would by path.
        fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
#endif
    if (fd < 0) {
        ec = lastError();
        return nullptr;
    }
    ec.clear();
    return std::make_unique<PosixFolder>(fd);
}

std::string NativeFileSystem::currentDirectory() {
    std::string buffer(PATH_MAX, '\0');
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        return {};
    }
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

}  // namespace orlavin::platform
