#pragma once
// Sequential text files: lines written through a buffer, each ending in CR LF;
// lines read back whatever their ends (CR LF, LF or CR alone).

#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/file_identity.h"
#include "platform/interruption.h"

namespace orlavin::platform {

// How every line a writer writes ends.
inline constexpr std::string_view kLineEnd = "\r\n";

class TextWriter {
  public:
    // Takes ownership of an open descriptor. With a non-empty renameTo, close()
    // moves the file from `path` to `renameTo` once everything is on disk; a
    // stop signal held back since the temporary file was made (`stops`) then
    // does what it does, with the temporary file renamed or removed.
    TextWriter(int fd, std::string path, std::string renameTo = {},
               std::unique_ptr<DeferredStops> stops = nullptr);
    // Writes into memory instead: what is flushed is appended to `sink`, which
    // must outlive the writer (a file system held in memory, for tests).
    TextWriter(std::string& sink, std::string path);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void write(std::string_view piece);
    void writeLine(std::string_view text) {
        write(text);
        write(kLineEnd);
    }
    // A line that is on the file when the call returns, in one write; the
    // first error of the writer so far.
    std::error_code writeLineThrough(std::string_view text) {
        writeLine(text);
        flush();
        return error_;
    }
    // What the buffer holds, on the file now: the first error of the writer so far.
    std::error_code flushThrough() {
        flush();
        return error_;
    }
    // Cuts the file back to `size` bytes, dropping what the buffer holds: a
    // line that could be written only in part. Its first error, or the cut's.
    std::error_code cutBack(std::uint64_t size);
    // Flushes and closes; reports the first error of any write, the flush or the close.
    // Every writer is closed through this: the destructor cannot report.
    [[nodiscard]] std::error_code close();
    const std::string& path() const { return renameTo_.empty() ? path_ : renameTo_; }
    // The file's identity as close() left it (a look at the descriptor just
    // before it was closed); unknown for a writer held in memory.
    const FileIdentity& identity() const { return identity_; }
    // The identity of the file as it stands now, before anything more is written.
    std::error_code identifyNow(FileIdentity& identity);
    // For one of many files in a folder: close() takes no identity, the
    // caller learns it from one listing of the folder.
    void identifyLater() { identifyOnClose_ = false; }
    // Bytes this writer has put on the file.
    std::uint64_t bytesWritten() const { return written_; }

  private:
    void flush();
    void writeOut(std::string_view bytes);
    void abandon();

    int fd_;
    std::string* sink_ = nullptr;
    bool open_ = true;
    std::string path_;
    std::string renameTo_;
    std::string buffer_;
    std::error_code error_;
    FileIdentity identity_;
    bool identifyOnClose_ = true;
    std::uint64_t written_ = 0;
    std::unique_ptr<DeferredStops> stops_;
};

class TextReader {
  public:
    explicit TextReader(int fd);
    // Reads bytes already in memory.
    explicit TextReader(std::string contents);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // The next line without its line end; false at the end of the file or on an error.
    bool readLine(std::string& line);
    std::error_code error() const { return error_; }
    // Whether the line readLine gave last ended in a line end: one that did
    // not is the last of a file whose writing stopped in the middle of it.
    bool lineEnded() const { return lineEnded_; }

  private:
    bool fill();

    int fd_;
    std::unique_ptr<char[]> chunk_;
    std::string buffer_;
    size_t pos_ = 0;
    bool eof_ = false;
    bool lineEnded_ = true;
    std::error_code error_;
};

}  // namespace orlavin::platform
