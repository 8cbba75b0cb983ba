/*
 * Gives a test real folders and files below the system's temporary directory and takes them away
 * again. Paths travel as UTF-8 strings and turn into std::filesystem paths at the call that needs
 * them. A folder or file that cannot be made throws, while a file that cannot be read or has wrong
 * line ends records a failure and lets the test run on.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "paths/paths.h"
#include "platform/path_style.h"

namespace orlavin::testing {

namespace fs = std::filesystem;

fs::path nativePath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Path(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TempDir::TempDir() {
    // Made exclusively and private to its owner, as mkdtemp makes it.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    const fs::path base = fs::temp_directory_path();
    // A name already taken by a folder makes create_directory return false, and another is drawn,
    // up to 100 times. The first success fills path_ and so ends the loop.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        std::string name = "orlavin-test-";
        for (int i = 0; i < 6; ++i) {
            // sizeof counts the closing NUL, hence the minus one: 37 - 1 leaves the 36 letters and
            // digits.
            name += kLetters[random() % (sizeof kLetters - 1)];
        }
        if (fs::create_directory(base / name)) {
            fs::permissions(base / name, fs::perms::owner_all);
            path_ = utf8Path(base / name);
        }
    }
    if (path_.empty()) {
        throw std::runtime_error("cannot make a temporary folder");
    }
}

std::string TempDir::operator/(std::string_view name) const {
    return paths::joinPath(path_, name, platform::nativePathStyle());
}

SubFolder::SubFolder(const TempDir& parent, std::string_view name) : path_(parent / name) {
    makeDirectory(path_);
}

std::string SubFolder::operator/(std::string_view name) const {
    return paths::joinPath(path_, name, platform::nativePathStyle());
}

TempDir::~TempDir() {
    // A destructor must not throw, so errors land in ec and are dropped. The owner's rights come
    // back first, since remove_all cannot empty a folder whose rights a test took away.
    std::error_code ec;
    fs::permissions(nativePath(path_), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(nativePath(path_), ec);
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(nativePath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(nativePath(path), std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream bytes;
    // An empty file inserts nothing and sets failbit on bytes; str() still gives the empty text.
    bytes << in.rdbuf();
    return bytes.str();
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(nativePath(path), ec);
}

void makeDirectory(const std::string& path) {
    fs::create_directories(nativePath(path));
}

void touchFiles(const std::string& dir, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        writeFile(paths::joinPath(dir, name, platform::nativePathStyle()), "");
    }
}

std::vector<std::string> directoryNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(nativePath(dir))) {
        names.push_back(utf8Path(entry.path().filename()));
    }
    // The iterator's order is unspecified; sorting lets a test compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> readCrlfLines(const std::string& path) {
    const std::string bytes = readFile(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << path << ": last line does not end in CR LF";
            lines.push_back(bytes.substr(start));
            break;
        }
        std::string line = bytes.substr(start, end - start);
        // Split at the pair, a piece can still hold a lone CR or LF: "a\nb\r\n" comes out as the
        // one line "a\nb".
        if (line.find_first_of("\r\n") != std::string::npos) {
            ADD_FAILURE() << path << ": a line ends in a bare CR or LF";
        }
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

}  // namespace orlavin::testing
