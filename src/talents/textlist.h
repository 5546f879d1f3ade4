#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rokkel {

class TableGrid;

// A hidden list of the talent editor: text cells addressed by cell number and row number (rows from 0).
// Cells are numbered like the table grid's columns, cell f + 1 holding field f; a cell never written
// reads as the empty text.
class TextList {
public:
    const std::string& cell(int cell, int row) const;
    // Writes a cell, making the row (and the rows before it) exist.
    void setCell(int cell, int row, std::string text);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
    // One past the last cell written in row.
    int cellCount(int row) const {
        return hasRow(row) ? static_cast<int>(rows_[static_cast<std::size_t>(row)].size()) : 0;
    }
    // Adds an empty row at the end and returns its number.
    int appendRow();
    void clear() { rows_.clear(); }

    // Copies cells 1 to the last column of a table grid row into row.
    void copyGridRow(const TableGrid& grid, int gridRow, int row);
    // The first row whose cell equals text exactly, or -1.
    int findRow(int cell, std::string_view text) const;

private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace rokkel
