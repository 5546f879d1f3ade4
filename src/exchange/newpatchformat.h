#pragma once

#include <string>
#include <string_view>

#include "table/tablegrid.h"
#include "util/progress.h"

namespace rokkel {

// The new patch format: an INI file with one section "[row <key>]" per row and an entry "<field>=<text>"
// for each of its fields from 1 on.

// The marked cells of columns 2 and beyond as INI text (lines ending in CR LF, an empty line after each
// section), unmarking the cells it takes. Rows with the same key share their section: a later row's
// entries replace the earlier ones of the same field and add the others. The progress runs over the
// grid's rows.
std::string exportNewPatch(TableGrid& grid, Progress& progress = noProgress());

// Applies INI text to the rows whose key has a section (names match without regard to case): each entry
// whose key is a field number from 1 to the table's last field, in decimal, puts its value into that
// field; the first line for a field wins. Other entries are dropped, other cells stay as they are, and no
// row is added. A table without fields takes nothing. Returns the number of rows that had a section.
int importNewPatch(TableGrid& grid, std::string_view text, Progress& progress = noProgress());

}  // namespace rokkel
