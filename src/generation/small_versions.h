#pragma once
// Small versions of a Category's large images, for modern pages: each kept
// from the last run while its image is unchanged, else made by the image
// library, created and listed as a page is (createListedFile), in the
// Category's hidden folder .orlavin (generation/small_version_names.h). An
// image the library cannot decode keeps its card as it is and is reported
// once a folder; a .orlavin of the user's is left as it is and reported.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "generation/history_file.h"
#include "generation/image_filter.h"
#include "generation/run_listener.h"
#include "paths/paths.h"
#include "platform/file_system.h"
#include "platform/image_shrinker.h"

namespace orlavin::generation {

// Which images are large: one whose small version saves most of its bytes.
// A card is about 160 pixels wide (320 on a screen of twice the density), so
// a small version of 320 pixels a side is sharp there; an image over twice
// that and over 64 KiB shrinks to a tenth of its bytes or less.
inline constexpr int kSmallVersionSide = 320;
inline constexpr int kLargeSide = 2 * kSmallVersionSide;
inline constexpr std::uint64_t kLargeBytes = 64 * 1024;
// More pixels than this (16384 x 16384) are refused before decoding: a PNG of
// a few KiB may claim 100,000 x 100,000.
inline constexpr std::uint64_t kMostPixels = std::uint64_t{16384} * 16384;

// What the library would open for an image of this type; false when it has none.
bool pixelFormatOf(images::ImageType type, platform::PixelFormat& format);

// Whether an image of these details gets a small version, if the library can
// make one: a still image with pixels, over kLargeBytes, whose longer side is
// over kLargeSide (or not told by the start of its file).
bool isLargeImage(const ImageDetails& details);

// The small versions of one list, by the index of their image in it, in order.
class SmallVersionList {
  public:
    void clear() { entries_.clear(); }
    void add(size_t index, std::string name) { entries_.emplace_back(index, std::move(name)); }
    // The small version's name in the folder .orlavin; null when the image has none.
    const std::string* find(size_t index) const;
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<std::pair<size_t, std::string>> entries_;
};

struct SmallVersionTools {
    platform::FileSystem& files;
    HistoryFile& history;
    platform::ImageShrinker& shrinker;
    RunListener& listener;
    paths::PathStyle style;
};

// The small versions of the large images of `list` (a folder's image list,
// padding lines among it), each image's details at its index.
SmallVersionList makeSmallVersions(const SmallVersionTools& tools, const std::string& folder,
                                   const std::vector<std::string>& list,
                                   const std::vector<ImageDetails>& details);

}  // namespace orlavin::generation
