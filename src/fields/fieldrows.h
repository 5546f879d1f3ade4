#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/fielddefinitions.h"

namespace rokkel {

// One row of the field settings window as the user sees and edits it: four texts.
struct FieldRow {
    std::string index;
    std::string name;
    std::string kind;
    std::string hex;  // "True" or "False" when filled from definitions
    std::string size = kSizeFour;  // the field's width: "4", "2", "u2", "1" or "u1" (see FieldSize)

    bool operator==(const FieldRow&) const = default;
};

inline constexpr const char* kHexTrue = "True";
inline constexpr const char* kHexFalse = "False";

// Rows for entries 1..n of the field definition table: the index number, name, kind, hex flag and size.
std::vector<FieldRow> fieldRowsOf(const FieldDefinitionTable& table, int n);

// The hex flag a Hex cell stands for: exactly "True" or "False", nothing for any other text.
std::optional<bool> hexFlagOfText(std::string_view text);

// The definitions the rows give, field r - 1 from row r; the Index cells are not read. A Hex cell that is
// neither "True" nor "False" is refused with a message naming its row rather than guessed. A Size cell
// goes to the file as it stands (an empty one as "4"); the reader says so when a size cannot be used.
std::vector<FieldDefinition> definitionsFromRows(const std::vector<FieldRow>& rows);

// A row from the items of a comma-text line: index, name, kind, hex; later items are dropped, missing
// ones give empty cells (and the size "4").
FieldRow fieldRowFromItems(const std::vector<std::string>& items);

// Fills the rows from the lines of a CSV file, line r - 1 into row r; each row keeps its size. Lines beyond
// the rows are ignored.
// When the file has fewer lines than there are rows, the rows up to its last line are filled and
// "List index out of bounds (%d)" is thrown with the number of the first missing line.
void fillRowsFromCsvLines(std::vector<FieldRow>& rows, const std::vector<std::string>& lines);

}  // namespace rokkel
