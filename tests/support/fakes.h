#pragma once
// Stand-ins for the operating system's services, recording what the core asked of them.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "generation/run_listener.h"
#include "platform/image_shrinker.h"
#include "platform/platform.h"

namespace orlavin::testing {

class FakeClock final : public platform::Clock {
  public:
    platform::LocalTime time{1996, 5, 6, 21, 5, 3};
    std::chrono::milliseconds ticks{0};
    platform::LocalTime now() override { return time; }
    std::chrono::milliseconds elapsed() override { return ticks; }
};

class FakeDirectories final : public platform::UserDirectories {
  public:
    std::string config;
    std::string state;
    std::string configDirectory() override { return config; }
    std::string stateDirectory() override { return state; }
};

class FakeLauncher final : public platform::Launcher {
  public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Start> starts;
    std::vector<std::string> events;  // "start", "front", "enter" in order
    bool fail = false;

    long start(const std::string& program, const std::vector<std::string>& arguments,
               std::error_code& ec) override;
    void bringToFront(long) override { events.push_back("front"); }
    void sendEnter() override { events.push_back("enter"); }
};

class FakeSoundPlayer final : public platform::SoundPlayer {
  public:
    std::vector<std::string> played;
    void play(const std::string& path) override { played.push_back(path); }
};

class FakeDesktop final : public platform::Desktop {
  public:
    std::vector<std::string> events;  // "beep", "busy", "idle", "show:Clearing", "message:Error"...
    void beep() override { events.push_back("beep"); }
    void setBusyPointer(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
    void showPicture(platform::Picture picture) override;
    void closePicture(platform::Picture picture) override;
    std::vector<platform::MessageKind> messageKinds;  // one a message, in order
    void showMessage(const std::string& text, platform::MessageKind kind) override {
        events.push_back("message:" + text);
        messageKinds.push_back(kind);
    }
    void repaint() override {}
    std::vector<std::string> messages() const;
};

// A stop request a test makes.
class FakeStopSignal final : public platform::StopSignal {
  public:
    bool asked = false;
    bool requested() const override { return asked; }
};

// The real file system, but for the operations a test makes fail.
class FaultyFileSystem final : public platform::FileSystem {
  public:
    // Write: the file is created (for Replace: its temporary file), but writing to it fails as
    // on a full disk.
    enum class Operation {
        Create,
        Write,
        Append,
        Replace,
        Open,
        Remove,
        MakeDirectory,
        Kind,  // kindOf and identityOf
        List
    };
    // Fails an operation on every path for which the predicate holds.
    void failWhen(Operation op, std::function<bool(const std::string&)> predicate,
                  std::errc error = std::errc::permission_denied);
    void failPath(Operation op, const std::string& path,
                  std::errc error = std::errc::permission_denied);

    std::unique_ptr<platform::TextWriter> createText(const std::string& path,
                                                     std::error_code& ec) override;
    // Create covers createNewText too: both make a page.
    std::unique_ptr<platform::TextWriter> createNewText(const std::string& path,
                                                        std::error_code& ec) override;
    std::unique_ptr<platform::TextWriter> appendText(const std::string& path, std::error_code& ec,
                                                     platform::WhenMissing missing) override;
    std::unique_ptr<platform::TextWriter> replaceText(const std::string& path,
                                                      std::error_code& ec) override;
    std::unique_ptr<platform::TextReader> openText(const std::string& path,
                                                   std::error_code& ec) override;
    // Open covers readStart too: both read a file.
    std::error_code readStart(const std::string& path, std::span<char> buffer, std::size_t& got,
                              std::uint64_t* fileSize, platform::FileIdentity* identity) override;
    std::error_code removeFile(const std::string& path) override;
    // Those that do not fail are deleted together, as the native file system does.
    void removeFiles(std::span<const std::string> paths,
                     std::span<std::error_code> outcomes) override;
    std::error_code createDirectory(const std::string& path) override;
    std::error_code removeEmptyDirectory(const std::string& path) override;
    platform::FileKind kindOf(const std::string& path, std::error_code& ec) override;
    std::error_code listDirectory(const std::string& path,
                                  std::vector<platform::DirEntry>& out) override;
    // The real folder held open, failing as the calls by path do (List, Kind, Remove).
    std::unique_ptr<platform::Folder> openFolder(const std::string& path,
                                                 std::error_code& ec) override;
    std::unique_ptr<platform::TextReader> openPlainText(const std::string& path,
                                                        platform::FileKind& kind,
                                                        std::error_code& ec) override;
    platform::FileKind identityOf(const std::string& path, platform::FileIdentity& identity,
                                  std::error_code& ec) override;
    std::unique_ptr<platform::FileLock> lockFile(const std::string& path,
                                                 std::error_code& ec) override {
        return real_.lockFile(path, ec);
    }
    void releaseFolder() override { real_.releaseFolder(); }
    std::string currentDirectory() override {
        if (startFolderHasNoPath) {
            return {};
        }
        return currentDirectoryPath.empty() ? real_.currentDirectory() : currentDirectoryPath;
    }

