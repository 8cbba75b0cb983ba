#pragma once
// A Category's folder as its page writer reads it: the image list (padded for
// tables) and, when paged, its pages; for modern pages each image's details too. The lists live in
// memory, so no list file can ever meet a file of the user's.

#include <span>
#include <string>
#include <vector>

#include "generation/generation_context.h"
#include "generation/image_filter.h"
#include "generation/run_listener.h"
#include "platform/file_system.h"

namespace orlavin::generation {

// A list line shorter than this is a padding line, not an image.
inline constexpr size_t kShortestName = 4;

// Whether the listed folder's list is padded to a multiple of five lines.
bool padsList(const GenerationContext& context);

// The image names of context.listedDirectory, as the filter takes them, in
// listing order, followed by padding lines (one blank each) when the list is padded.
// With `details`, each image's details in the list's order (none for the padding).
std::vector<std::string> makeImageList(platform::FileSystem& files,
                                       const GenerationContext& context, ImageFilter& filter,
                                       RunListener& listener,
                                       std::vector<ImageDetails>* details = nullptr);

// The images of a list, its padding lines left out.
size_t imageCountOf(const std::vector<std::string>& list);

// The number of pages of pageSize lines a list makes; an empty list makes one.
int pageCountOf(size_t lines, int pageSize);
// Page n, counted from 1.
std::span<const std::string> pageOf(const std::vector<std::string>& list, int n, int pageSize);

}  // namespace orlavin::generation
