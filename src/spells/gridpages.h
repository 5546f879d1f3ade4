#pragma once

#include <vector>

namespace rokkel {

// One printed page of a grid: the columns [firstColumn, endColumn) of the data rows [firstRow, endRow)
// (grid rows, from 1), under the caption row, which heads every page.
struct GridPage {
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 1;
    int endRow = 1;
    friend bool operator==(const GridPage&, const GridPage&) = default;
};

// Splits a grid into pages: as many whole columns as fit across a page, as many rows as fit under the
// captions, and the pages ordered down then across (every row of the first columns before the next
// columns). A column wider than the page gets a page to itself and is cut at its edge; a page too low for
// any data row still takes one. A grid without columns or rows still gives one page.
std::vector<GridPage> layoutGridPages(const std::vector<int>& columnWidths, int dataRows, int rowHeight,
                                      int pageWidth, int pageHeight);

}  // namespace rokkel
