/*
 * Wraps the POSIX calls on an open descriptor and turns errno into error codes. Reads, writes and
 * truncation start again after a signal. The last step of replacing a file is a rename followed by
 * a sync of its folder; the content needs its own sync before that.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor.h"
#include "platform/posix_identity.h"

namespace orlavin::platform::descriptor {

namespace {

// Call it straight after the failed call, before another one can change errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// After a rename the new name is on disk only once its folder is.
std::error_code syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "a.htm" gives ".", "/a.htm" gives "/", and "/x/a.htm" gives "/x".
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return lastError();
    }
    std::error_code ec;
    if (::fsync(fd) != 0 && errno != EINVAL) {  // some file systems cannot sync a folder
        ec = lastError();
    }
    ::close(fd);
    return ec;
}

// A read or write again as long as a signal interrupts it.
template <typename Call>
long untilNotInterrupted(Call call, std::error_code& ec) {
    // A short count is returned as it is, so the caller must go on with the rest. On success ec is
    // left untouched.
    for (;;) {
        const ssize_t n = call();
        if (n >= 0) {
            return static_cast<long>(n);
        }
        if (errno != EINTR) {
            ec = lastError();
            return -1;
        }
    }
}

}  // namespace

long writeSome(int fd, const char* data, size_t size, std::error_code& ec) {
    return untilNotInterrupted([&] { return ::write(fd, data, size); }, ec);
}

long readSome(int fd, char* data, size_t size, std::error_code& ec) {
    return untilNotInterrupted([&] { return ::read(fd, data, size); }, ec);
}

std::error_code sync(int fd) {
    return ::fsync(fd) != 0 ? lastError() : std::error_code();
}

// Not repeated after EINTR: Linux has freed the number by then, and another thread may already
// have it.
std::error_code close(int fd) {
    return ::close(fd) != 0 ? lastError() : std::error_code();
}

std::error_code moveOver(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        // Taken before unlink, which may overwrite errno.
        const std::error_code ec = lastError();
        ::unlink(from.c_str());
        return ec;
    }
    // An error from here comes after the rename: the new file already stands at `to`.
    return syncFolderOf(to);
}

void discard(const std::string& path) {
    ::unlink(path.c_str());
}

std::error_code truncate(int fd, std::uint64_t size) {
    while (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) {
            return lastError();
        }
    }
    return {};
}

std::error_code identify(int fd, FileIdentity& identity) {
    // Cleared first, so a failed look or anything but a plain file leaves known false.
    identity = {};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return lastError();
    }
    if (S_ISREG(st.st_mode)) {
        identity = identityFrom(st);  // what a page is; anything else is told by its path
    }
    return {};
}

}  // namespace orlavin::platform::descriptor
