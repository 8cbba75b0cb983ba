#pragma once
// What one Category's pages say: every literal of its writers, as data for the
// one writer design in category_writer.cpp. Lines are templates (page_template.h);
// an attribute's double quotes stand in the literal itself.

#include <array>
#include <string>
#include <string_view>

#include "generation/writer_choice.h"
#include "settings/category.h"

namespace orlavin::pages {

enum class FailurePolicy {
    StopAtFirstFailure,  // the writer ends at the first step that fails
    PassOver,            // a failing step is passed over and the writer goes on
};

enum class RowShape { FiveCells, OneCell };

// The cells of a table row, column by column; a one-cell row uses column 1.
struct Cells {
    std::array<std::string_view, 5> styleA;
    std::array<std::string_view, 5> styleB;
};

// Everything a table page or a table series says differently from the other.
struct TableVariant {
    std::string_view title;  // line 2
    Cells cells;
    Cells tilingCells;  // with tiling on; only the background Categories tile
    FailurePolicy policy;
};

struct ListVariant {
    std::string_view title;  // line 2
    std::string_view heading;
    FailurePolicy policy;
};

// Where a Category's tile pages go: temp1, temp2, or nowhere (no tiling).
enum class TileFolder { None, Temp1, Temp2 };

struct CategoryLiterals {
    settings::Category category;

    // Page files: a single page's name, or a series' stem before its number.
    std::string_view listPage;
    std::string_view listSeriesStem;
    std::string_view tablePage;
    std::string_view tableSeriesStem;

    // ListLayout; the background Categories have none.
    ListVariant listPageVariant;
    ListVariant listSeriesVariant;  // heading when PageCount is 1
    std::string_view listSeriesHeadingNumbered;
    std::string_view imageLine;

    // TableLayout.
    RowShape rowShape;
    std::string_view tableCaption;
    std::string_view tableSeriesCaptionOne;
    std::string_view tableSeriesCaptionNumbered;
    TableVariant tablePageVariant;
    TableVariant tableSeriesVariant;

    TileFolder tileFolder;
};

const CategoryLiterals& backgroundLiterals();
const CategoryLiterals& extraBackgroundLiterals();
const CategoryLiterals& buttonLiterals();
const CategoryLiterals& barLiterals();
const CategoryLiterals& assortedLiterals();

// The literals of a Category.
const CategoryLiterals& literalsOf(settings::Category category);

// The file a writer writes as page n (from 1): the single page's name, or the
// series' stem and n. Classic and modern pages share them, so a bookmark holds.
std::string pageFileOf(const generation::WriterChoice& choice, int n);

}  // namespace orlavin::pages
