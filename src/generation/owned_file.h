#pragma once
// Creating a file of the run's: a page, a tile page or the control screen.
// Nothing is written through a symbolic link, and a file that is there already
// is replaced only when it is the program's own; a user's file of that name
// stays as it is and the creation fails with NotMadeByOrlavin. A link, even
// one that points nowhere, is never the program's own (it writes plain files
// only): the history's reset leaves a listed one, so it is never replaced.
// Each platform's createNewText fails with file_exists on any entry, a link
// included, so this is the one place that decides, on every system.
// Once the history cannot take a line, or the run was asked to stop, nothing
// more is created (RunStopped, NotListed).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "generation/history_file.h"
#include "platform/file_system.h"

namespace orlavin::generation {

// With `content`, the whole of a small file: it is written at once
// (createNewTextWith), and a file there that holds exactly those bytes is
// taken as the run's own: one left unlisted by a run killed outright.
std::unique_ptr<platform::TextWriter> createOwnedFile(platform::FileSystem& files,
                                                      HistoryFile& history, const std::string& path,
                                                      std::error_code& ec,
                                                      std::optional<std::string_view> content = {});

// Creates the file and lists it at once, before anything is written to it, so
// that a run stopped at any moment leaves no file the history does not name.
// Null when either failed (a file the history could not take is removed again).
// `content`, when not empty, as for createOwnedFile.
std::unique_ptr<platform::TextWriter> createListedFile(platform::FileSystem& files,
                                                       HistoryFile& history,
                                                       const std::string& path, std::error_code& ec,
                                                       std::string_view content = {});
// Closes a file made by createListedFile and records what it is now: the close's error.
std::error_code finishListedFile(HistoryFile& history, platform::TextWriter& file);
// The same for one of many files in a folder (the tile pages): only the first
// of the folder is looked at; the others' records come from one listing of
// the folder after the Category.
std::error_code finishOneOfMany(HistoryFile& history, platform::TextWriter& file);

}  // namespace orlavin::generation
