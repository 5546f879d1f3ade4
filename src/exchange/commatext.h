#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rokkel {

class TableGrid;

// Comma text: the items of one line joined by ",", an item quoted with double quotes when it holds a blank,
// a control character, a double quote or a comma. The CSV files and the field settings window's
// "Load from CSV" share it.

// The items as one line. An empty item is written as nothing, so a single empty item gives an empty line.
std::string toCommaText(const std::vector<std::string>& items);
// Adds one item to out as it appears in a line (quoted when it must be), without any ",".
void appendCommaItem(std::string& out, std::string_view item);
// Whether an item is quoted in a line: when it holds a blank, a control character, a double quote or a comma.
bool commaItemNeedsQuotes(std::string_view item);
// Quotes the tail of out from start on, when that text needs quoting. Lets a caller append an item's text
// first and decide afterwards, without a copy of the item.
void quoteCommaItemFrom(std::string& out, std::size_t start);

// The items of a line. Unquoted blanks end an item, a "," that ends the line adds one empty item, and a
// quoted item without its closing quote runs to the end of the line. An empty or blank line has no items.
std::vector<std::string> fromCommaText(std::string_view line);

// Puts a line into a data row of the grid: the row's cells are emptied, then its items fill the cells from
// column 0 on; items beyond the last column are dropped. Marks stay as they are.
void putCommaTextIntoRow(TableGrid& grid, int row, std::string_view line);

}  // namespace rokkel
