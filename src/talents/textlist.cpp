/*
 * Stores the editor's hidden lists as rows of text cells that grow on demand. cell reads any
 * address and falls back to a shared empty string; setCell creates the rows and cells it needs.
 * copyGridRow and findRow move rows from table grids and look up rows by exact text.
 */
#include "talents/textlist.h"

#include "table/tablegrid.h"

namespace rokkel {

namespace {
const std::string kEmpty;
}

const std::string& TextList::cell(int cell, int row) const {
    // A missing row, a negative cell or a cell past the row's end all give the same static empty
    // string, so the returned reference stays valid.
    if (!hasRow(row) || cell < 0) return kEmpty;
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(cell) < cells.size() ? cells[static_cast<std::size_t>(cell)] : kEmpty;
}

void TextList::setCell(int cell, int row, std::string text) {
    if (cell < 0 || row < 0) return;
    // Rows between the old end and row are created empty.
    if (row >= rowCount()) rows_.resize(static_cast<std::size_t>(row) + 1);
    auto& cells = rows_[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(cell) >= cells.size()) cells.resize(static_cast<std::size_t>(cell) + 1);
    cells[static_cast<std::size_t>(cell)] = std::move(text);
}

int TextList::appendRow() {
    rows_.emplace_back();
    return rowCount() - 1;
}

void TextList::copyGridRow(const TableGrid& grid, int gridRow, int row) {
    // Column 0 is never copied, so cell 0 stays unwritten.
    for (int c = 1; c < grid.columnCount(); ++c) setCell(c, row, grid.text(c, gridRow));
}

int TextList::findRow(int cell, std::string_view text) const {
    for (int r = 0; r < rowCount(); ++r)
        if (this->cell(cell, r) == text) return r;
    return -1;
}

}  // namespace rokkel
