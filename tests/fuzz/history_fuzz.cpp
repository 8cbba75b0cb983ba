// Any bytes as the history, each line that names a path made a file: the
// reset deletes exactly the absolute .htm files of whole lines, in order,
// never any other file, and leaves an empty history; a path with a line break
// is never added. Some files are recorded in the identity file, and some of
// those changed after: a changed one is never deleted.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

#include "fuzz/fuzz_check.h"
#include "generation/history_file.h"
#include "generation/identity_records.h"
#include "support/memory_file_system.h"

using namespace orlavin;

namespace {

class Counting final : public generation::RunListener {
  public:
    size_t steps = 0;
    void passedOver(const generation::PassedOverStep&) override { ++steps; }
};

class NeverStop final : public platform::StopSignal {
  public:
    bool requested() const override { return false; }
};

// What became of a file after it was made: taken by its path, recorded, or
// recorded and then changed. Decided by its name, so the fuzzer reaches each.
enum class Fate { ByPath, Recorded, Changed };

constexpr std::string_view kStateFiles[] = {"/state/orlavin.hst", "/state/orlavin.ids"};

Fate fateOf(const std::string& file) {
    return static_cast<Fate>(std::hash<std::string>{}(file) % 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path(kStateFiles[0]);
    testing::MemoryFileSystem files;
    files.addDirectory("/state");
    files.setContent(path, bytes);

    // The lines as the reader gives them: every absolute one names a file made
    // here, and a file goes when the first line that names it as a page comes.
    std::vector<std::string> expected;
    std::map<std::string, std::set<std::string>> spellings;  // file -> the lines naming it
    std::set<std::string> made;
    {
        platform::TextReader in(bytes);
        std::string line;
        while (in.readLine(line)) {
            // ".." needs real folders: such a line names no file here.
            if (line.empty() || line.front() != '/' || line.find("/..") != std::string::npos) {
                continue;
            }
            const std::string file = testing::MemoryFileSystem::normalPath(line);
            // The history and its records are files of their own: nothing is made at or below them.
            const bool stateFile = std::any_of(
                std::begin(kStateFiles), std::end(kStateFiles), [&](std::string_view own) {
                    return file == own || file.starts_with(std::string(own) + "/");
                });
            if (!stateFile && !files.exists(file) && made.count(file) == 0 &&
                files.setContent(file, "x")) {
                made.insert(file);
            }
            // A last line without its line end was cut short: it names no file to delete.
            const bool page =
                line.ends_with(".htm") && line.find('\0') == std::string::npos && in.lineEnded();
            if (page) {
                spellings[file].insert(line);
            }
            if (page && made.count(file) != 0 && fateOf(file) != Fate::Changed &&
                std::find(expected.begin(), expected.end(), file) == expected.end()) {
                expected.push_back(file);
            }
        }
    }
    // Each spelling of a recorded file has its record, as the run wrote it.
    std::string records;
    for (const auto& [file, lines] : spellings) {
        if (made.count(file) == 0 || fateOf(file) == Fate::ByPath) {
            continue;
        }
        platform::FileIdentity identity;
        std::error_code ec;
        FUZZ_CHECK(files.identityOf(file, identity, ec) == platform::FileKind::Regular &&
                   identity.known);
        for (const std::string& line : lines) {
            records += generation::recordLine(line, identity) + "\r\n";
        }
    }
    for (const std::string& file : made) {
        if (fateOf(file) == Fate::Changed) {
            files.setContent(file, "changed");
        }
    }
    if (!records.empty()) {
        files.setContent(std::string(kStateFiles[1]), records);
    }
    Counting listener;
    const NeverStop neverStop;
    generation::HistoryFile history(files, path, listener, paths::PathStyle::Posix, neverStop);
    history.reset();
    expected.push_back(path);  // the history itself, and its records, go last
    expected.push_back(std::string(kStateFiles[1]));
    // A file named through two spellings of its folder may be asked for once
    // a spelling; the second removal finds nothing and is only reported.
    std::vector<std::string> removed;
    for (const std::string& file : files.removed) {
        if (std::find(removed.begin(), removed.end(), file) == removed.end()) {
            removed.push_back(file);
        }
        const auto times = std::count(files.removed.begin(), files.removed.end(), file);
        FUZZ_CHECK(static_cast<size_t>(times) <= std::max<size_t>(spellings[file].size(), 1));
    }
    FUZZ_CHECK(removed == expected);
    for (const std::string& file : made) {
        FUZZ_CHECK(files.exists(file) ==
                   (std::find(expected.begin(), expected.end(), file) == expected.end()));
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
