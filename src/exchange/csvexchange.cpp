#include "exchange/csvexchange.h"

#include <algorithm>

#include "exchange/commatext.h"
#include "table/tablegrid.h"
#include "util/files.h"

namespace rokkel {

namespace {

// Whether the loaded cells of a column show texts that never need quotes: numbers, whose characters are
// digits, signs, letters and the decimal separator.
bool plainNumbers(const LoadedRecords& loaded, int column) {
    switch (loaded.formats[static_cast<std::size_t>(column)]) {
        case CellFormat::Decimal:
        case CellFormat::Hex:
            return true;
        case CellFormat::Float: {
            const auto separator = static_cast<unsigned char>(loaded.decimalSeparator);
            return separator > 32 && separator != ',' && separator != '"';
        }
        default:
            return false;
    }
}

}  // namespace

void appendCsvRowLine(std::string& out, const TableGrid& grid, int row) {
    const LoadedRecords* loaded = row > 0 ? grid.loadedRecords() : nullptr;
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (c > 0) out += ',';
        // The cell's text goes straight into the line and is quoted there only when it must be.
        const std::size_t start = out.size();
        grid.appendText(out, c, row);
        if (loaded && c > 0 && plainNumbers(*loaded, c) && !grid.isEdited(c, row)) continue;
        quoteCommaItemFrom(out, start);
    }
}

std::string csvRowLine(const TableGrid& grid, int row) {
    std::string line;
    appendCsvRowLine(line, grid, row);
    return line;
}

std::vector<std::string> exportAllLines(const TableGrid& grid, Progress& progress) {
    const int rows = grid.rowCount();
    progress.setMaximum(rows - 1);
    std::vector<std::string> lines(static_cast<std::size_t>(rows));
    std::size_t lastSize = 0;
    for (int r = 0; r < rows; ++r) {
        progress.setPosition(r);
        // Rows of a table are much alike in length: room for the last one's line saves most regrowing.
        std::string& line = lines[static_cast<std::size_t>(r)];
        line.reserve(lastSize + lastSize / 8);
        appendCsvRowLine(line, grid, r);
        lastSize = line.size();
    }
    return lines;
}

std::string exportAllText(const TableGrid& grid, Progress& progress) {
    const int rows = grid.rowCount();
    progress.setMaximum(rows - 1);
    std::string text;
    for (int r = 0; r < rows; ++r) {
        progress.setPosition(r);
        // Rows of a table are much alike in length: once a few are in, room for all of them at that rate
        // saves most regrowing of a text that may run to hundreds of megabytes.
        if (r == 16) text.reserve(text.size() / 16 * static_cast<std::size_t>(rows) * 17 / 16);
        appendCsvRowLine(text, grid, r);
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> exportSelectedLines(TableGrid& grid, Progress& progress) {
    std::vector<std::string> lines;
    const int rows = grid.rowCount();
    progress.setMaximum(rows);
    for (int r = 1; r < rows; ++r) {
        progress.setPosition(r);
        if (!grid.rowHasMarks(r)) continue;
        bool selected = false;
        for (int c = 2; c < grid.columnCount(); ++c) {
            if (!grid.isMarked(c, r)) continue;
            grid.setMarked(c, r, false);
            selected = true;
        }
        if (selected) lines.push_back(csvRowLine(grid, r));
    }
    return lines;
}

void importCsvLines(TableGrid& grid, const std::vector<std::string>& lines, Progress& progress) {
    const int count = static_cast<int>(lines.size());
    grid.setRowCount(std::max(count, 2));
    if (count < 2) grid.clearRow(1);
    progress.setMaximum(std::max(count - 1, 0));
    for (int r = 1; r < count; ++r) {
        progress.setPosition(r);
        putCommaTextIntoRow(grid, r, lines[static_cast<std::size_t>(r)]);
    }
}

void importCsvText(TableGrid& grid, std::string_view text, Progress& progress) {
    importCsvLines(grid, splitLines(text), progress);
}

}  // namespace rokkel
