#pragma once
// Creating a file of the run's: a page, a tile page or the control screen.
// Nothing is written through a symbolic link, and a file that is there already
// is replaced only when it is the program's own; a user's file of that name
// stays as it is and the creation fails with NotMadeByOrlavin. A link, even
// one that points nowhere, is never the program's own (it writes plain files
// only): the history's reset leaves a listed one, so it is never replaced.
// Each platform's createNewText fails with file_exists on any entry, a link
// included, so this is the one place that decides, on every system.

#include <memory>
#include <string>
#include <system_error>

#include "generation/history_file.h"
#include "platform/file_system.h"

namespace orlavin::generation {

std::unique_ptr<platform::TextWriter> createOwnedFile(platform::FileSystem& files,
                                                      const HistoryFile& history,
                                                      const std::string& path, std::error_code& ec);

}  // namespace orlavin::generation
