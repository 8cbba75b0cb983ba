/*
 * Picks a Category's page writer from the run's settings and derives the writer's number from that
 * choice alone.
 */
#include "generation/writer_choice.h"

#include <array>

#include "generation/generation_context.h"

namespace orlavin::generation {

using settings::Category;

bool isTable(const GenerationContext& context, Category category) {
    return !settings::hasTwoLayouts(category) || context.styleOverride[category];
}

WriterChoice chooseWriter(const GenerationContext& context, Category category) {
    const bool paged = context.pageSize != 0 && context.breakAreas[category];
    return {category, isTable(context, category) ? Layout::Table : Layout::List, paged};
}

int dispatchCode(const WriterChoice& choice) {
    // The first (unpaged) code of each Category; the table layout of a
    // two-layout Category adds 2, paging 1.
    constexpr std::array<int, settings::kCategoryCount> kFirstCode = {1, 3, 7, 11, 13};
    // A Category with one layout is Table as well but has no second pair of codes, hence both
    // tests. For a two-layout Category starting at 7, paged tables give 7 + 2 + 1 = 10.
    const bool secondLayout =
        settings::hasTwoLayouts(choice.category) && choice.layout == Layout::Table;
    return kFirstCode[settings::indexOf(choice.category)] + (secondLayout ? 2 : 0) +
           (choice.series ? 1 : 0);
}

}  // namespace orlavin::generation
