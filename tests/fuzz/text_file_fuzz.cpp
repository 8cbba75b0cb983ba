// Any bytes through the text reader, from a real file descriptor: no line
// holds a line end, and the lines written back by the text writer read back
// the same.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "platform/text_file.h"
#include "support/memory_file_system.h"

using namespace orlavin;

namespace {

// An anonymous file in memory holding the bytes, read from its start.
int memoryFile(std::string_view bytes) {
    const int fd = ::memfd_create("orlavin-fuzz", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        FUZZ_CHECK(n > 0);
        rest.remove_prefix(static_cast<size_t>(n));
    }
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

std::vector<std::string> readLines(platform::TextReader& in) {
    std::vector<std::string> lines;
    std::string line;
    while (in.readLine(line)) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    platform::TextReader in(memoryFile(bytes));
    const std::vector<std::string> lines = readLines(in);
    FUZZ_CHECK(!in.error());

    size_t kept = 0;
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        kept += line.size();
    }
    // Only line ends are dropped, and each line but a last one had one.
    const size_t ends = static_cast<size_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; }));
    FUZZ_CHECK(kept + ends == bytes.size());
    FUZZ_CHECK(lines.size() <= ends + 1);

    testing::MemoryFileSystem files;
    std::error_code ec;
    auto out = files.createText("/start/copy", ec);
    FUZZ_CHECK(out != nullptr);
    for (const std::string& line : lines) {
        out->writeLine(line);
    }
    FUZZ_CHECK(!out->close());
    platform::TextReader again(files.content("/start/copy"));
    FUZZ_CHECK(readLines(again) == lines);
    return 0;
}
