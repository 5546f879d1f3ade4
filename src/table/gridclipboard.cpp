/*
 * Turns a rectangle of grid cells into tab-separated text and back, and writes such text into the
 * grid. copyCellBlock joins cells with tabs and ends every row with CR LF, and appendCell quotes a
 * cell where needed. parseCellBlock undoes that quoting and splitting and returns a CellBlock.
 * pasteCellBlock checks both the width and the height of the block before it writes any cell, so a
 * block that does not fit leaves the grid as it was.
 */
#include "table/gridclipboard.h"

#include <algorithm>

#include "util/error.h"

namespace rokkel {

namespace {

void appendCell(std::string& out, std::string_view text) {
    // For example, say "hi" is written bare, but "a" becomes """a""", since a cell that opens with
    // a quote would otherwise be read back as a quoted cell.
    const bool quoted = text.find_first_of("\t\r\n") != std::string_view::npos || text.starts_with('"');
    if (!quoted) {
        out += text;
        return;
    }
    out += '"';
    for (char ch : text) {
        // Each inner quote is doubled, which parseCellBlock reads back as one quote.
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

std::string count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string copyCellBlock(const TableGrid& grid, int firstColumn, int firstRow, int lastColumn, int lastRow) {
    std::string out;
    std::string cell;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            // Tabs go only between cells, so a row never ends in a tab.
            if (c > firstColumn) out += '\t';
            cell.clear();
            grid.appendText(cell, c, r);
            appendCell(out, cell);
        }
        // Every row ends with CR LF, the last one too; the parser adds no row for that last break.
        out += "\r\n";
    }
    return out;
}

CellBlock parseCellBlock(std::string_view text) {
    CellBlock rows;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    bool lineOpen = false;  // something of the current line has been read
    while (i < text.size()) {
        const char ch = text[i];
        // Only a quote that opens a cell starts quoting; a quote further into a cell is an
        // ordinary character. For example, "a""b" gives the cell a"b.
        if (ch == '"' && cell.empty()) {
            // A quoted cell: up to the quote that is not doubled; what follows it up to the next tab or
            // line break is kept as it stands.
            std::size_t j = i + 1;
            std::string quoted;
            bool closed = false;
            while (j < text.size()) {
                if (text[j] == '"') {
                    if (j + 1 < text.size() && text[j + 1] == '"') {
                        quoted += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                quoted += text[j++];
            }
            if (!closed) {
                // No closing quote: the quote was just a character.
                cell += ch;
                // Only the opening quote is taken here; the characters after it are read again as
                // plain text.
                ++i;
                lineOpen = true;
                continue;
            }
            cell = std::move(quoted);
            i = j;
            lineOpen = true;
            continue;
        }
        if (ch == '\t') {
            row.push_back(std::move(cell));
            cell.clear();
            lineOpen = true;
            ++i;
            continue;
        }
        if (ch == '\r' || ch == '\n') {
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            lineOpen = false;
            // A CR followed by LF ends one line, not two.
            i += ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        cell += ch;
        lineOpen = true;
        ++i;
    }
    // Text without a final break still gives its last row: for example, a<TAB>b gives the row {a,
    // b}.
    if (lineOpen) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

int pasteCellBlock(TableGrid& grid, int column, int gridRow, const CellBlock& block) {
    // Row 0 holds the captions, so nothing can be pasted there; an empty block gives 0.
    if (block.empty() || gridRow < 1 || column < 0) return 0;
    int width = 0;
    // Rows may differ in length, so the block is as wide as its longest row.
    for (const auto& row : block) width = std::max(width, static_cast<int>(row.size()));
    const int height = static_cast<int>(block.size());
    // For example, with 10 columns and column 7, there are 10 - 7 = 3 columns left.
    const int fieldsFrom = grid.columnCount() - column;
    if (width > fieldsFrom)
        throw Error("The copied cells do not fit: they are " + count(width, "column", "columns") +
                    " wide, but from the current cell the table has only " +
                    count(fieldsFrom, "column", "columns") + ". Nothing was pasted.");
    // For example, with dataRowCount 5 and gridRow 4, there are 5 - 4 + 1 = 2 rows left.
    const int rowsFrom = grid.dataRowCount() - gridRow + 1;
    if (height > rowsFrom)
        throw Error("The copied cells do not fit: they are " + count(height, "row", "rows") +
                    " high, but from the current cell the table has only " + count(rowsFrom, "row", "rows") +
                    ". Insert rows first, then paste. Nothing was pasted.");
    int changed = 0;
    for (int r = 0; r < height; ++r) {
        const auto& cells = block[static_cast<std::size_t>(r)];
        // A short row writes only its own cells, and the cells to its right keep their text.
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            const std::string& text = cells[static_cast<std::size_t>(c)];
            // Cells that already hold the text are skipped, so they are not counted and keep their
            // loaded state.
            if (grid.text(column + c, gridRow + r) == text) continue;
            grid.setText(column + c, gridRow + r, text);
            ++changed;
        }
    }
    return changed;
}

}  // namespace rokkel
