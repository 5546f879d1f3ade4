#pragma once

#include <string>
#include <vector>

#include "fields/fieldrows.h"
#include "table/dbdfile.h"

namespace rokkel {

// Names and kinds from a .dbd choice into the field rows, hex off; the Index cells stay. The choice has
// one field for each row.
void fillRowsFromDbd(std::vector<FieldRow>& rows, const DbdChoice& choice);

// What to tell the user when the choice has fields of one or two bytes that the reader cannot place
// (anywhere but after every four-byte field); empty when there are none.
std::string dbdLayoutWarning(const DbdChoice& choice);

}  // namespace rokkel
