/*
 * Builds the drive list and folder tree of a path dialog from the mount table or drive letters and
 * from directory listings. Mount lines are split, unescaped and filtered into drives; the
 * constructor keeps the usable ones, finds the drive that holds the start directory and opens that
 * directory. openEntry and changeDrive both end in openDirectory, which lists first and only then
 * replaces drive_, open_, entries_ and the directory remembered for the drive, so a failed open
 * leaves them as they were.
 */
#include "ui/logic/path_dialog_model.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "generation/folder_listing.h"
#include "platform/drives.h"

namespace orlavin::ui {

namespace {

// Kernel, memory and packaging file systems: nobody keeps pictures there.
constexpr std::array<std::string_view, 22> kPseudoTypes = {
    "autofs",     "binfmt_misc", "bpf",      "cgroup",   "cgroup2", "configfs",
    "debugfs",    "devpts",      "devtmpfs", "efivarfs", "fusectl", "hugetlbfs",
    "mqueue",     "nsfs",        "proc",     "pstore",   "ramfs",   "rpc_pipefs",
    "securityfs", "squashfs",    "sysfs",    "tracefs",
};

// A mount on or below one of these is left out whatever its type, except below /run/media.
constexpr std::array<std::string_view, 4> kSystemTrees = {"/proc", "/sys", "/dev", "/run"};

using paths::PathStyle;

// The mount table writes blanks, tabs, line ends and backslashes as \ooo.
std::string unescapeMountField(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash; a shorter or non-octal tail is copied as it
        // stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '7'; })) {
                // For \040 this is 0 * 64 + 4 * 8 + 0 = 32, a blank.
                out += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 +
                                         (digits[2] - '0'));
                // Skips the three digits; the loop's own step passes the backslash.
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool offered(std::string_view mountPoint, std::string_view type) {
    // The type is tested before the place, so a tmpfs is refused even below /run/media.
    if (std::find(kPseudoTypes.begin(), kPseudoTypes.end(), type) != kPseudoTypes.end() ||
        type == "tmpfs") {
        return false;
    }
    // Must come before the tree test, since /run would otherwise rule these mounts out.
    if (paths::isUnder(mountPoint, "/run/media", PathStyle::Posix)) {
        return true;
    }
    return std::none_of(kSystemTrees.begin(), kSystemTrees.end(), [&](std::string_view tree) {
        return paths::isUnder(mountPoint, tree, PathStyle::Posix);
    });
}

// The root a path lies on when no drive holds it: its drive letter's root, or
// the share of a network path (\\server\share\), which lists as a drive does.
std::string ownRootOf(std::string_view path, PathStyle style) {
    std::string root = paths::driveRootOf(path, style);
    const std::string_view whole = paths::rootOf(path, style);
    // A share needs a second name: in \\server\share the search from position 2 finds the
    // backslash after the server, while \\server alone has none.
    const bool share = whole.size() > 2 && whole.substr(0, 2) == "\\\\" &&
                       whole.find('\\', 2) != std::string_view::npos;
    if (root.empty() && share && paths::factsOf(style).hasDrives) {
        root = std::string(whole) + paths::separator(style);
    }
    return root;
}

}  // namespace

std::vector<std::string> drivesFromMounts(const std::vector<std::string>& mountLines) {
    // Seeded here, so "/" is offered even with no mount lines, and the table's own "/" line counts
    // as a duplicate.
    std::vector<std::string> drives = {"/"};
    for (const std::string& line : mountLines) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        if (!(fields >> device >> mountPoint >> type)) {
            continue;
        }
        // Unescaped only after the split, or a blank in a mount point would break it into two
        // fields.
        mountPoint = unescapeMountField(mountPoint);
        if (offered(mountPoint, type) &&
            std::find(drives.begin(), drives.end(), mountPoint) == drives.end()) {
            drives.push_back(mountPoint);
        }
    }
    return drives;
}

std::vector<std::string> readMountTable(platform::FileSystem& files, const std::string& path) {
    std::vector<std::string> lines;
    std::error_code ec;
    if (auto in = files.openText(path, ec)) {
        std::string line;
        while (in->readLine(line)) {
            lines.push_back(line);
        }
    }
    // A table that cannot be opened gives no lines, which drivesFromMounts turns into "/" alone.
    return lines;
}

std::vector<std::string> offeredDrives(platform::FileSystem& files, PathStyle style) {
    return paths::factsOf(style).hasDrives ? platform::driveRoots()
                                           : drivesFromMounts(readMountTable(files));
}

std::string driveOf(const std::vector<std::string>& drives, std::string_view path,
                    PathStyle style) {
    const std::string* best = nullptr;
    for (const std::string& drive : drives) {
        // With "/" and "/home" both holding /home/ann, the longer "/home" wins; between equal
        // lengths the later one does.
        if (paths::isUnder(path, drive, style) && (!best || drive.size() >= best->size())) {
            best = &drive;
        }
    }
    return best ? *best : ownRootOf(path, style);
}

