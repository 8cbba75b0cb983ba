#pragma once
// The index page, orlavin.htm, written here whole: its head, the block that
// links each Category's pages, and the footer with the date and time.

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "generation/generation_context.h"
#include "generation/history_file.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "settings/category.h"

namespace orlavin::pages {

// An empty path means no control folder was chosen: then there is no page,
// and writing to it does nothing.

// Creates the page (a file of its name is replaced only when it is the
// program's own), lists it and writes its five head lines; `created` tells
// whether the file is there and listed, written whole or not.
std::error_code writeControlScreenHead(platform::FileSystem& files,
                                       generation::HistoryFile& history, const std::string& path,
                                       bool& created);
// Appends, in one go, the block that links a Category's pages, given by file
// name in their order: the link to the one page, or the table of a series.
// Only into the control screen this run created, while it is still the file
// the run wrote (without one, nothing is done); fails with ChangedSinceWritten
// when its folder was replaced meanwhile.
std::error_code appendCategoryLinks(platform::FileSystem& files, generation::HistoryFile& history,
                                    const generation::GenerationContext& context,
                                    settings::Category category,
                                    const std::vector<std::string>& pageFiles);
// Appends the three footer lines; the clock is read once.
std::error_code writeControlScreenFooter(platform::FileSystem& files,
                                         generation::HistoryFile& history,
                                         const generation::GenerationContext& context,
                                         platform::Clock& clock);

// What both page styles share: creating the page with its head lines, and
// appending lines in one go to the page this run created (nothing at all when
// it created none, ChangedSinceWritten when its folder was replaced meanwhile).
std::error_code createControlScreen(platform::FileSystem& files, generation::HistoryFile& history,
                                    const std::string& path, bool& created,
                                    const std::vector<std::string>& head);
std::error_code appendToControlScreen(platform::FileSystem& files, generation::HistoryFile& history,
                                      const generation::GenerationContext& context,
                                      const std::vector<std::string>& lines);

// "Last updated mm-dd-yyyy at hh:mm:ss" pieces.
std::string dateText(const platform::LocalTime& time);
std::string timeText(const platform::LocalTime& time);

}  // namespace orlavin::pages
