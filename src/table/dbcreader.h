#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "table/fielddefinitions.h"
#include "table/tablegrid.h"
#include "util/progress.h"

namespace rokkel {

inline constexpr std::uint32_t kDbcMagic = 0x43424457;  // "WDBC"
inline constexpr std::size_t kDbcHeaderSize = 20;

inline constexpr const char* kLoadErrorMessage =
    "Exception while loading DBC file, Your definition file is not correct...";

struct DbcLoadResult {
    std::unique_ptr<TableGrid> grid;
    bool byteFields = false;  // the records carry one-byte fields after the four-byte ones
    bool recognised = false;  // the grid holds the file's fields (its header was read and accepted)
    std::string problem;      // what to tell the user when the file could not be read whole; empty if fine
    // What to tell the user about field sizes the definitions gave but that could not be used (the
    // table is then read as if they gave none); empty when there is nothing to say.
    std::string notice;
};

// Where the fields lie when the definitions give their sizes: places per grid column (entry 0 unused),
// or none when every field is four bytes wide. Sizes that cannot be used (a text that is no size, a
// string or float narrower than four bytes, sizes that do not add up to the record size) give no places
// and a notice that says why.
struct FieldPlacement {
    std::vector<FieldPlace> places;
    std::string notice;
};
FieldPlacement placeFields(const FieldDefinitionTable& definitions, std::uint32_t fieldCount,
                           std::uint32_t recordSize);

// Reads a DBC file into a new table grid, after filling the field definitions from definitionFile.
// A file that cannot be opened throws "Cannot open file ..."; every other fault of the file comes back as
// a problem text beside whatever part of the table could be read.
DbcLoadResult readDbcFile(const std::filesystem::path& path, FieldDefinitionTable& definitions,
                          const std::filesystem::path& definitionFile, char decimalSeparator = '.',
                          Progress& progress = noProgress());

// Fills the field definitions for a table of fieldCount fields in records of recordSize bytes.
using DefinitionLoader = std::function<void(FieldDefinitionTable& definitions, std::uint32_t fieldCount,
                                            std::uint32_t recordSize)>;

// The same with the definitions filled by loadDefinitions instead of from a definition file; what it
// throws ends the reading.
DbcLoadResult readDbcFile(const std::filesystem::path& path, FieldDefinitionTable& definitions,
                          const DefinitionLoader& loadDefinitions, char decimalSeparator = '.',
                          Progress& progress = noProgress());

// The same two for a file already read into memory.
DbcLoadResult readDbcBytes(std::string bytes, FieldDefinitionTable& definitions,
                           const std::filesystem::path& definitionFile, char decimalSeparator = '.',
                           Progress& progress = noProgress());
DbcLoadResult readDbcBytes(std::string bytes, FieldDefinitionTable& definitions,
                           const DefinitionLoader& loadDefinitions, char decimalSeparator = '.',
                           Progress& progress = noProgress());

// The same two for a file's bytes at hand, read or mapped (mapFileBuffer).
DbcLoadResult readDbcBuffer(ByteBuffer bytes, FieldDefinitionTable& definitions,
                            const std::filesystem::path& definitionFile, char decimalSeparator = '.',
                            Progress& progress = noProgress());
DbcLoadResult readDbcBuffer(ByteBuffer bytes, FieldDefinitionTable& definitions,
                            const DefinitionLoader& loadDefinitions, char decimalSeparator = '.',
                            Progress& progress = noProgress());

// The grid of a file without the "WDBC" magic: five columns, ten rows, "Index" in the corner.
std::unique_ptr<TableGrid> emptyTableGrid();

// The number of four-byte fields in a record of recordSize bytes holding fieldCount fields, the rest
// being one-byte fields; nothing when no such split exists.
std::optional<std::uint32_t> fourByteFieldCount(std::uint32_t fieldCount, std::uint32_t recordSize);

}  // namespace rokkel
