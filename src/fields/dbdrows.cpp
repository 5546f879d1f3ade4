#include "fields/dbdrows.h"

#include <algorithm>

namespace rokkel {

void fillRowsFromDbd(std::vector<FieldRow>& rows, const DbdChoice& choice) {
    const std::size_t n = std::min(rows.size(), choice.fields.size());
    for (std::size_t r = 0; r < n; ++r) {
        rows[r].name = choice.fields[r].name;
        rows[r].kind = choice.fields[r].kind;
        rows[r].hex = kHexFalse;
    }
}

std::string dbdLayoutWarning(const DbdChoice& choice) {
    if (readerLaysOut(choice)) return {};
    std::string fields;
    int listed = 0;
    for (std::size_t f = 0; f < choice.fields.size(); ++f) {
        if (choice.fields[f].size == 4) continue;
        if (++listed > 8) {
            fields += ", ...";
            break;
        }
        fields += (fields.empty() ? "" : ", ") + std::to_string(f) + " (" + choice.fields[f].name + ", " +
                  std::to_string(choice.fields[f].size) + (choice.fields[f].size == 1 ? " byte)" : " bytes)");
    }
    return "The definitions were filled in, but this table has fields of one or two bytes between its "
           "four-byte fields: " +
           fields +
           ". Rokkel reads four-byte fields first and one-byte fields after them, so the columns from the "
           "first such field on will not show the values the definitions name.";
}

}  // namespace rokkel
