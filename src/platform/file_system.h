#pragma once
// Files and directories as the rest of the program sees them. The layer
// translates calls to the operating system; it makes no decisions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/text_file.h"

namespace orlavin::platform {

enum class FileKind { Missing, Regular, Directory, Other };

inline constexpr std::uint64_t kUnknownSize = ~std::uint64_t{0};

enum class WhenMissing { Create, Fail };

// Held while a command works on the history; let go when destroyed.
class FileLock {
  public:
    virtual ~FileLock() = default;
};

struct DirEntry {
    std::string name;
    FileKind kind;            // a link is reported as the kind of what it points to
    bool link = false;        // the entry itself is a symbolic link
    bool hidden = false;      // POSIX: the name begins with "."; Windows: hidden or system
    std::uint64_t index = 0;  // the entry's inode, as FileIdentity::index; 0 when not told
};

// A folder held open: what is looked at in it and deleted from it is the
// entry of this folder, even when another folder has taken its path since.
// Every path handed in names an entry directly in this folder; its last part
// names the entry.
class Folder {
  public:
    virtual ~Folder() = default;
    virtual std::error_code list(std::vector<DirEntry>& out) = 0;
    // As FileSystem::identityOf.
    virtual FileKind identityOf(const std::string& path, FileIdentity& identity,
                                std::error_code& ec) = 0;
    // As FileSystem::removeFiles.
    virtual void removeFiles(std::span<const std::string> paths,
                             std::span<std::error_code> outcomes) = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Create a text file, or empty one that is there. Neither this nor
    // appendText writes to anything but a plain file: not through a link at
    // the last component, nor to a FIFO or a device (FileError::NotAPlainFile).
    virtual std::unique_ptr<TextWriter> createText(const std::string& path,
                                                   std::error_code& ec) = 0;
    // Create a text file that is not there yet: fails with file_exists when any
    // entry of that name is, a symbolic link included, so nothing is written through.
    virtual std::unique_ptr<TextWriter> createNewText(const std::string& path,
                                                      std::error_code& ec) = 0;
    // createNewText with the whole of a small file written. Where the system
    // can, the name appears only once the content is on the file, so a run
    // killed at any moment leaves the whole file or none; elsewhere the
    // content waits in the writer's buffer.
    virtual std::unique_ptr<TextWriter> createNewTextWith(const std::string& path,
                                                          std::string_view content,
                                                          std::error_code& ec) {
        std::unique_ptr<TextWriter> out = createNewText(path, ec);
        if (out) {
            out->write(content);
        }
        return out;
    }
    // Open a text file for appending; a missing one is created only when asked.
    virtual std::unique_ptr<TextWriter> appendText(const std::string& path, std::error_code& ec,
                                                   WhenMissing missing) = 0;
    // Write to a temporary file beside `path`; close() renames it over `path`.
    // Until close() succeeds the old file stays whole. When `path` is a symbolic
    // link, the file it points to is replaced and the link stays.
    virtual std::unique_ptr<TextWriter> replaceText(const std::string& path,
                                                    std::error_code& ec) = 0;
    virtual std::unique_ptr<TextReader> openText(const std::string& path, std::error_code& ec) = 0;
    // Opens a plain file only: a link, a FIFO or a device is not opened (nothing
    // blocks) and `kind` tells what is there instead; Missing with no error when nothing is.
    virtual std::unique_ptr<TextReader> openPlainText(const std::string& path, FileKind& kind,
                                                      std::error_code& ec) = 0;
    // Up to buffer.size() bytes from the start of a file (a link is followed), in as few reads as
    // it takes; `got` tells how many: fewer only at the end of the file. Never blocks on a FIFO or
    // a device that has nothing to give. With a fileSize, it gets the size of a plain file
    // (kUnknownSize for anything else): a first read that gives fewer bytes than asked ends the
    // read and gives the size (a plain file does so only at its end, a pipe whenever it has no
    // more at hand); otherwise the size is taken from the open file. With an identity, that
    // file's identity when the size was taken from it (the file filled the buffer), else
    // an unknown one: a caller that wants it of a large file gets it without a look more.
    virtual std::error_code readStart(const std::string& path, std::span<char> buffer,
                                      std::size_t& got, std::uint64_t* fileSize,
                                      FileIdentity* identity) = 0;

