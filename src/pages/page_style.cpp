/*
 * Turns the style setting into a new page-writing object, with the classic pages for any value
 * other than Modern.
 */
#include "pages/page_style.h"

#include "pages/classic_pages.h"
#include "pages/modern_pages.h"

namespace orlavin::pages {

std::unique_ptr<PageStyle> makePageStyle(settings::PageStyle style) {
    switch (style) {
        case settings::PageStyle::Classic:
            break;
        case settings::PageStyle::Modern:
            return makeModernPages();
    }
    return makeClassicPages();
}

}  // namespace orlavin::pages
