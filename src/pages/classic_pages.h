#pragma once
// The classic pages: the control screen of pages/control_screen.h, and each
// Category's pages and tile pages from its literals (pages/category_writer.h).
// No image is read beyond what the filter reads.

#include <memory>

#include "pages/page_style.h"

namespace orlavin::pages {

std::unique_ptr<PageStyle> makeClassicPages();

}  // namespace orlavin::pages