    // Deletes a plain file (or a link, never what it points to); a directory is refused.
    virtual std::error_code removeFile(const std::string& path) = 0;
    // removeFile for each path, each outcome in the place of its path. One by
    // one is right for any file system, so it is the default; the native file
    // system deletes two at a time: the system then frees one file while it
    // takes another's name away.
    virtual void removeFiles(std::span<const std::string> paths,
                             std::span<std::error_code> outcomes) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            outcomes[i] = removeFile(paths[i]);
        }
    }
    virtual std::error_code createDirectory(const std::string& path) = 0;
    // A folder of the program's own beside the user's files: on Windows it is
    // also given the hidden attribute (a dot name hides it elsewhere).
    virtual std::error_code createHiddenDirectory(const std::string& path) {
        return createDirectory(path);
    }
    // Removes a folder only when it is empty (directory_not_empty otherwise):
    // whatever a user put in it stays.
    virtual std::error_code removeEmptyDirectory(const std::string& path) = 0;
    // Missing with no error when nothing is there; an error when the look-up itself failed.
    // A symbolic link is followed: the kind of what it points to.
    virtual FileKind kindOf(const std::string& path, std::error_code& ec) = 0;
    // Every entry but "." and "..", in the order the system gives them.
    virtual std::error_code listDirectory(const std::string& path, std::vector<DirEntry>& out) = 0;
    virtual std::string currentDirectory() = 0;
    // The folder at `path`, held open. A file system that cannot hold one
    // reaches each entry by its whole path again (the default); a folder that
    // cannot be opened gives the error of its files.
    virtual std::unique_ptr<Folder> openFolder(const std::string& path, std::error_code& ec);

    // The entry's own kind and identity, in one look (a link is Other and is not followed);
    // Missing with no error when nothing is there. Every file system tells an identity
    // (known) for a plain file: without one the history would take any file at a listed
    // path for the one the run wrote.
    virtual FileKind identityOf(const std::string& path, FileIdentity& identity,
                                std::error_code& ec) = 0;
    // An exclusive lock on `path` (created when missing), taken at once or not
    // at all: resource_unavailable_try_again while another holder has it. It
    // keeps two commands from working on one history at once.
    virtual std::unique_ptr<FileLock> lockFile(const std::string& path, std::error_code& ec) = 0;

    // A file system may hold the folder of the last file it read the start
    // of, created new or removed, so that a run's thousands of files in one folder are reached by
    // name alone. Each command lets it go when it ends: a folder renamed or
    // replaced between two commands is then found at its path again.
    virtual void releaseFolder() {}
};

// The entry's own kind (a symbolic link is Other, never what it points to).
inline FileKind entryKindOf(FileSystem& files, const std::string& path, std::error_code& ec) {
    FileIdentity unused;
    return files.identityOf(path, unused, ec);
}

// A folder reached by its path at each call: for a file system that holds
// nothing open (the tests' own), where nothing else moves a folder, or one
// whose folder cannot move while it is held.
class PathFolder : public Folder {
  public:
    PathFolder(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

    std::error_code list(std::vector<DirEntry>& out) override;
    FileKind identityOf(const std::string& path, FileIdentity& identity,
                        std::error_code& ec) override;
    void removeFiles(std::span<const std::string> paths,
                     std::span<std::error_code> outcomes) override;

  private:
    FileSystem& files_;
    std::string path_;
};

// The operating system's own file system: POSIX or Windows, as the build chooses.
// On Windows paths are UTF-8 and may be longer than 260 characters.
class NativeFileSystem final : public FileSystem {
  public:
    NativeFileSystem();
    ~NativeFileSystem() override;
    NativeFileSystem(const NativeFileSystem&) = delete;
    NativeFileSystem& operator=(const NativeFileSystem&) = delete;

    std::unique_ptr<TextWriter> createText(const std::string& path, std::error_code& ec) override;
    std::unique_ptr<TextWriter> createNewText(const std::string& path,
                                              std::error_code& ec) override;
#ifndef _WIN32
    std::unique_ptr<TextWriter> createNewTextWith(const std::string& path, std::string_view content,
                                                  std::error_code& ec) override;
#endif
    std::unique_ptr<TextWriter> appendText(const std::string& path, std::error_code& ec,
                                           WhenMissing missing) override;
    std::unique_ptr<TextWriter> replaceText(const std::string& path, std::error_code& ec) override;
    std::unique_ptr<TextReader> openText(const std::string& path, std::error_code& ec) override;
    std::unique_ptr<TextReader> openPlainText(const std::string& path, FileKind& kind,
                                              std::error_code& ec) override;
    std::error_code readStart(const std::string& path, std::span<char> buffer, std::size_t& got,
                              std::uint64_t* fileSize, FileIdentity* identity) override;
    std::error_code removeFile(const std::string& path) override;
    void removeFiles(std::span<const std::string> paths,
                     std::span<std::error_code> outcomes) override;
    std::error_code createDirectory(const std::string& path) override;
#ifdef _WIN32
    std::error_code createHiddenDirectory(const std::string& path) override;
#endif
    std::error_code removeEmptyDirectory(const std::string& path) override;
    FileKind kindOf(const std::string& path, std::error_code& ec) override;
    std::error_code listDirectory(const std::string& path, std::vector<DirEntry>& out) override;
    std::string currentDirectory() override;
    std::unique_ptr<Folder> openFolder(const std::string& path, std::error_code& ec) override;
    FileKind identityOf(const std::string& path, FileIdentity& identity,
                        std::error_code& ec) override;
    std::unique_ptr<FileLock> lockFile(const std::string& path, std::error_code& ec) override;
    void releaseFolder() override;

  private:
    // What the system's own calls keep between two of them (on POSIX, the
    // folder held open), known only where they are made.
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace orlavin::platform
