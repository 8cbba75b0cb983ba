#pragma once
// The modern pages: the control screen of pages/modern_control_screen.h and each
// Category's card pages (pages/modern_page.h), which show each image's details,
// read with the list. No tile pages: a Category writes in its own folder only.

#include <memory>

#include "pages/page_style.h"

namespace orlavin::pages {

std::unique_ptr<PageStyle> makeModernPages();

}  // namespace orlavin::pages
