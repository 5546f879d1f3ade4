/*
 * Converts among the field definition table, the text rows of the field settings window and
 * comma-text lines. Definitions become rows for display, and rows become definitions on save after
 * each Hex text is checked. CSV lines refill rows while keeping each row's size.
 */
#include "fields/fieldrows.h"

#include "exchange/commatext.h"
#include "util/error.h"

namespace rokkel {

std::vector<FieldRow> fieldRowsOf(const FieldDefinitionTable& table, int n) {
    std::vector<FieldRow> rows;
    rows.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int c = 1; c <= n; ++c) {
        // Row c - 1 is filled from entry c, so entry 0 is never read; n of 3 reads entries 1, 2
        // and 3.
        const TFieldTypesRecord& entry = table[static_cast<std::size_t>(c)];
        rows.push_back(FieldRow{std::to_string(entry.Index), entry.Name, entry.Kind,
                                entry.Hex ? kHexTrue : kHexFalse, entry.Size});
    }
    return rows;
}

std::optional<bool> hexFlagOfText(std::string_view text) {
    if (text == kHexTrue) return true;
    if (text == kHexFalse) return false;
    return std::nullopt;
}

std::vector<FieldDefinition> definitionsFromRows(const std::vector<FieldRow>& rows) {
    std::vector<FieldDefinition> fields;
    fields.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldRow& row = rows[i];
        const std::optional<bool> hex = hexFlagOfText(row.hex);
        // A guess here would silently change how a column is shown and saved; the user fixes the cell
        // instead.
        if (!hex)
            throw Error("Row " + std::to_string(i + 1) + " (field " + std::to_string(i) +
                        "): the Hex cell holds '" + row.hex + "'; it must be True or False.");
        fields.push_back(FieldDefinition{row.name, row.kind, *hex, row.size.empty() ? kSizeFour : row.size});
    }
    return fields;
}

FieldRow fieldRowFromItems(const std::vector<std::string>& items) {
    auto item = [&](std::size_t i) { return i < items.size() ? items[i] : std::string(); };
    return FieldRow{item(0), item(1), item(2), item(3)};
}

void fillRowsFromCsvLines(std::vector<FieldRow>& rows, const std::vector<std::string>& lines) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The rows before r are already replaced when this throws: three rows and two lines fill
        // rows 0 and 1, then throw with 2.
        if (r >= lines.size()) throw Error("List index out of bounds (" + std::to_string(r) + ")");
        // The size is kept aside because fieldRowFromItems gives every new row the default size
        // "4".
        const std::string size = rows[r].size;
        rows[r] = fieldRowFromItems(fromCommaText(lines[r]));
        rows[r].size = size;
    }
}

}  // namespace rokkel
