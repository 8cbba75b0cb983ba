#pragma once
// The modern control screen, orlavin.htm as modern pages have it: each
// Category with its number of images, its first few images and links to its
// pages, and when it was made. Written as the classic one is: the head when
// the run begins, a block as each Category is done, the footer at the end.

#include <string>
#include <system_error>
#include <vector>

#include "generation/generation_context.h"
#include "generation/history_file.h"
#include "generation/image_filter.h"
#include "generation/small_versions.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "settings/category.h"

namespace orlavin::pages {

// How many of a Category's images its block shows.
inline constexpr size_t kFirstImagesShown = 4;

std::error_code writeModernControlScreenHead(platform::FileSystem& files,
                                             generation::HistoryFile& history,
                                             const std::string& path, bool& created);
// The block of a Category: its page files in order, its image list (padding
// lines are left out) with each image's details; a preview shows an image's small version.
std::error_code appendModernCategoryBlock(platform::FileSystem& files,
                                          generation::HistoryFile& history,
                                          const generation::GenerationContext& context,
                                          settings::Category category,
                                          const std::vector<std::string>& pageFiles,
                                          const std::vector<std::string>& imageList,
                                          const std::vector<generation::ImageDetails>& details,
                                          const generation::SmallVersionList& small);
// The clock is read once.
std::error_code writeModernControlScreenFooter(platform::FileSystem& files,
                                               generation::HistoryFile& history,
                                               const generation::GenerationContext& context,
                                               platform::Clock& clock);

}  // namespace orlavin::pages
