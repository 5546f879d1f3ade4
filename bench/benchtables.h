#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "table/dbcreader.h"
#include "table/fielddefinitions.h"
#include "table/tablegrid.h"

// The big table the benchmarks work on: generated, written to disk and read back through the loader, as a
// user opens it.
namespace rokkel::bench {

inline constexpr int kBigTableRecords = 50000;
inline constexpr int kBigTableFields = 234;

// The generated table and its definition file, written once per run into a folder of its own that goes
// away at exit. Benchmarks that write files write them into the same folder.
struct BigTableFiles {
    std::filesystem::path folder;
    std::filesystem::path dbc;
    std::filesystem::path ini;
    std::uintmax_t size = 0;  // the DBC file's bytes
};

const BigTableFiles& bigTableFiles();

// A fresh copy of the big table read from bigTableFiles(), with the definitions it was read with.
struct LoadedBigTable {
    LoadedBigTable();

    // Nothing to complain of, and every record and field there.
    bool whole() const;

    TableGrid& grid() { return *result.grid; }
    const TableGrid& grid() const { return *result.grid; }

    std::unique_ptr<FieldDefinitionTable> definitions;
    DbcLoadResult result;
};

// A copy loaded once per run, for benchmarks that only read it.
const LoadedBigTable& loadedBigTable();

// Whether result holds the whole big table; where not, the benchmark is skipped with an error that says so.
bool loadedWhole(benchmark::State& state, const DbcLoadResult& result);
bool loadedWhole(benchmark::State& state, const LoadedBigTable& table);

// xorshift32: positions that are the same on every run.
class Positions {
public:
    int below(int n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<int>(state_ % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_ = 2463534242u;
};

// A DBC Patcher file of that many lines for the big table (changes and appended rows).
std::string bigTablePatch(int lines);

// A DBC Patcher file that changes five fields in each of that many distinct rows the table has (at most
// all of them) and adds none: the edits a big patch leaves before a save.
std::string bigTableRowsPatch(int rows);

}  // namespace rokkel::bench
