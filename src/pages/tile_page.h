#pragma once
// A tile page: one image as the background of a whole page, so the browser
// shows how it tiles.

#include <string>
#include <system_error>

#include "generation/history_file.h"
#include "platform/file_system.h"

namespace orlavin::pages {

// Writes the page at `path` (a file there is replaced only when it is the
// program's own), listed in the history as soon as it is created; `background`
// is the image's URL; `created` tells whether the file is there and listed,
// written whole or not.
std::error_code writeTilePage(platform::FileSystem& files, generation::HistoryFile& history,
                              const std::string& path, std::string_view background, bool& created);

}  // namespace orlavin::pages
