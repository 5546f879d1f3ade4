#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel {

// What a comparison keeps of the records it puts side by side.
enum class CompareMode {
    EntireRows,        // every field of every record
    SameColumns,       // only the fields in which all the records agree
    DifferentColumns,  // only the fields in which no record agrees with the next one
};

// The IDs of a comparison as typed: the text split at every comma, nothing trimmed and empty pieces kept,
// so "55, 87," gives "55", " 87" and "". Always at least one piece.
std::vector<std::string> splitPieces(std::string_view text);

// Puts the records named by the pieces of idText side by side: a grid whose row 0 holds the table's
// captions and whose row i holds the record whose key is the i-th piece (the last such record in the
// table when several share the key), or nothing when no record has it. Column j shows the table's column
// j + 1: the row numbers are left out and column 0 holds the key. The mode then empties the columns it
// hides; column 0 and the captions always stay.
TableGrid compareRecords(const TableGrid& table, std::string_view idText, CompareMode mode);

// Empties, in rows 1 to the last, every column but the first that the mode hides. Rows are compared with
// their neighbours only: a column kept by DifferentColumns may hold equal texts in rows further apart.
void applyCompareMode(TableGrid& comparison, CompareMode mode);

}  // namespace rokkel
