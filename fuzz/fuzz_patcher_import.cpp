// The DBC Patcher reader on any text, applied to a small table picked by the first byte (zero fields, zero
// records, byte fields, ...). Errors are fine; crashes are not, and the grid must stay whole.
#include "exchange/patcherformat.h"
#include "fuzzsupport.h"
#include "util/error.h"

using namespace rokkel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    auto table = fuzz::smallTable(data[0]);
    TableGrid& grid = *table.grid;
    const int rowsBefore = grid.dataRowCount();
    PatchApplied applied;
    try {
        applied = applyPatcherText(grid, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
        if (grid.dataRowCount() != rowsBefore + applied.appendedRows) fuzz::fail("rows appended uncounted");
    } catch (const Error&) {
    }
    fuzz::readEveryCell(grid);
    for (int r = 1; r <= grid.dataRowCount(); ++r) grid.setRowMarked(r, true);
    exportPatcherLines(grid);
    return 0;
}
