#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "table/tablegrid.h"

// Grids given and compared as rows of texts, for the formats that carry marked cells out and back in.
namespace rokkel::test {

using Row = std::vector<std::string>;  // column 0 (the row number) first, then fields 0, 1, ...
using Table = std::vector<Row>;

// A grid whose record rows hold rows (each as wide as the first); the caption row stays empty.
inline TableGrid makeGrid(const Table& rows) {
    const int columns = static_cast<int>(rows.front().size());
    TableGrid grid(columns, static_cast<int>(rows.size()) + 1);
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < columns; ++c) grid.setText(c, r, rows[static_cast<std::size_t>(r - 1)][c]);
    return grid;
}

// The texts of the record rows.
inline Table tableOf(const TableGrid& grid) {
    Table rows;
    for (int r = 1; r < grid.rowCount(); ++r) {
        Row row;
        for (int c = 0; c < grid.columnCount(); ++c) row.push_back(grid.text(c, r));
        rows.push_back(row);
    }
    return rows;
}

// An export of marked cells: which cells are marked, and the text the export writes for them.
struct ExportCase {
    const char* name;
    std::vector<std::vector<int>> marked;  // marked columns per row
    const char* expected;
};

inline void PrintTo(const ExportCase& c, std::ostream* os) {
    *os << c.name;
}

// Marks the case's cells in grid.
inline void markCells(TableGrid& grid, const ExportCase& c) {
    for (std::size_t r = 0; r < c.marked.size(); ++r)
        for (int column : c.marked[r]) grid.setMarked(column, static_cast<int>(r) + 1, true);
}

}  // namespace rokkel::test
