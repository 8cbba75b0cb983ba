#pragma once
// Modern pages: a Category's page or numbered series under the classic pages'
// file names, each image a card with its details, backgrounds tiled within the
// page (no tile pages), and the Category's block on the modern control screen.
// Each page is one file with its styles and script inline, complete without script.

#include <cstddef>
#include <vector>

#include "generation/small_versions.h"
#include "generation/writer_choice.h"
#include "pages/category_writer.h"

namespace orlavin::pages {

// `details`: each image's, in the list's order; `small`: the small versions a card shows.
void writeModernCategoryPages(const generation::WriterChoice& choice, WriterEnvironment& env,
                              const std::vector<generation::ImageDetails>& details,
                              const generation::SmallVersionList& small);

// Whether each page of a series of `names` over `pages` carries the names of its
// other pages for its filter: only while names times pages stays within a bound.
bool carriesSeriesNames(size_t names, int pages);

// The pages of a series of `pages` that page `current` links, in order: every
// page of a short series; of a long one the first, the last, those near the
// current one and every so many between, so no page grows with the series.
std::vector<int> linkedPages(int current, int pages);

}  // namespace orlavin::pages
