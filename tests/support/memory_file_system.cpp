/*
 * Keeps files and folders in ordered containers keyed by full path, and answers the platform's
 * file calls from them. Paths from outside are folded by normal before a lookup, so different
 * spellings of an absolute path meet at one key. Bytes sit in files_ and identities in
 * identities_; both hold the same paths, since made runs before bytes are stored and removal
 * erases from both. A writer is handed the stored string itself, a reader a copy.
 */
#include "support/memory_file_system.h"

#include <algorithm>

namespace orlavin::testing {

namespace {

// The path as the system would take it: repeated slashes and "." folded, no
// trailing slash ("..", which needs the folders, is left as it is).
std::string normal(std::string_view path) {
    // Rebuilds the path part by part, each with its own slash before it: "/a//b/./c/" gives
    // "/a/b/c". "/." gives nothing, which the check for an empty result turns back into "/".
    std::string out;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '/') {
            ++i;
            continue;
        }
        const size_t end = std::min(path.find('/', i), path.size());
        const std::string_view part = path.substr(i, end - i);
        if (part != ".") {
            out += '/';
            out += part;
        }
        i = end;
    }
    if (out.empty() && !path.empty() && path.front() == '/') {
        out = "/";
    }
    // Only absolute paths are folded; a relative one such as "a//b" comes back unchanged.
    return path.empty() || path.front() == '/' ? out : std::string(path);
}

// For a path in plain form: "/a/b" gives "/a", "/a" gives "/", and a bare name gives an empty
// string. "/" is its own parent, which code that climbs or compares parents must allow for.
std::string parentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// The root must be known from the start: the climb in setContent ends there, and createText
// refuses a path whose parent is unknown.
MemoryFileSystem::MemoryFileSystem() {
    directories_.insert("/");
    directories_.insert("/start");
}

std::string MemoryFileSystem::content(const std::string& given) const {
    const std::string path = normal(given);
    const auto it = files_.find(path);
    return it == files_.end() ? std::string() : it->second;
}

std::string MemoryFileSystem::normalPath(std::string_view path) {
    return normal(path);
}

bool MemoryFileSystem::exists(const std::string& given) const {
    return files_.count(normal(given)) != 0;
}

bool MemoryFileSystem::setContent(const std::string& given, std::string bytes) {
    const std::string path = normal(given);
    if (directories_.count(path) != 0) {
        return false;
    }
    // The missing folders are gathered first and added only once the climb has met no file, so a
    // refusal changes nothing. For "/a/b/c" in a new system it collects "/a/b" and "/a", then
    // stops at "/".
    std::vector<std::string> above;
    for (std::string dir = parentOf(path); !dir.empty() && directories_.count(dir) == 0;
         dir = parentOf(dir)) {
        if (exists(dir)) {
            return false;
        }
        above.push_back(dir);
    }
    directories_.insert(above.begin(), above.end());
    // This has to come before the assignment: files_[path] creates the entry, after which exists
    // would say true and a new file would get no index of its own.
    made(path, !exists(path));
    files_[path] = std::move(bytes);
    return true;
}

// lastTime_ is a counter, not a clock. The first file made gets index 1 and time 1; writing over
// it next keeps index 1 and gives time 2.
void MemoryFileSystem::made(const std::string& path, bool fresh) {
    platform::FileIdentity& identity = identities_[path];
    if (fresh) {
        identity = {1, ++lastIndex_, 0, 0, true};
    }
    identity.time = ++lastTime_;
}

// Takes a path in plain form whose folder is already checked. The old content goes on opening,
// before anything is written. The sink stays valid while other files come and go, until this path
// is erased.
std::unique_ptr<platform::TextWriter> MemoryFileSystem::writer(const std::string& path,
                                                               std::string initial) {
    made(path, !exists(path));
    std::string& sink = files_[path];
    sink = std::move(initial);
    return std::make_unique<platform::TextWriter>(sink, path);
}

