/*
 * Builds the list of images for one folder and cuts it into pages. Names are listed, filtered and
 * then padded where a table needs full rows of five; the counting and paging functions work on the
 * finished list alone.
 */
#include "generation/image_list.h"

#include <algorithm>

#include "generation/folder_listing.h"
#include "settings/text.h"

namespace orlavin::generation {

bool padsList(const GenerationContext& context) {
    // Decided by comparing folders, not by the Category being written: a list
    // in the Backgrounds folder is padded whatever its layout.
    for (settings::Category category : settings::kCategories) {
        if (isTable(context, category) &&
            context.listedDirectory == context.categories[category].directory) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> makeImageList(platform::FileSystem& files,
                                       const GenerationContext& context, ImageFilter& filter,
                                       RunListener& listener, std::vector<ImageDetails>* details) {
    std::vector<std::string> names = listFolder(files, context.listedDirectory, listener);
    filter.keepImages(context.listedDirectory, names, details);
    if (padsList(context)) {
        // Padding follows the filter, which would drop blank names. 7 names grow to 10; an empty
        // list stays empty, since 0 is already a multiple of five.
        while (names.size() % 5 != 0) {
            names.emplace_back(" ");
        }
    }
    return names;
}

size_t imageCountOf(const std::vector<std::string>& list) {
    // Padding comes only at the end, after every image.
    size_t count = list.size();
    // Stops at the first long enough line from the end: 7 images and 3 blanks give 7.
    while (count > 0 && list[count - 1].size() < kShortestName) {
        --count;
    }
    return count;
}

int pageCountOf(size_t lines, int pageSize) {
    if (lines == 0 || pageSize <= 0) {
        return 1;
    }
    const size_t size = static_cast<size_t>(pageSize);
    // Rounds up: 11 lines at 5 a page give (11 + 4) / 5 = 3.
    return static_cast<int>((lines + size - 1) / size);
}

// `n` must be at least 1. Page 3 of 11 lines at 5 a page starts at index 10 and holds one line; a
// page past the end is empty. The span points into `list`, which must outlive it unchanged.
std::span<const std::string> pageOf(const std::vector<std::string>& list, int n, int pageSize) {
    const std::span<const std::string> all(list);
    if (pageSize <= 0) {
        return all;
    }
    const size_t size = static_cast<size_t>(pageSize);
    const size_t first = std::min(all.size(), static_cast<size_t>(n - 1) * size);
    return all.subspan(first, std::min(size, all.size() - first));
}

}  // namespace orlavin::generation
