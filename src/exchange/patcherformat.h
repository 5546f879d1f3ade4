#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "table/tablegrid.h"
#include "util/progress.h"

namespace rokkel {

// DBC Patcher lines: "key:field=value,field=value,...", one line per row, keyed by the row's field 0.

// The marked cells of every data row as patch lines (each ending in CR LF), unmarking the cells it takes;
// marks in column 0 stay for the caller's final clearAllMarks. A row whose field 1 is marked starts its
// items again there, so whatever was collected before it (the key's own item) is dropped. Values holding a
// comma are quoted. The progress runs over the grid's rows.
std::string exportPatcherLines(TableGrid& grid, Progress& progress = noProgress());

// Adds one empty row at the end of the grid. The window passes one that tells its view; without one the
// grid alone grows.
using AppendRow = std::function<void()>;

struct PatchApplied {
    int appendedRows = 0;  // rows added for keys no row had
    int appliedLines = 0;  // lines that were not comments
};

// Applies patch text to the grid, line by line: comment lines (";" or "//" anywhere) and blank lines are
// skipped; the key before the first ":" picks the last row whose key cell holds exactly that text, or a
// new row at the end; every item puts its value, unchanged, into the column of its field, and an empty
// item (",," or a leading or trailing comma) is passed over. A quoted value starts after the "=" and
// double quote that open it. A field text that is not a decimal integer stops with "'%s' is not a valid
// integer value"; a line without ":" or a field the table does not have stops with a message naming the
// line, and a table without fields takes no line. Whatever came before stays applied.
PatchApplied applyPatcherText(TableGrid& grid, std::string_view text, const AppendRow& appendRow = {});

// The same for a file; an empty path applies nothing. A file that cannot be read changes nothing and
// throws "Cannot open file ...".
PatchApplied applyPatcherFile(TableGrid& grid, const std::string& path, const AppendRow& appendRow = {});

}  // namespace rokkel
