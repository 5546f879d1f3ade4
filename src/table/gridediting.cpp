#include "table/gridediting.h"

#include <algorithm>
#include <string>

namespace rokkel {

bool pickCell(Session& session, int column, int row) {
    if (!session.grid || row < 1 || column < 1) return false;
    TableGrid& grid = *session.grid;
    if (column >= grid.columnCount() || row >= grid.rowCount()) return false;
    if (column == 1) {
        // Entries of unmarked rows are blanked, never removed.
        const std::string number = std::to_string(row);
        auto& list = session.selectedRows;
        if (auto it = std::find(list.begin(), list.end(), number); it != list.end()) {
            grid.setRowMarked(row, false);
            it->clear();
        } else {
            grid.setRowMarked(row, true);
            list.push_back(number);
        }
        return true;
    }
    grid.setMarked(column, row, !grid.isMarked(column, row));
    return true;
}

int appendNumberedRow(TableGrid& grid) {
    grid.appendRow();
    const int row = grid.rowCount() - 1;
    grid.setText(0, row, std::to_string(row));
    return row;
}

void emptyTable(TableGrid& grid, Progress& progress) {
    const int last = grid.rowCount() - 1;
    progress.setMaximum(last);
    // Every row but the first goes; emptying them one by one first would change nothing that stays.
    grid.setRowCount(2);
    grid.clearRow(1);
    progress.setPosition(last);
}

}  // namespace rokkel
