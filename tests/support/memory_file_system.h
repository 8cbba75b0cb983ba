#pragma once
// A file system held in memory, for fuzzing the parts of the core that touch
// files at full speed. Readers and writers are the real TextReader and
// TextWriter in their in-memory form, so the bytes go through the same code.

#include <cstdint>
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
                              std::uint64_t* fileSize, platform::FileIdentity* identity) override;
    std::error_code removeFile(const std::string& path) override;
    std::error_code createDirectory(const std::string& path) override;
    std::error_code removeEmptyDirectory(const std::string& path) override;
    platform::FileKind kindOf(const std::string& path, std::error_code& ec) override;
    // There are no links here: an entry's kind is what kindOf tells. A file's
    // identity is its place among the files made (index) and its size.
    platform::FileKind identityOf(const std::string& path, platform::FileIdentity& identity,
                                  std::error_code& ec) override;
    std::unique_ptr<platform::TextReader> openPlainText(const std::string& path,
                                                        platform::FileKind& kind,
                                                        std::error_code& ec) override;
    // One holder at a time, as the native lock.
    std::unique_ptr<platform::FileLock> lockFile(const std::string& path,
                                                 std::error_code& ec) override;
    std::error_code listDirectory(const std::string& path,
                                  std::vector<platform::DirEntry>& out) override;
    std::string currentDirectory() override { return "/start"; }

  private:
    // A writer whose bytes become the file's content, after what it holds.
    std::unique_ptr<platform::TextWriter> writer(const std::string& path, std::string initial);

    // A file made new (not one written over) gets the next index; any write a new time.
    void made(const std::string& path, bool fresh);

    std::map<std::string, std::string> files_;  // node-based: a writer's sink stays put
    std::map<std::string, platform::FileIdentity> identities_;  // size taken when asked
    std::set<std::string> directories_;
    std::uint64_t lastIndex_ = 0;
    std::int64_t lastTime_ = 0;
    std::set<std::string> locked_;
};

}  // namespace orlavin::testing
