#pragma once
// A tile page: one image as the background of a whole page, so the browser
// shows how it tiles.

#include <string>
#include <system_error>

#include "platform/file_system.h"

namespace orlavin::pages {

// Writes the page at `path`; `background` is the image's URL.
std::error_code writeTilePage(platform::FileSystem& files, const std::string& path,
                              std::string_view background);

}  // namespace orlavin::pages