PathDialogModel::PathDialogModel(platform::FileSystem& files, std::vector<std::string> drives,
                                 const std::string& startDirectory, PathStyle style)
    : files_(files), style_(style) {
    // A mount point can be a file (a container's /etc/hosts); only directories are drives.
    for (std::string& drive : drives) {
        std::error_code ec;
        // "/" is kept without asking the file system.
        if (drive == "/" || files_.kindOf(drive, ec) == platform::FileKind::Directory) {
            drives_.push_back(std::move(drive));
        }
    }
    if (!paths::factsOf(style_).hasDrives && (drives_.empty() || drives_.front() != "/")) {
        drives_.insert(drives_.begin(), "/");
    }
    // Needs the finished drive list; driveIndex() below then looks up the drive_ set here.
    drive_ = driveOf(drives_, startDirectory, style_);
    // The drive list shows the drive the dialog opens on, even one not
    // offered, such as the share a program was started from.
    if (!drive_.empty() && driveIndex() < 0) {
        drives_.push_back(drive_);
    }
    // An unreadable start directory falls back to its drive's root.
    if (!openDirectory(startDirectory) && !openDirectory(drive_)) {
        // Nothing readable: show the start directory's path without subdirectories.
        open_ = startDirectory;
        entries_.clear();
    }
}

int PathDialogModel::driveIndex() const {
    const auto it = std::find(drives_.begin(), drives_.end(), drive_);
    return it == drives_.end() ? -1 : static_cast<int>(it - drives_.begin());
}

bool PathDialogModel::list(const std::string& path, std::vector<std::string>& subdirectories) {
    std::vector<platform::DirEntry> found;
    // A true result here is the listing's error; the caller's vector has not been touched yet.
    if (files_.listDirectory(path, found)) {
        return false;
    }
    subdirectories.clear();
    for (const platform::DirEntry& entry : found) {
        // A name with a line break could not be kept on its line of the settings file.
        if (entry.kind == platform::FileKind::Directory && !entry.hidden &&
            !generation::holdsControlCharacter(entry.name)) {
            subdirectories.push_back(entry.name);
        }
    }
    std::sort(subdirectories.begin(), subdirectories.end(), generation::listingOrder);
    return true;
}

bool PathDialogModel::openDirectory(const std::string& path) {
    std::vector<std::string> subdirectories;
    // Everything that can refuse the path happens before the first member is changed.
    if (!list(path, subdirectories)) {
        return false;
    }
    const std::string drive = driveOf(drives_, path, style_);
    drive_ = drive;
    open_ = path;
    lastOpenOnDrive_[drive] = path;

    entries_.clear();
    entries_.push_back({drive, drive, 0, true});
    // Each name between the drive's root and the open directory, one level deeper each.
    std::string walked = drive;
    // Points at the first name after the drive: 1 for "/", which ends in its separator, but 6 for
    // "/home", whose separator is still to be skipped. When the path is the drive itself, pos is
    // not below its size and the loop does not run.
    size_t pos = paths::endsInSeparator(drive, style_) ? drive.size() : drive.size() + 1;
    while (pos < path.size()) {
        // The last name has no separator after it, so npos is cut down to the path's size.
        const size_t end = std::min(path.find(paths::separator(style_), pos), path.size());
        const std::string name = path.substr(pos, end - pos);
        walked = paths::childPath(walked, name, style_);
        // The count of entries so far is the depth: /home/ann on drive "/" gives "/" at 0, home at
        // 1 and ann at 2.
        entries_.push_back({walked, name, static_cast<int>(entries_.size()), true});
        pos = end + 1;
    }
    // Taken once before the loop, so all subdirectories share one level, just below the open
    // directory.
    const int depth = static_cast<int>(entries_.size());
    for (const std::string& name : subdirectories) {
        entries_.push_back({paths::childPath(path, name, style_), name, depth, false});
    }
    return true;
}

bool PathDialogModel::openEntry(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        return false;
    }
    // A copy: opening replaces the entries.
    const std::string path = entries_[index].path;
    return openDirectory(path);
}

bool PathDialogModel::changeDrive(int index) {
    if (index < 0 || index >= static_cast<int>(drives_.size())) {
        return false;
    }
    const std::string& drive = drives_[index];
    const auto last = lastOpenOnDrive_.find(drive);
    // A drive not opened yet starts at its root. The target is a copy because openDirectory writes
    // to the map it came from.
    const std::string target = last == lastOpenOnDrive_.end() ? drive : last->second;
    return openDirectory(target);
}

}  // namespace orlavin::ui
