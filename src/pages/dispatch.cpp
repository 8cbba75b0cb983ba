/*
 * Turns a Category's settings into a code from 1 to 16, and a code into the literals, layout and
 * paging that writeCategoryPages is given. The two halves meet only in the numbering: dispatchCode
 * computes a position by adding offsets, and writeForDispatchCode reads the row at that position.
 * Reordering the rows or changing an offset therefore means changing both.
 */
#include "pages/dispatch.h"

#include <array>

namespace orlavin::pages {

namespace {

// Holds a function, not the literals themselves, so a row's literals are fetched only when its
// code is run.
struct Writer {
    const CategoryLiterals& (*literals)();
    Layout layout;
    bool series;
};

// Codes 1 to 16 in order.
const std::array<Writer, 16> kWriters = {{
    {backgroundLiterals, Layout::Table, false},       // BackgroundPageWriter
    {backgroundLiterals, Layout::Table, true},        // BackgroundSeriesWriter
    {buttonLiterals, Layout::List, false},            // ButtonListPageWriter
    {buttonLiterals, Layout::List, true},             // ButtonListSeriesWriter
    {buttonLiterals, Layout::Table, false},           // ButtonTablePageWriter
    {buttonLiterals, Layout::Table, true},            // ButtonTableSeriesWriter
    {barLiterals, Layout::List, false},               // BarListPageWriter
    {barLiterals, Layout::List, true},                // BarListSeriesWriter
    {barLiterals, Layout::Table, false},              // BarTablePageWriter
    {barLiterals, Layout::Table, true},               // BarTableSeriesWriter
    {extraBackgroundLiterals, Layout::Table, false},  // ExtraBackgroundPageWriter
    {extraBackgroundLiterals, Layout::Table, true},   // ExtraBackgroundSeriesWriter
    {assortedLiterals, Layout::List, false},          // AssortedListPageWriter
    {assortedLiterals, Layout::List, true},           // AssortedListSeriesWriter
    {assortedLiterals, Layout::Table, false},         // AssortedTablePageWriter
    {assortedLiterals, Layout::Table, true},          // AssortedTableSeriesWriter
}};

// The first (unpaged) code of each Category; the table layout adds 2, paging 1.
constexpr std::array<int, 5> kFirstCode = {1, 3, 7, 11, 13};

}  // namespace

// Category must be 1 to 5, as it indexes kFirstCode unchecked. Category 3 with its digit in both
// breakAreas and styleOverride and a page size of 20 gives 7 + 2 + 1 = 10, the paged bar table. A
// page size of 0 turns paging off whatever breakAreas holds.
int dispatchCode(const generation::GenerationContext& context, int category) {
    const char digit = static_cast<char>('0' + category);
    const bool paged = context.pageSize != 0 && context.breakAreas.find(digit) != std::string::npos;
    // Categories 1 and 4 have table rows only, so their digit in styleOverride is ignored: adding
    // 2 would take Category 1 from code 1 to 3, a button writer.
    const bool hasTwoLayouts = category == 2 || category == 3 || category == 5;
    const bool table = hasTwoLayouts && context.styleOverride.find(digit) != std::string::npos;
    return kFirstCode[category - 1] + (table ? 2 : 0) + (paged ? 1 : 0);
}

void writeForDispatchCode(int code, WriterEnvironment& env) {
    if (code < 1 || code > static_cast<int>(kWriters.size())) {
        return;
    }
    const Writer& writer = kWriters[code - 1];
    writeCategoryPages(writer.literals(), writer.layout, writer.series, env);
}

}  // namespace orlavin::pages
