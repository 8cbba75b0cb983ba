#include "pages/category_literals.h"

namespace orlavin::pages {

const CategoryLiterals& literalsOf(settings::Category category) {
    switch (category) {
        case settings::Category::Backgrounds:
            return backgroundLiterals();
        case settings::Category::Buttons:
            return buttonLiterals();
        case settings::Category::Bars:
            return barLiterals();
        case settings::Category::ExtraBackgrounds:
            return extraBackgroundLiterals();
        case settings::Category::AssortedImages:
            break;
    }
    return assortedLiterals();
}

}  // namespace orlavin::pages
