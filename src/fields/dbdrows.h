#pragma once

#include <vector>

#include "fields/fieldrows.h"
#include "table/dbdfile.h"

namespace rokkel {

// Names, kinds and sizes from a .dbd choice into the field rows, hex off; the Index cells stay. The choice
// has one field for each row.
void fillRowsFromDbd(std::vector<FieldRow>& rows, const DbdChoice& choice);

}  // namespace rokkel
