// Any bytes as the history, each line that names a path made a file: the
// reset deletes exactly the absolute .htm files, in order, never any other
// file, and leaves an empty history; a path with a line break is never added.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "generation/history_file.h"
#include "support/memory_file_system.h"

using namespace orlavin;

namespace {

class Counting final : public generation::RunListener {
  public:
    size_t steps = 0;
    void passedOver(const generation::PassedOverStep&) override { ++steps; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = "/state/orlavin.hst";
    testing::MemoryFileSystem files;
    files.addDirectory("/state");
    files.setContent(path, bytes);

    // The lines as the reader gives them: every absolute one is made a file,
    // and only the pages among them may go.
    std::vector<std::string> expected;
    std::vector<std::string> kept;
    {
        platform::TextReader in(bytes);
        std::string line;
        while (in.readLine(line)) {
            if (line.empty() || line.front() != '/' || line == path || files.exists(line)) {
                continue;
            }
            files.setContent(line, "x");
            (line.ends_with(".htm") ? expected : kept).push_back(line);
        }
    }
    Counting listener;
    generation::HistoryFile history(files, path, listener, settings::PathStyle::Posix);
    history.reset();
    expected.push_back(path);  // the history itself goes last
    FUZZ_CHECK(files.removed == expected);
    for (const std::string& file : kept) {
        FUZZ_CHECK(files.exists(file));
    }
    FUZZ_CHECK(files.exists(path) && files.content(path).empty());

    // Whatever the reset could not delete is the program's own; nothing else is.
    FUZZ_CHECK(!history.owns("/not/listed"));

    // The input as one path: with a line break it must not reach the file.
    const bool added = history.append(bytes);
    const bool breaks = bytes.find_first_of("\r\n") != std::string::npos;
    FUZZ_CHECK(added == !breaks);
    FUZZ_CHECK(files.content(path) == (breaks ? std::string() : bytes + "\r\n"));
    return 0;
}
