/*
 * Turns file identities into one-line text records and back, and keeps the records of a whole
 * identity file in memory for lookup by path. The writing and parsing halves share one layout, so
 * a change to the order of fields in one has to be made in the other. RecordedIdentities::read
 * fills a table sorted by path hash through forEachRecord, and find searches that table by halves,
 * so it depends on the order read leaves behind.
 */
#include "generation/identity_records.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "generation/run_errors.h"

namespace orlavin::generation {

namespace {

// Takes one number and the single space after it off the front of `text`. On failure `text` stays
// as it was. A number that ends the text fails too, since a field must follow: "12 7 " gives 12
// and leaves "7 ".
template <typename Number>
bool readNumber(std::string_view& text, Number& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end == text.data() + text.size() || *end != ' ') {
        return false;
    }
    text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
    return true;
}

}  // namespace

// std::hash promises equal results only within one run of the program, so the hash stays in memory
// and the file holds the path itself.
std::size_t pathHash(std::string_view path) {
    return std::hash<std::string_view>{}(path);
}

void composeRecord(std::string& line, const std::string& path,
                   const platform::FileIdentity& identity) {
    line.clear();
    // A 64-bit integer takes at most 20 characters with its sign, so to_chars has room.
    char number[24];
    const auto add = [&](auto n) {
        const auto end = std::to_chars(number, number + sizeof number, n).ptr;
        line.append(number, static_cast<size_t>(end - number));
        line += ' ';
    };
    add(identity.volume);
    add(identity.index);
    add(identity.size);
    add(identity.time);
    add(path.size());
    line += path;
}

std::string recordLine(const std::string& path, const platform::FileIdentity& identity) {
    std::string line;
    composeRecord(line, path, identity);
    return line;
}

// The path comes last and is whatever remains, so it may hold spaces. "1 2 300 40 5 a.htm" is
// whole; cut to "a.ht" it has 4 characters against a stated 5 and is refused. `path` points into
// `text`, and a refused line may leave `identity` partly overwritten.
bool parseRecord(std::string_view text, std::string_view& path, platform::FileIdentity& identity) {
    size_t length = 0;
    if (!readNumber(text, identity.volume) || !readNumber(text, identity.index) ||
        !readNumber(text, identity.size) || !readNumber(text, identity.time) ||
        !readNumber(text, length) || text.size() != length) {
        return false;
    }
    identity.known = true;
    path = text;
    return true;
}

std::error_code forEachRecord(
    platform::FileSystem& files, const std::string& identityFile,
    const std::function<void(std::string_view, const platform::FileIdentity&)>& take) {
    platform::FileKind kind = platform::FileKind::Missing;
    std::error_code ec;
    std::unique_ptr<platform::TextReader> in = files.openPlainText(identityFile, kind, ec);
    // A missing file without an error returns an empty code: no records yet is no failure.
    if (!in) {
        return ec || kind == platform::FileKind::Missing ? ec : RunError::IdentityFileDamaged;
    }
    bool damaged = false;
    std::string line;
    std::string_view path;
    platform::FileIdentity identity;
    // A line that does not parse (cut short, or damaged) is no record: its
    // file is taken by path, as before there were records.
    while (in->readLine(line)) {
        if (parseRecord(line, path, identity)) {
            // The path is a view into `line`, which the next readLine reuses, so `take` must copy
            // what it wants to keep.
            take(path, identity);
        } else {
            damaged = true;
        }
    }
    if (in->error()) {
        return in->error();
    }
    return damaged ? RunError::IdentityFileDamaged : std::error_code();
}

std::error_code RecordedIdentities::read(platform::FileSystem& files,
                                         const std::string& identityFile) {
    recorded_.clear();
    const std::error_code ec = forEachRecord(
        files, identityFile, [this](std::string_view path, const platform::FileIdentity& identity) {
            recorded_.push_back({pathHash(path), identity});
        });
    // The sort must be stable: records of equal hash stay in file order, which lets find pick the
    // latest.
    std::stable_sort(recorded_.begin(), recorded_.end(),
                     [](const Recorded& a, const Recorded& b) { return a.hash < b.hash; });
    return ec;
}

const platform::FileIdentity* RecordedIdentities::find(const std::string& path) const {
    const size_t hash = pathHash(path);
    // With hashes 3, 7, 7, 9 a search for 7 lands on the 9, and one step back is the later 7. The
    // pointer returned holds until the next read.
    auto found = std::upper_bound(recorded_.begin(), recorded_.end(), hash,
                                  [](size_t h, const Recorded& r) { return h < r.hash; });
    if (found == recorded_.begin() || std::prev(found)->hash != hash) {
        return nullptr;
    }
    return &std::prev(found)->identity;  // the last record of the path
}

}  // namespace orlavin::generation
