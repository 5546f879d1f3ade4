// Load, save, load: whenever the first load read the whole file and the save went through, the second
// load shows the same cells (set strings without the blanks the writer trims). The second input byte makes
// the harness set every cell of some rows to its own text, so that the writer parses texts too; its bits 0x40
// and 0x20 give the definitions field sizes that fit the record (0x40) or miss it by a byte (both), so that
// fields of one and two bytes are read where they lie and written back at their sizes.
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
    const fuzz::Sizes sizes = !(data[1] & 0x40)  ? fuzz::Sizes::None
                              : (data[1] & 0x20) ? fuzz::Sizes::Wrong
                                                 : fuzz::Sizes::Fitting;
    const auto ini = fuzz::definitionFileFor(layout, dbc, sizes);
    auto definitions = std::make_unique<FieldDefinitionTable>();
    const char separator = (data[1] & 0x80) ? ',' : '.';

    DbcLoadResult first = readDbcBytes(std::move(dbc), *definitions, ini, separator);
    if (!first.recognised || !first.problem.empty()) return 0;
    TableGrid& grid = *first.grid;
    const LoadedRecords* loaded = grid.loadedRecords();
    if (!loaded->places.empty()) {
        if (!first.notice.empty()) fuzz::fail("placed fields with a notice: " + first.notice);
        if (sizes == fuzz::Sizes::Wrong) fuzz::fail("sizes that miss the record size were used");
        std::size_t next = 0;
        for (std::size_t c = 1; c < loaded->places.size(); ++c) {
            if (loaded->places[c].offset != next) fuzz::fail("field " + std::to_string(c - 1) + " misplaced");
            next += loaded->places[c].bytes;
        }
        if (next != loaded->recordSize) fuzz::fail("placed fields do not fill the record");
    }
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
    if (!loaded->places.empty() &&
        (again.loadedRecords()->places.empty() || again.loadedRecords()->recordSize != loaded->recordSize))
        fuzz::fail("saved table lost its field sizes");
    // An untouched table of placed fields goes back byte for byte apart from its rebuilt string block.
    if (!loaded->places.empty() && !editEvery &&
        std::string_view(saved).substr(0, kDbcHeaderSize - 4) !=
            std::string_view(loaded->bytes).substr(0, 16))
        fuzz::fail("saved header differs");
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
