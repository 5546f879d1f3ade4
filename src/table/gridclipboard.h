#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel {

// Blocks of cells as spreadsheets copy and paste them: one line per row ending in CR LF, the cells of a
// row separated by tabs. A cell that holds a tab, a line break or starts with a double quote is written
// in double quotes, its quotes doubled. The bytes of the cells are kept as they are.
using CellBlock = std::vector<std::vector<std::string>>;

// The cells of columns firstColumn..lastColumn and rows firstRow..lastRow (grid numbering; row 0 is the
// captions) as such text.
std::string copyCellBlock(const TableGrid& grid, int firstColumn, int firstRow, int lastColumn, int lastRow);

// Reads such text: lines may end in CR LF, LF or CR; a last line break adds no row; rows may differ in
// length. Empty text gives no rows.
CellBlock parseCellBlock(std::string_view text);

// Puts the block into the grid with its first cell at (column, gridRow >= 1); cells whose text is the same
// already are left untouched, so they keep what was loaded. A block that does not fit in the table
// (past its last field or its last row) changes nothing and throws an Error saying why. Returns the
// number of cells changed.
int pasteCellBlock(TableGrid& grid, int column, int gridRow, const CellBlock& block);

}  // namespace rokkel
