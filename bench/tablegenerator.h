#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A generator of large, realistic tables for the benchmarks (and for tests that want a big table without
// shipping one). Everything it makes is fixed by its arguments: same records and fields, same bytes.
namespace rokkel::bench {

// What a generated column holds; the kind and hex flag of its definition follow from it.
enum class ColumnRole : std::uint8_t {
    Id,               // 1, 2, 3, ... (integer)
    SmallInt,         // 0..15, the odd larger value (integer)
    MediumInt,        // 0..100000 (integer)
    MostlyZero,       // 0 in nine rows of ten, else up to a few thousand (integer)
    SignedSmall,      // -5..5, -1 often (integer)
    LargeSigned,      // the whole signed 32-bit range (integer)
    RecordLink,       // the ID of another record or 0 (integer)
    Flags,            // a few bits set, now and then all or the top one (hex integer)
    Mask,             // any 32-bit pattern (hex integer)
    Float,            // 0, small fractions, whole numbers, large and tiny magnitudes, negatives (float)
    RepeatedName,     // one of a pool of a few hundred names (string)
    RepeatedRank,     // one of fifteen short texts, often empty (string)
    UniqueText,       // a sentence of its own in every row (string)
    SometimesUnique,  // a sentence of its own in every other row, else empty (string)
    EmptyString,      // always offset 0 (string)
};

struct GeneratedColumn {
    std::string name;
    std::string kind;  // "ftInteger", "ftString" or "ftFloat"
    bool hex = false;
    ColumnRole role = ColumnRole::SmallInt;
};

// The columns of a table shaped like a big spell table: field 0 the ID, a group of string columns a little
// past the middle, the rest integers, flags and floats in a repeating pattern. Names are unique, also
// without regard to case.
std::vector<GeneratedColumn> spellLikeColumns(int fields = 234);

struct GeneratedTable {
    std::string dbc;          // the DBC file's bytes
    std::string definitions;  // the definition file's text, lines ending in CR LF
};

// The whole table in memory. The string block starts with a zero byte and holds every distinct non-empty
// string once, in order of first use (records in order, fields left to right), each zero-terminated.
GeneratedTable makeSpellLikeTable(int records = 50000, int fields = 234);

// The definition file of a table at dbc: same folder, the file name up to its first "." and ".ini".
std::filesystem::path definitionFileBeside(const std::filesystem::path& dbc);

// Writes the table to dbc and its definition file beside it; returns the definition file's path.
std::filesystem::path writeSpellLikeTable(const std::filesystem::path& dbc, int records = 50000,
                                          int fields = 234);

}  // namespace rokkel::bench
