/*
 * Finds the constant literals of a category and derives page file names from them, so that the
 * writer and its links agree on each name.
 */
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
    // AssortedImages breaks out to here, and a value outside the enumeration also ends here, so
    // every path returns a reference.
    return assortedLiterals();
}

std::string pageFileOf(const generation::WriterChoice& choice, int n) {
    const CategoryLiterals& lit = literalsOf(choice.category);
    const bool list = choice.layout == generation::Layout::List;
    // A single page ignores n.
    if (!choice.series) {
        return std::string(list ? lit.listPage : lit.tablePage);
    }
    // The number is not padded: stem asst and n = 3 give asst3.htm.
    return std::string(list ? lit.listSeriesStem : lit.tableSeriesStem) + std::to_string(n) +
           ".htm";
}

}  // namespace orlavin::pages
