#pragma once
// A file system held in memory, for fuzzing the parts of the core that touch
// files at full speed. Readers and writers are the real TextReader and
// TextWriter in their in-memory form, so the bytes go through the same code.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace orlavin::testing {

class MemoryFileSystem final : public platform::FileSystem {
  public:
    MemoryFileSystem();

    // A file's bytes as they stand; empty when there is no such file.
    std::string content(const std::string& path) const;
    // Makes the file, and the folders above it; false, and nothing made, when
    // one of those is a file or the path is a folder.
    bool setContent(const std::string& path, std::string bytes);
    bool exists(const std::string& path) const;
    // A path as the system takes it: "//" and "/./" folded, no trailing slash.
    static std::string normalPath(std::string_view path);
    void addDirectory(const std::string& path) { directories_.insert(path); }  // in plain form

    std::vector<std::string> removed;   // every path a removal was asked for, in order
    std::vector<std::string> replaced;  // every path a replacement was asked for, in order

    std::unique_ptr<platform::TextWriter> createText(const std::string& path,
                                                     std::error_code& ec) override;
    std::unique_ptr<platform::TextWriter> createNewText(const std::string& path,
                                                        std::error_code& ec) override;
    std::unique_ptr<platform::TextWriter> appendText(const std::string& path, std::error_code& ec,
                                                     platform::WhenMissing missing) override;
    std::unique_ptr<platform::TextWriter> replaceText(const std::string& path,
                                                      std::error_code& ec) override;
    std::unique_ptr<platform::TextReader> openText(const std::string& path,
                                                   std::error_code& ec) override;
    std::error_code readStart(const std::string& path, std::span<char> buffer, std::size_t& got,
                              std::uint64_t* fileSize) override;
    std::error_code removeFile(const std::string& path) override;
    std::error_code createDirectory(const std::string& path) override;
    platform::FileKind kindOf(const std::string& path, std::error_code& ec) override;
    platform::FileKind entryKind(const std::string& path, std::error_code& ec) override {
        return kindOf(path, ec);  // there are no links here
    }
    std::error_code listDirectory(const std::string& path,
                                  std::vector<platform::DirEntry>& out) override;
    std::string currentDirectory() override { return "/start"; }

  private:
    // A writer whose bytes become the file's content, after what it holds.
    std::unique_ptr<platform::TextWriter> writer(const std::string& path, std::string initial);

    std::map<std::string, std::string> files_;  // node-based: a writer's sink stays put
    std::set<std::string> directories_;
};

}  // namespace orlavin::testing
