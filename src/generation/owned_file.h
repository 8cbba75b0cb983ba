#pragma once
// Creating a file of the run's: a page, a tile page or the control screen.
// Nothing is written through a symbolic link, and a file that is there already
// is replaced only when it is the program's own; a user's file of that name
// stays as it is and the creation fails with NotMadeByOrlavin.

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
