#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/fielddefinitions.h"
#include "table/tablegrid.h"

namespace rokkel {

// The field count typed for a new table: a decimal integer, blanks around it allowed, from 0 to the field
// definition table's capacity. Anything else is refused before the open table is touched.
int newTableFieldCount(std::string_view text);

// The definitions of a new empty table: fields named "1" .. n, all "ftInteger", none shown in hex.
std::vector<FieldDefinition> defaultNewTableFields(int n);

// The fields a definition file describes, for a new table built from it. The count is one more than the
// highest field number that has a "Field N" key in any of the three sections; names, kinds and hex flags
// are read the way a load reads them (defaults for missing keys, duplicate names made unique).
std::vector<FieldDefinition> newTableFieldsFromDefinitionFile(const std::filesystem::path& file);

// Entries 1..n of the field definition table for the fields of a new table; entries above keep theirs.
void setNewTableDefinitions(FieldDefinitionTable& table, const std::vector<FieldDefinition>& fields);

// The grid of a new table: "Index" and the field names as captions, one data row of zeros (row number
// included). A string column gets an empty text there, which is what a zero string offset reads as.
std::unique_ptr<TableGrid> newTableGrid(const std::vector<FieldDefinition>& fields);

// "Custom" followed by the new table number.
std::string newTableBaseName(int newTableNumber);

// The new table's path: the folder of the previous table path, the base name and ".dbc"; just the base
// name and ".dbc" when the previous path names no folder.
std::string newTablePath(std::string_view previousPath, std::string_view baseName);

}  // namespace rokkel
