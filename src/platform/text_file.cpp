#include "platform/text_file.h"

#include "platform/descriptor.h"

#include <algorithm>

namespace orlavin::platform {

namespace {
constexpr size_t kWriteBuffer = 64 * 1024;
constexpr size_t kReadChunk = 64 * 1024;

// The first CR or LF from `from` on: one pass over the bytes (a search for
// either of two would look at the two for every byte).
size_t lineEndIn(const std::string& text, size_t from) {
    const auto end = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                  [](char c) { return c == '\r' || c == '\n'; });
    return end == text.end() ? std::string::npos : static_cast<size_t>(end - text.begin());
}
}  // namespace

TextWriter::TextWriter(int fd, std::string path, std::string renameTo,
                       std::unique_ptr<DeferredStops> stops)
    : fd_(fd), path_(std::move(path)), renameTo_(std::move(renameTo)), stops_(std::move(stops)) {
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
    (void)descriptor::close(fd_);
}

void TextWriter::write(std::string_view piece) {
    if (error_ || !open_) {
        return;
    }
    if (buffer_.size() + piece.size() > kWriteBuffer) {
        flush();
        if (piece.size() > kWriteBuffer) {
            writeOut(piece);  // from where it stands: a held page is not copied again
            return;
        }
    }
    buffer_.append(piece);
}

void TextWriter::flush() {
    writeOut(buffer_);
    buffer_.clear();
}

void TextWriter::writeOut(std::string_view bytes) {
    if (sink_ != nullptr) {
        sink_->append(bytes);
        written_ += bytes.size();
        return;
    }
    size_t done = 0;
    while (!error_ && done < bytes.size()) {
        const long n = descriptor::writeSome(fd_, bytes.data() + done, bytes.size() - done, error_);
        if (n > 0) {
            done += static_cast<size_t>(n);
            written_ += static_cast<std::uint64_t>(n);
        } else if (n == 0) {
            error_ = std::make_error_code(std::errc::io_error);  // no progress: never spin
        }
    }
}

void TextWriter::abandon() {
    (void)descriptor::close(fd_);
    fd_ = -1;
    open_ = false;
    descriptor::discard(path_);
    stops_.reset();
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
        if (!error_) {
            error_ = descriptor::sync(fd_);
        }
        if (error_) {
            abandon();
            return error_;
        }
    }
    if (renameTo_.empty() && identifyOnClose_) {
        (void)descriptor::identify(fd_, identity_);  // unknown stays unknown: taken by path
    }
    if (const std::error_code closed = descriptor::close(fd_); closed && !error_) {
        error_ = closed;
    }
    fd_ = -1;
    open_ = false;
    if (!renameTo_.empty()) {
        if (error_) {
            descriptor::discard(path_);
        } else {
            error_ = descriptor::moveOver(path_, renameTo_);
        }
    }
    stops_.reset();
    return error_;
}

std::error_code TextWriter::identifyNow(FileIdentity& identity) {
    identity = {};
    if (sink_ != nullptr || !open_) {
        return {};
    }
    return descriptor::identify(fd_, identity);
}

std::error_code TextWriter::cutBack(std::uint64_t size) {
    buffer_.clear();
    if (sink_ != nullptr) {
        sink_->resize(std::min<std::uint64_t>(size, sink_->size()));
        return {};
    }
    if (!open_) {
        return std::make_error_code(std::errc::bad_file_descriptor);
    }
    return descriptor::truncate(fd_, size);
}

TextReader::TextReader(int fd) : fd_(fd) {}

TextReader::TextReader(std::string contents) : fd_(-1), buffer_(std::move(contents)), eof_(true) {}

TextReader::~TextReader() {
    if (fd_ >= 0) {
        (void)descriptor::close(fd_);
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
    const long n = descriptor::readSome(fd_, chunk_.get(), kReadChunk, error_);
    if (n <= 0) {
        eof_ = true;
        return false;
    }
    buffer_.append(chunk_.get(), static_cast<size_t>(n));
    return true;
}

bool TextReader::readLine(std::string& line) {
    size_t scanFrom = pos_;
    for (;;) {
        size_t end = lineEndIn(buffer_, scanFrom);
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
            lineEnded_ = true;
            return true;
        }
        const size_t scanned = buffer_.size() - pos_;
        if (!fill()) {
            if (pos_ < buffer_.size()) {  // a last line without a line end
                line.assign(buffer_, pos_, std::string::npos);
                pos_ = buffer_.size();
                lineEnded_ = false;
                return true;
            }
            return false;
        }
        scanFrom = pos_ + scanned;
    }
}

}  // namespace orlavin::platform
