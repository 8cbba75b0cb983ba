#include "platform/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace orlavin::platform {

namespace {
constexpr size_t kWriteBuffer = 64 * 1024;
constexpr size_t kReadChunk = 64 * 1024;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// After a rename the new name is on disk only once its folder is.
std::error_code syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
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
}  // namespace

TextWriter::TextWriter(int fd, std::string path, std::string renameTo)
    : fd_(fd), path_(std::move(path)), renameTo_(std::move(renameTo)) {
    buffer_.reserve(kWriteBuffer);
}

TextWriter::TextWriter(std::string& sink, std::string path)
    : fd_(-1), sink_(&sink), path_(std::move(path)) {}

TextWriter::~TextWriter() {
    if (sink_ != nullptr) {
        (void)close();
        return;
    }
    if (fd_ < 0) {
        return;
    }
    if (!renameTo_.empty()) {
        abandon();  // never half-replace a file that was not closed properly
        return;
    }
    // Only a writer whose caller already stopped at an earlier failure gets
    // here; what it wrote stays, and that failure is the one reported.
    flush();
    ::close(fd_);
}

void TextWriter::write(std::string_view piece) {
    if (error_ || !open_) {
        return;
    }
    if (buffer_.size() + piece.size() > kWriteBuffer) {
        flush();
        if (piece.size() > kWriteBuffer) {
            buffer_.assign(piece);
            flush();
            return;
        }
    }
    buffer_.append(piece);
}

void TextWriter::flush() {
    if (sink_ != nullptr) {
        sink_->append(buffer_);
        buffer_.clear();
        return;
    }
    size_t done = 0;
    while (!error_ && done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error_ = lastError();
        } else {
            done += static_cast<size_t>(n);
        }
    }
    buffer_.clear();
}

void TextWriter::abandon() {
    ::close(fd_);
    fd_ = -1;
    open_ = false;
    ::unlink(path_.c_str());
}

std::error_code TextWriter::close() {
    if (!open_) {
        return error_;
    }
    if (sink_ != nullptr) {
        flush();
        open_ = false;
        return error_;
    }
    flush();
    if (!renameTo_.empty()) {
        if (!error_ && ::fsync(fd_) != 0) {
            error_ = lastError();
        }
        if (error_) {
            abandon();
            return error_;
        }
    }
    if (::close(fd_) != 0 && !error_) {
        error_ = lastError();
    }
    fd_ = -1;
    open_ = false;
    if (!renameTo_.empty()) {
        if (!error_ && ::rename(path_.c_str(), renameTo_.c_str()) != 0) {
            error_ = lastError();
        }
        if (error_) {
            ::unlink(path_.c_str());
        } else {
            error_ = syncFolderOf(renameTo_);
        }
    }
    return error_;
}

TextReader::TextReader(int fd) : fd_(fd) {}

TextReader::TextReader(std::string contents) : fd_(-1), buffer_(std::move(contents)), eof_(true) {}

TextReader::~TextReader() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool TextReader::fill() {
    if (eof_ || error_) {
        return false;
    }
    if (pos_ > 0) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    if (!chunk_) {
        chunk_.reset(new char[kReadChunk]);  // left unfilled: only what is read is touched
    }
    for (;;) {
        const ssize_t n = ::read(fd_, chunk_.get(), kReadChunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error_ = lastError();
        }
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        buffer_.append(chunk_.get(), static_cast<size_t>(n));
        return true;
    }
}

bool TextReader::readLine(std::string& line) {
    size_t scanFrom = pos_;
    for (;;) {
        size_t end = buffer_.find_first_of("\r\n", scanFrom);
        if (end != std::string::npos) {
            // A CR at the very end of the buffer may be the first half of CR LF.
            if (buffer_[end] == '\r' && end + 1 == buffer_.size()) {
                const size_t offset = end - pos_;
                fill();
                end = pos_ + offset;
            }
            line.assign(buffer_, pos_, end - pos_);
            size_t next = end + 1;
            if (buffer_[end] == '\r' && next < buffer_.size() && buffer_[next] == '\n') {
                ++next;
            }
            pos_ = next;
            return true;
        }
        const size_t scanned = buffer_.size() - pos_;
        if (!fill()) {
            if (pos_ < buffer_.size()) {  // a last line without a line end
                line.assign(buffer_, pos_, std::string::npos);
                pos_ = buffer_.size();
                return true;
            }
            return false;
        }
        scanFrom = pos_ + scanned;
    }
}

}  // namespace orlavin::platform
