#pragma once
// The reasons a run passes over a step that come from Orlavin itself rather
// than from the system, as error codes so they travel the same way.

#include <system_error>

namespace orlavin::generation {

enum class RunError {
    NotMadeByOrlavin = 1,   // a file of a page's name that the program did not write
    NulInFolderName,        // the system would cut the path at the NUL
    LineBreakInFolderName,  // the history holds one path a line
    NotAbsolute,            // a history line the program never writes
    NotAPage,               // a history line naming no .htm file: the program writes no other
    NotAPlainFile,          // a listed path that is a link or a folder now
    HistoryNotWritable,     // pages that could not be listed would outlive every clean-up
    ChangedSinceWritten,    // a listed file that is no longer the one the run recorded
    TornLine,               // the history's last line, cut short when it was written
    HistoryNotAPlainFile,   // a FIFO, a device or a link where the history should be
    NotListed,              // a file the history could not take, removed again
    RunStopped,             // asked to stop: no more files are created
    CleanUpStopped,         // asked to stop during a clean-up, which went on to its end
    HistoryHeld,            // another run holds the history
    NoStateFolder,          // no folder to keep the history in
    HistoryNotReplaceable,  // no plain file where the history should be, and it cannot go
    NoStartFolder,          // the start folder has no path: pages could not be named whole
    IdentityFileDamaged,    // orlavin.ids no plain file, or a line in it no record
    SettingsInUse,          // a save while a run holds the history, and will save its own
    NotAFolder,             // a listed folder of small versions that is a file or a link now
    SmallFolderInTheWay,    // a .orlavin of the user's where small versions would go
};

const std::error_category& runErrorCategory();

inline std::error_code make_error_code(RunError error) {
    return {static_cast<int>(error), runErrorCategory()};
}

// An error that says nothing is at the path: a file already gone.
inline bool isMissing(std::error_code ec) {
    return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

}  // namespace orlavin::generation

template <>
struct std::is_error_code_enum<orlavin::generation::RunError> : std::true_type {};
