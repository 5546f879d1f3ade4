// Comma text and the CSV import. Items read from any line are written back as a line that reads as the same
// items; a grid filled by the CSV import exports lines that import into the same grid.
#include "exchange/commatext.h"
#include "exchange/csvexchange.h"
#include "fuzzsupport.h"
#include "util/files.h"

using namespace rokkel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const auto items = fromCommaText(text);
    // One empty item is written as an empty line, which has no items; every other list comes back whole.
    if (!(items.size() == 1 && items[0].empty())) {
        const std::string line = toCommaText(items);
        if (fromCommaText(line) != items) fuzz::fail("items do not read back from '" + line + "'");
    }

    const int columns = data[0] % 6 + 1;
    TableGrid grid(columns, 3);
    importCsvLines(grid, splitLines(text));
    const auto exported = exportAllLines(grid);
    TableGrid again(columns, 3);
    importCsvLines(again, exported);
    if (exportAllLines(again) != exported) fuzz::fail("CSV export does not import back");
    return 0;
}
