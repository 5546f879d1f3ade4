#pragma once

#include <string>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel::test {

// A grid of texts as written: the first line holds the captions, column 0 the row numbers.
inline TableGrid textGrid(const std::vector<std::vector<std::string>>& lines) {
    const int columns = lines.empty() ? 1 : static_cast<int>(lines.front().size());
    TableGrid grid(columns, static_cast<int>(lines.size()));
    for (std::size_t r = 0; r < lines.size(); ++r)
        for (std::size_t c = 0; c < lines[r].size(); ++c)
            grid.setText(static_cast<int>(c), static_cast<int>(r), lines[r][c]);
    return grid;
}

// The texts of a grid, line by line.
inline std::vector<std::vector<std::string>> textsOf(const TableGrid& grid) {
    std::vector<std::vector<std::string>> lines(static_cast<std::size_t>(grid.rowCount()));
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            lines[static_cast<std::size_t>(r)].push_back(grid.text(c, r));
    return lines;
}

}  // namespace rokkel::test