std::unique_ptr<platform::TextWriter> MemoryFileSystem::createText(const std::string& given,
                                                                   std::error_code& ec) {
    const std::string path = normal(given);
    if (directories_.count(path) != 0 || directories_.count(parentOf(path)) == 0) {
        ec = std::make_error_code(directories_.count(path) != 0
                                      ? std::errc::is_a_directory
                                      : std::errc::no_such_file_or_directory);
        return nullptr;
    }
    ec.clear();
    return writer(path, {});
}

std::unique_ptr<platform::TextWriter> MemoryFileSystem::createNewText(const std::string& given,
                                                                      std::error_code& ec) {
    const std::string path = normal(given);
    if (exists(path) || directories_.count(path) != 0) {
        ec = std::make_error_code(std::errc::file_exists);
        return nullptr;
    }
    return createText(path, ec);
}

std::unique_ptr<platform::TextWriter> MemoryFileSystem::appendText(const std::string& given,
                                                                   std::error_code& ec,
                                                                   platform::WhenMissing missing) {
    const std::string path = normal(given);
    if (!exists(path)) {
        if (missing == platform::WhenMissing::Fail) {
            ec = std::make_error_code(std::errc::no_such_file_or_directory);
            return nullptr;
        }
        return createText(path, ec);
    }
    ec.clear();
    // content returns a copy, made before writer assigns to the stored string, so the old bytes
    // are put back and the new ones follow them.
    return writer(path, content(path));
}

// Both erasures must come before createText, so that exists is false there and the file gets a new
// index; createText alone would empty the file but keep its old index.
std::unique_ptr<platform::TextWriter> MemoryFileSystem::replaceText(const std::string& given,
                                                                    std::error_code& ec) {
    const std::string path = normal(given);
    replaced.push_back(path);
    identities_.erase(path);  // a new file takes the old one's name
    files_.erase(path);
    return createText(path, ec);
}

std::unique_ptr<platform::TextReader> MemoryFileSystem::openText(const std::string& given,
                                                                 std::error_code& ec) {
    const std::string path = normal(given);
    if (!exists(path)) {
        ec = std::make_error_code(directories_.count(path) != 0
                                      ? std::errc::is_a_directory
                                      : std::errc::no_such_file_or_directory);
        return nullptr;
    }
    ec.clear();
    return std::make_unique<platform::TextReader>(content(path));
}

std::error_code MemoryFileSystem::readStart(const std::string& given, std::span<char> buffer,
                                            std::size_t& got, std::uint64_t* fileSize,
                                            platform::FileIdentity* identity) {
    got = 0;
    if (identity) {
        *identity = {};  // identityOf gives them
    }
    const std::string path = normal(given);
    const auto it = files_.find(path);
    if (it == files_.end()) {
        return std::make_error_code(directories_.count(path) != 0
                                        ? std::errc::is_a_directory
                                        : std::errc::no_such_file_or_directory);
    }
    if (fileSize) {
        *fileSize = it->second.size();
    }
    // The size given is the whole length even when the buffer is shorter: a file of ten bytes read
    // into room for four gives got 4 and a size of 10.
    got = std::min(buffer.size(), it->second.size());
    std::copy_n(it->second.begin(), got, buffer.begin());
    return {};
}

std::error_code MemoryFileSystem::removeFile(const std::string& given) {
    const std::string path = normal(given);
    removed.push_back(path);
    if (directories_.count(path) != 0) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    identities_.erase(path);
    return files_.erase(path) != 0 ? std::error_code()
                                   : std::make_error_code(std::errc::no_such_file_or_directory);
}

platform::FileKind MemoryFileSystem::identityOf(const std::string& given,
                                                platform::FileIdentity& identity,
                                                std::error_code& ec) {
    const std::string path = normal(given);
    identity = {};
    const platform::FileKind kind = kindOf(path, ec);
    if (kind == platform::FileKind::Regular) {
        // at throws for a path without an identity, so code that adds a file must call made. The
        // size is taken here because a writer adds bytes without calling made.
        identity = identities_.at(path);
        identity.size = files_.at(path).size();
    }
    return kind;
}

