#pragma once

#include <filesystem>
#include <string>

#include "table/fielddefinitions.h"
#include "table/tablegrid.h"
#include "util/progress.h"

namespace rokkel {

// The DBC file of a table grid: every field four bytes wide, records in row order, a string block that
// starts with a zero byte and holds each distinct string once in order of first use. Cells are parsed by
// their column's data type; a loaded cell nobody changed is written with the very bits it was read with,
// and an untouched string as it was read, while a string that was set loses its outer blanks and control
// characters. A cell that does not parse throws with its message.
std::string buildDbcBytes(const TableGrid& grid, const FieldDefinitionTable& definitions,
                          char decimalSeparator = '.', Progress& progress = noProgress());

// Writes the table to path. Nothing of the old file is lost unless the whole new file could be written.
void SaveDbc(const std::filesystem::path& path, const TableGrid& grid,
             const FieldDefinitionTable& definitions, char decimalSeparator = '.',
             Progress& progress = noProgress());

}  // namespace rokkel
