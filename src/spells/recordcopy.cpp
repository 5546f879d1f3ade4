/*
 * Copies a record under a new key. The rows with the source key are found once and then appended
 * to the grid's end, each with the new key and its own row number.
 */
#include "spells/recordcopy.h"

#include <string>

#include "spells/keyindex.h"

namespace rokkel {

std::vector<int> rowsToCopy(const TableGrid& grid, std::string_view sourceKey) {
    // The vector is copied out before the temporary index goes away at the end of the statement.
    return KeyIndex(grid, {std::string(sourceKey)}).rows(sourceKey);
}

int appendCopies(TableGrid& grid, const std::vector<int>& rows, std::string_view newKey) {
    const int first = grid.rowCount();
    for (int source : rows) {
        const int copy = grid.appendCopyOfRow(source);
        // A grid without a key column keeps the copied text there untouched.
        if (grid.columnCount() > kKeyColumn) grid.setText(kKeyColumn, copy, std::string(newKey));
        // Column 0 gets the new row's index as its number.
        grid.setText(0, copy, std::to_string(copy));
    }
    return first;
}

int copyRecord(TableGrid& grid, std::string_view sourceKey, std::string_view newKey) {
    const std::vector<int> rows = rowsToCopy(grid, sourceKey);
    appendCopies(grid, rows, newKey);
    return static_cast<int>(rows.size());
}

}  // namespace rokkel
