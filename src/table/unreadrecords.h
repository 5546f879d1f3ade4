#pragma once

#include <cstdint>

namespace rokkel {

class TableGrid;

// Right after a load: how many of the records the file's header names the grid does not hold as they
// were read (cut off by a short file, or from a record that could not be read on). Saving the grid over
// that file would lose them. 0 for a grid not read from a file.
std::uint64_t recordsNotRead(const TableGrid& grid);

}  // namespace rokkel