std::unique_ptr<platform::TextReader> MemoryFileSystem::openPlainText(const std::string& path,
                                                                      platform::FileKind& kind,
                                                                      std::error_code& ec) {
    // For a folder or a missing path the result is null with ec clear; kind tells the two apart.
    kind = kindOf(path, ec);
    return kind == platform::FileKind::Regular ? openText(path, ec) : nullptr;
}

namespace {

// Holds a name in locked_ for as long as the object lives. The set belongs to the file system, so
// the lock must be destroyed first; a copy would free the name early.
class MemoryLock final : public platform::FileLock {
  public:
    MemoryLock(std::set<std::string>& locked, std::string path)
        : locked_(locked), path_(std::move(path)) {}
    ~MemoryLock() override { locked_.erase(path_); }
    MemoryLock(const MemoryLock&) = delete;
    MemoryLock& operator=(const MemoryLock&) = delete;

  private:
    std::set<std::string>& locked_;
    std::string path_;
};

}  // namespace

std::unique_ptr<platform::FileLock> MemoryFileSystem::lockFile(const std::string& given,
                                                               std::error_code& ec) {
    const std::string path = normal(given);
    // A missing file is made empty and stays after the lock is gone; an existing one keeps its
    // bytes.
    if (!exists(path) && !createText(path, ec)) {
        return nullptr;
    }
    if (!locked_.insert(path).second) {
        ec = std::make_error_code(std::errc::resource_unavailable_try_again);
        return nullptr;
    }
    ec.clear();
    return std::make_unique<MemoryLock>(locked_, path);
}

std::error_code MemoryFileSystem::createDirectory(const std::string& given) {
    const std::string path = normal(given);
    if (exists(path) || !directories_.insert(path).second) {
        return std::make_error_code(std::errc::file_exists);
    }
    return {};
}

std::error_code MemoryFileSystem::removeEmptyDirectory(const std::string& given) {
    const std::string path = normal(given);
    if (directories_.count(path) == 0) {
        return std::make_error_code(exists(path) ? std::errc::not_a_directory
                                                 : std::errc::no_such_file_or_directory);
    }
    // "/" counts as inside itself, being its own parent, so the root is never removed and climbs
    // that stop there still end.
    const auto inside = [&](const std::string& entry) { return parentOf(entry) == path; };
    if (std::any_of(files_.begin(), files_.end(),
                    [&](const auto& file) { return inside(file.first); }) ||
        std::any_of(directories_.begin(), directories_.end(), inside)) {
        return std::make_error_code(std::errc::directory_not_empty);
    }
    directories_.erase(path);
    return {};
}

platform::FileKind MemoryFileSystem::kindOf(const std::string& given, std::error_code& ec) {
    const std::string path = normal(given);
    ec.clear();
    return exists(path)                    ? platform::FileKind::Regular
           : directories_.count(path) != 0 ? platform::FileKind::Directory
                                           : platform::FileKind::Missing;
}

std::error_code MemoryFileSystem::listDirectory(const std::string& given,
                                                std::vector<platform::DirEntry>& out) {
    const std::string path = normal(given);
    out.clear();
    if (directories_.count(path) == 0) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    // Files come first, then folders, each group in sorted order. Only direct children match: for
    // "/a", "/a/b" is listed and "/a/b/c" is not.
    for (const auto& [file, bytes] : files_) {
        if (parentOf(file) == path) {
            const std::string name = file.substr(file.rfind('/') + 1);
            out.push_back({name, platform::FileKind::Regular, false, name.front() == '.',
                           identities_.at(file).index});
        }
    }
    for (const std::string& dir : directories_) {
        // Without the first test, listing "/" would take in the root itself, with an empty name on
        // which front() is undefined.
        if (dir != path && parentOf(dir) == path) {
            const std::string name = dir.substr(dir.rfind('/') + 1);
            out.push_back({name, platform::FileKind::Directory, false, name.front() == '.'});
        }
    }
    return {};
}

}  // namespace orlavin::testing
