// Load, save, load: whenever the first load read the whole file and the save went through, the second
// load shows the same cells (set strings without the blanks the writer trims). The second input byte makes the
// harness set every cell of some rows to its own text, so that the writer parses texts too.
#include "dbcinput.h"
#include "table/dbcreader.h"
#include "table/dbcwriter.h"
#include "util/error.h"
#include "util/text.h"

using namespace rokkel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t layout = data[0];
    const unsigned editEvery = data[1] & 0x0F;  // 0: no edits
    std::string dbc(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto ini = fuzz::definitionFileFor(layout, dbc);
    auto definitions = std::make_unique<FieldDefinitionTable>();
    const char separator = (data[1] & 0x80) ? ',' : '.';

    DbcLoadResult first = readDbcBytes(std::move(dbc), *definitions, ini, separator);
    if (!first.recognised || !first.problem.empty()) return 0;
    TableGrid& grid = *first.grid;
    if (editEvery)
        for (int r = 1; r <= grid.dataRowCount(); r += static_cast<int>(editEvery))
            for (int c = 1; c < grid.columnCount(); ++c) grid.setText(c, r, grid.text(c, r));

    std::string saved;
    try {
        saved = buildDbcBytes(grid, *definitions, separator);
    } catch (const Error&) {
        return 0;
    }
    DbcLoadResult second = readDbcBytes(saved, *definitions, ini, separator);
    if (!second.recognised || !second.problem.empty()) fuzz::fail("saved table does not load: " + second.problem);
    const TableGrid& again = *second.grid;
    if (again.rowCount() != grid.rowCount() || again.columnCount() != grid.columnCount())
        fuzz::fail("saved table has another size");
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            std::string expected = grid.text(c, r);
            // The writer trims the texts that were set; untouched ones are written as they were read.
            if (r > 0 && c > 0 && (*definitions)[static_cast<std::size_t>(c)].DataType == kDataTypeString &&
                grid.isEdited(c, r))
                expected = std::string(trimBlanks(expected));
            if (again.text(c, r) != expected)
                fuzz::fail("cell " + std::to_string(c) + "," + std::to_string(r) + " was '" + expected +
                           "', reads back as '" + again.text(c, r) + "'");
        }
    }
    return 0;
}
