#pragma once

#include <string_view>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel {

// The data rows whose key is sourceKey, top to bottom: the rows a copy takes.
std::vector<int> rowsToCopy(const TableGrid& grid, std::string_view sourceKey);

// Appends a copy of each of the rows, in their order: every field as the source row holds it, the key set
// to newKey exactly as given and the row number to the new row's index. Marks stay on the source rows.
// Returns the first new row (the old row count).
int appendCopies(TableGrid& grid, const std::vector<int>& rows, std::string_view newKey);

// Both at once: copies every row whose key is sourceKey under newKey and returns how many rows it
// appended. Rows appended here are not looked at again, so a new key equal to the source key gives one
// duplicate per row.
int copyRecord(TableGrid& grid, std::string_view sourceKey, std::string_view newKey);

}  // namespace rokkel
