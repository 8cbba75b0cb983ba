#pragma once
// Which of the sixteen page writers a Category gets: its layout and whether it
// is paged. The DispatchCode that numbers the writers 1 to 16 is derived from it.

#include "settings/category.h"

namespace orlavin::generation {

struct GenerationContext;

enum class Layout { List, Table };

struct WriterChoice {
    settings::Category category = settings::Category::Backgrounds;
    Layout layout = Layout::Table;
    bool series = false;  // paged: one page per page list
    bool operator==(const WriterChoice&) const = default;
};

// Whether a Category is written as tables: the two background ones always,
// a two-layout Category when its digit is in StyleOverride.
bool isTable(const GenerationContext& context, settings::Category category);

// A Category is paged when its digit is in BreakAreas and PageSize is not 0; a
// two-layout Category uses tables when its digit is in StyleOverride.
WriterChoice chooseWriter(const GenerationContext& context, settings::Category category);

// 1 BackgroundPageWriter ... 16 AssortedTableSeriesWriter; even codes are the paged ones.
int dispatchCode(const WriterChoice& choice);

}  // namespace orlavin::generation
