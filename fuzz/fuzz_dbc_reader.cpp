// The DBC reader on any bytes: it must never crash, hang or read outside the file, and every cell of what it
// gives back must be readable.
#include "dbcinput.h"
#include "table/dbcreader.h"

using namespace rokkel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::string dbc(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto ini = fuzz::definitionFileFor(data[0], dbc);
    auto definitions = std::make_unique<FieldDefinitionTable>();
    const char separator = (data[0] & 0x80) ? ',' : '.';
    DbcLoadResult result = readDbcBytes(std::move(dbc), *definitions, ini, separator);
    if (!result.grid) fuzz::fail("no grid");
    if (!result.recognised && result.grid->columnCount() != 5) fuzz::fail("refused file without the empty grid");
    fuzz::readEveryCell(*result.grid);
    return 0;
}
