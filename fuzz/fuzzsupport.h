#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "table/fielddefinitions.h"
#include "table/tablegrid.h"

namespace rokkel::fuzz {

// A folder of this process for the files a reader insists on (definition files); removed at exit.
const std::filesystem::path& scratchDir();

// Writes bytes to a file of the scratch folder and returns its path.
std::filesystem::path writeScratchFile(std::string_view name, std::string_view bytes);

// The bytes of a DBC file of four-byte fields: header, records of the given values, string block.
std::string dbcBytes(std::uint32_t fieldCount, std::uint32_t recordSize,
                     const std::vector<std::vector<std::uint32_t>>& records, std::string_view strings);

// The small tables the patch readers are applied to, picked by a number (the input's first byte):
// zero fields, zero records, byte fields, every kind with repeated keys, a table built in memory
// and a wide one. The definitions are filled for the table as a load would.
struct FuzzTable {
    std::unique_ptr<FieldDefinitionTable> definitions;
    std::unique_ptr<TableGrid> grid;
};
FuzzTable smallTable(std::uint8_t choice);

// Every cell text of the first and last rows of the grid, captions included, so that what a reader left
// behind is read.
std::size_t readEveryCell(const TableGrid& grid);

// Stops the run with a message when a property fails (libFuzzer records the input).
[[noreturn]] void fail(const std::string& what);

}  // namespace rokkel::fuzz
