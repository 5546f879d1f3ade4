#pragma once

#include <optional>
#include <string>

namespace rokkel {

class RecordDataset;

// Patch lines of the export queue, made from the current record of a record set whose field 0 is a
// running number and whose field k (k >= 1) is table field k - 1, so that field 1 is the row's key.
// Both give nothing when there is no record to read: a closed or empty set, or one without a key field.

// The line of the whole row: the key, ":", then "1=value" and ",field=value" for the later fields, a value
// holding a comma in double quotes — the line of a row marked whole in a DBC Patcher export.
std::optional<std::string> queueRowLine(const RecordDataset& dataset);

// The line of one cell, the record field recordField: the key, ":", its table field number, "=", the value
// (quoted as above). Nothing, too, for a field the set does not have or for field 0, which is no table
// field.
std::optional<std::string> queueCellLine(const RecordDataset& dataset, int recordField);

}  // namespace rokkel