    std::string currentDirectoryPath;
    bool startFolderHasNoPath = false;  // gone, or longer than the system allows
    std::vector<std::string> removed;   // every path a removal was asked for, in order
    // Called with the group's size when a folder held open is about to delete
    // a group, after its files were looked at: a test moves folders there.
    std::function<void(size_t)> beforeRemoving;

    // Every failure set so far is dropped.
    void clearFailures() { rules_.clear(); }

  private:
    friend class FaultyFolder;
    bool fails(Operation op, const std::string& path, std::error_code& ec) const;
    // Records each path, fails those a rule names and hands the others to `remove`.
    void removeUnlessFailing(std::span<const std::string> paths,
                             std::span<std::error_code> outcomes,
                             const std::function<void(std::span<const std::string>,
                                                      std::span<std::error_code>)>& remove);
    std::unique_ptr<platform::TextWriter> writingFails(
        std::unique_ptr<platform::TextWriter> created, const std::string& path) const;

    struct Rule {
        Operation op;
        std::function<bool(const std::string&)> predicate;
        std::errc error;
    };
    std::vector<Rule> rules_;
    platform::NativeFileSystem real_;
};

// Keeps every step the core passed over.
class RecordingListener final : public generation::RunListener {
  public:
    std::vector<generation::PassedOverStep> steps;
    std::vector<std::string> listed;  // every file the history listed, in order
    void passedOver(const generation::PassedOverStep& step) override { steps.push_back(step); }
    void fileListed(const std::string& path) override { listed.push_back(path); }
    std::vector<std::string> removed;  // every listed file a reset deleted, in order
    void fileRemoved(const std::string& path) override { removed.push_back(path); }
    // Whether some step concerned exactly this path.
    bool mentions(const std::string& path) const;
    // Whether some step concerned a path that begins with this one.
    bool mentionsBelow(const std::string& path) const;
};

// Makes a small version of every image it is asked for, of bytes that name
// the image, but of those it is told to fail or to find not larger.
class FakeShrinker final : public platform::ImageShrinker {
  public:
    bool opens(platform::PixelFormat format) const override {
        return format != platform::PixelFormat::Bmp;
    }
    platform::ShrinkOutcome shrink(const platform::ShrinkRequest& request,
                                   platform::SmallImage& out, std::error_code& ec) override {
        asked.push_back(request.path);
        if (afterEach) {
            afterEach();
        }
        ec.clear();
        const std::string name = request.path.substr(request.path.find_last_of("/\\") + 1);
        if (failing.count(name) != 0) {
            ec = platform::ShrinkError::Undecodable;
            return platform::ShrinkOutcome::Failed;
        }
        if (notLarger.count(name) != 0) {
            return platform::ShrinkOutcome::NotLarger;
        }
        out.bytes = "small version of " + name;
        out.extension = "webp";
        out.width = request.box;
        out.height = request.box / 2;
        return platform::ShrinkOutcome::Made;
    }

    std::set<std::string> failing;    // names that do not decode
    std::set<std::string> notLarger;  // names whose images fit the box
    std::vector<std::string> asked;   // every path asked for, in order
    std::function<void()> afterEach;  // run at each request (a test's stop signal)
};

// A whole platform of fakes over a FaultyFileSystem, for driving the core.
struct FakePlatform {
    FaultyFileSystem files;
    FakeDirectories directories;
    FakeClock clock;
    FakeLauncher launcher;
    FakeSoundPlayer sound;
    FakeDesktop desktop;
    FakeStopSignal stop;
    FakeShrinker shrinker;
    platform::Platform platform{files, directories, clock, launcher,
                                sound, desktop,     stop,  shrinker};
};

}  // namespace orlavin::testing
