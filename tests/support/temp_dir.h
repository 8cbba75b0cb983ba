#pragma once
// A fresh directory per test, removed afterwards, and small file helpers.

#include <filesystem>
#include <string>
#include <vector>

namespace orlavin::testing {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The folder's path and the name, joined with the system's separator.
    std::string operator/(std::string_view name) const;

  private:
    std::string path_;
};

// A folder made below another, named and joined like a TempDir.
class SubFolder {
  public:
    SubFolder(const TempDir& parent, std::string_view name);

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const;

  private:
    std::string path_;
};

// Paths are UTF-8 here as in the core; these convert for std::filesystem,
// which would take a narrow path in the Windows code page.
std::filesystem::path nativePath(const std::string& utf8);
std::string utf8Path(const std::filesystem::path& path);

void writeFile(const std::string& path, std::string_view bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
void makeDirectory(const std::string& path);
// Creates empty files with the given names in dir.
void touchFiles(const std::string& dir, const std::vector<std::string>& names);
// Names in a directory, sorted, without "." and "..".
std::vector<std::string> directoryNames(const std::string& dir);
// Lines of a file split at CR LF; fails the test when a line ends otherwise.
std::vector<std::string> readCrlfLines(const std::string& path);

}  // namespace orlavin::testing
