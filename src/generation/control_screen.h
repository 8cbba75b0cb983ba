#pragma once
// The index page that links every Category's pages: its head, the writers'
// link blocks in between, and the footer with the date and time.

#include <string>
#include <system_error>
#include <vector>

#include "generation/generation_context.h"
#include "generation/history_file.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace orlavin::generation {

// An empty path means no control folder was chosen: then there is no page,
// and writing to it does nothing.

// Creates the page (a file of its name is replaced only when it is the
// program's own) and writes its five head lines; `created` tells whether the
// file is there, written whole or not.
std::error_code writeControlScreenHead(platform::FileSystem& files, const HistoryFile& history,
                                       const std::string& path, bool& created);
// Appends lines in one go to the control screen this run created, and closes
// it again; without one, fails with ControlScreenNotWritten.
std::error_code appendToControlScreen(platform::FileSystem& files, const GenerationContext& context,
                                      const std::vector<std::string>& lines);
// Appends the three footer lines; the clock is read once.
std::error_code writeControlScreenFooter(platform::FileSystem& files,
                                         const GenerationContext& context, platform::Clock& clock);

// "Last updated mm-dd-yyyy at hh:mm:ss" pieces.
std::string dateText(const platform::LocalTime& time);
std::string timeText(const platform::LocalTime& time);

}  // namespace orlavin::generation
