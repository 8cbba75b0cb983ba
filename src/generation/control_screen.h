#pragma once
// The index page that links every Category's pages: its head, the writers'
// link blocks in between, and the footer with the date and time.

#include <string>
#include <system_error>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace orlavin::generation {

// An empty path means no control folder was chosen: then there is no page,
// and writing to it does nothing.

// Creates (replacing) the page and writes its five head lines; `created` tells
// whether the file is there, written whole or not.
std::error_code writeControlScreenHead(platform::FileSystem& files, const std::string& path,
                                       bool& created);
inline std::error_code writeControlScreenHead(platform::FileSystem& files,
                                              const std::string& path) {
    bool created = false;
    return writeControlScreenHead(files, path, created);
}
// Appends lines in one go and closes the page again.
std::error_code appendToControlScreen(platform::FileSystem& files, const std::string& path,
                                      const std::vector<std::string>& lines);
// Appends the three footer lines; the clock is read once.
std::error_code writeControlScreenFooter(platform::FileSystem& files, const std::string& path,
                                         platform::Clock& clock);

// "Last updated mm-dd-yyyy at hh:mm:ss" pieces.
std::string dateText(const platform::LocalTime& time);
std::string timeText(const platform::LocalTime& time);

}  // namespace orlavin::generation
