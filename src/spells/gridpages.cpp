/*
 * Computes how a printed grid is split into pages: first the bands of columns, then the row ranges
 * for each band, so the pages run down before across.
 */
#include "spells/gridpages.h"

#include <algorithm>

namespace rokkel {

std::vector<GridPage> layoutGridPages(const std::vector<int>& columnWidths, int dataRows, int rowHeight,
                                      int pageWidth, int pageHeight) {
    // Bands of columns across the page.
    std::vector<std::pair<int, int>> columnBands;
    const int columns = static_cast<int>(columnWidths.size());
    for (int first = 0; first < columns;) {
        int end = first;
        long long used = 0;
        // A band's first column is always taken, even when it is too wide, so the loop always
        // advances. For example, widths 300, 300, 500 on a page 700 wide give the bands [0,2) and
        // [2,3).
        while (end < columns &&
               (end == first || used + columnWidths[static_cast<std::size_t>(end)] <= pageWidth))
            used += columnWidths[static_cast<std::size_t>(end++)];
        columnBands.emplace_back(first, end);
        first = end;
    }
    if (columnBands.empty()) columnBands.emplace_back(0, 0);

    // The caption row takes one row's height on every page.
    const int rowsPerPage = rowHeight > 0 ? std::max(1, pageHeight / rowHeight - 1) : std::max(dataRows, 1);
    std::vector<GridPage> pages;
    for (const auto& [firstColumn, endColumn] : columnBands) {
        int firstRow = 1;
        // The do-while gives each band at least one page, even when there are no data rows.
        do {
            const int endRow = std::min(firstRow + rowsPerPage, dataRows + 1);
            pages.push_back({firstColumn, endColumn, firstRow, endRow});
            firstRow = endRow;
        } while (firstRow <= dataRows);
    }
    return pages;
}

}  // namespace rokkel
