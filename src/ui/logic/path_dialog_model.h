#pragma once
// What the path dialog shows and returns, without the dialog: the drive list,
// the open directory, the directory tree from the drive's root down to it with
// its subdirectories, and the three ways out.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "paths/paths.h"
#include "platform/file_system.h"

namespace orlavin::ui {

// The mount points worth offering as drives, from the lines of /proc/self/mounts:
// "/" first, then every mounted directory that holds files a user keeps
// (kernel and memory file systems left out), in the table's order, each once.
std::vector<std::string> drivesFromMounts(const std::vector<std::string>& mountLines);

// The mount table's lines, or none when it cannot be read.
std::vector<std::string> readMountTable(platform::FileSystem& files,
                                        const std::string& path = "/proc/self/mounts");

// The drives the path dialog offers: the drive letters on Windows ("C:\"),
// else the mount points of the mount table.
std::vector<std::string> offeredDrives(platform::FileSystem& files, paths::PathStyle style);

// The drive that holds a path: the longest drive that is the path or one of its
// parents (in Windows style whatever the letters' case); "/" or the path's own
// drive root when no drive holds it, for a network path its share (\\server\share\).
std::string driveOf(const std::vector<std::string>& drives, std::string_view path,
                    paths::PathStyle style = paths::PathStyle::Posix);

struct DirectoryEntry {
    std::string path;         // full path
    std::string label;        // what the list shows: the drive's path, else the last name
    int depth = 0;            // 0 for the drive's root
    bool onOpenPath = false;  // the root, a parent of the open directory, or the open directory
};

class PathDialogModel {
  public:
    // Opens startDirectory on its drive, which the drives get when they lack it.
    PathDialogModel(platform::FileSystem& files, std::vector<std::string> drives,
                    const std::string& startDirectory, paths::PathStyle style);

    const std::vector<std::string>& drives() const { return drives_; }
    const std::string& drive() const { return drive_; }
    int driveIndex() const;
    const std::string& openDirectory() const { return open_; }
    const std::vector<DirectoryEntry>& entries() const { return entries_; }
    paths::PathStyle style() const { return style_; }

    // A double click: opens the entry. False, and nothing changes, when it cannot be read.
    bool openEntry(int index);
    // Opens a directory; false and nothing changes when it cannot be read.
    bool openDirectory(const std::string& path);
    // Opens the drive at the directory last open on it; a drive that cannot be
    // read keeps the previous drive and directory, and gives false.
    bool changeDrive(int index);

    // The three buttons' results.
    std::string setThisPath() const { return open_; }
    static std::string trashThisEntry() { return {}; }
    static std::string cancelEntry(const std::string& priorPath) { return priorPath; }

  private:
    bool list(const std::string& path, std::vector<std::string>& subdirectories);

    platform::FileSystem& files_;
    paths::PathStyle style_;
    std::vector<std::string> drives_;
    std::string drive_;
    std::string open_;
    std::vector<DirectoryEntry> entries_;
    std::map<std::string, std::string> lastOpenOnDrive_;
};

}  // namespace orlavin::ui
