#pragma once

#include "table/session.h"
#include "util/progress.h"

namespace rokkel {

// A click while rows and cells are being picked: in column 1 it marks or unmarks the whole row (the
// selected rows list remembers which rows were marked that way), further right it toggles one cell.
// Column 0 and the caption row are left alone. Returns whether anything changed.
bool pickCell(Session& session, int column, int row);

// Adds an empty row at the end, numbered by its index, and returns it.
int appendNumberedRow(TableGrid& grid);

// Empties every cell of every row and leaves one empty data row; captions and columns stay.
void emptyTable(TableGrid& grid, Progress& progress = noProgress());

}  // namespace rokkel
