#pragma once
// The name of each background's tile page within one folder of tile pages: the
// first image of a base name gets base name + ".htm", a later one its whole
// name, so every tile page shows its own image.

#include <string>
#include <string_view>
#include <vector>

#include "paths/paths.h"

namespace orlavin::pages {

class TileNames {
  public:
    // Where case is folded, SKY.GIF and sky.jpg share a base.
    explicit TileNames(paths::PathStyle style) : foldCase_(paths::factsOf(style).foldsCase) {}

    // The entries must outlive this object: their base names are kept as views.
    std::string pageNameOf(std::string_view entry);

  private:
    bool insert(std::string_view base);
    size_t hashOf(std::string_view base) const;
    bool same(std::string_view a, std::string_view b) const;

    // Open addressing over views: one tile page a background, so no node or
    // copy of a name for each.
    bool foldCase_;
    std::vector<std::string_view> slots_;
    size_t used_ = 0;
};

}  // namespace orlavin::pages
