// The new patch reader on any text, applied to a small table picked by the first byte. Afterwards, whole
// rows exported and imported again export the same text.
#include "exchange/newpatchformat.h"
#include "fuzzsupport.h"
#include "util/error.h"

using namespace rokkel;

namespace {

void markAll(TableGrid& grid) {
    for (int r = 1; r <= grid.dataRowCount(); ++r) grid.setRowMarked(r, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    auto table = fuzz::smallTable(data[0]);
    TableGrid& grid = *table.grid;
    const int rowsBefore = grid.dataRowCount();
    try {
        importNewPatch(grid, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    } catch (const Error&) {
    }
    if (grid.dataRowCount() != rowsBefore) fuzz::fail("the import changed the row count");
    fuzz::readEveryCell(grid);

    markAll(grid);
    const std::string exported = exportNewPatch(grid);
    importNewPatch(grid, exported);
    markAll(grid);
    if (exportNewPatch(grid) != exported) fuzz::fail("exported rows do not import back");
    return 0;
}
