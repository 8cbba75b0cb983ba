#include "platform/read_plain_file.h"

#include <memory>

#include "platform/file_errors.h"

namespace orlavin::platform {

std::string readPlainFile(FileSystem& files, const std::string& path, std::size_t limit,
                          std::error_code& ec) {
    const FileKind kind = files.kindOf(path, ec);
    if (!ec && kind == FileKind::Missing) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return {};
    }
    if (!ec && kind != FileKind::Regular) {
        ec = FileError::NotAPlainFile;
        return {};
    }
    // A look that failed leaves it to the read, which neither blocks nor goes on without end.
    // One byte more than the limit tells a larger file; left unfilled, as only `got` are read.
    const std::unique_ptr<char[]> buffer(new char[limit + 1]);
    size_t got = 0;
    ec = files.readStart(path, {buffer.get(), limit + 1}, got, nullptr, nullptr);
    if (!ec && got > limit) {
        ec = FileError::TooLarge;
    }
    return ec ? std::string() : std::string(buffer.get(), got);
}

}  // namespace orlavin::platform
