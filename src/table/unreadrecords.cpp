/*
 * Compares the record count in a loaded file's header with the grid rows for which untouchedRecord
 * is non-negative.
 */
#include "table/unreadrecords.h"

#include "table/tablegrid.h"
#include "util/littleendian.h"

namespace rokkel {

std::uint64_t recordsNotRead(const TableGrid& grid) {
    const LoadedRecords* records = grid.loadedRecords();
    if (!records || records->bytes.size() < 8) return 0;
    // The count is the little-endian 32-bit field at byte offset 4; fewer than 8 bytes gives 0.
    const std::uint64_t named = readLittleEndian32(records->bytes.data() + 4);
    std::uint64_t whole = 0;
    for (int r = 1; r <= grid.dataRowCount(); ++r)
        if (grid.untouchedRecord(r) >= 0) ++whole;
    // When the grid holds at least as many as named, the result is 0, never a wraparound.
    return named > whole ? named - whole : 0;
}

}  // namespace rokkel
