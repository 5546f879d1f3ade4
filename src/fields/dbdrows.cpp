/*
 * Copies names, kinds and sizes from a .dbd choice into field rows with hex set off; only the
 * first min(rows, fields) rows are touched.
 */
#include "fields/dbdrows.h"

#include <algorithm>

namespace rokkel {

void fillRowsFromDbd(std::vector<FieldRow>& rows, const DbdChoice& choice) {
    const std::size_t n = std::min(rows.size(), choice.fields.size());
    for (std::size_t r = 0; r < n; ++r) {
        rows[r].name = choice.fields[r].name;
        rows[r].kind = choice.fields[r].kind;
        rows[r].hex = kHexFalse;
        rows[r].size = sizeTextOf(choice.fields[r]);
    }
}

}  // namespace rokkel
