// What saving a big table costs, against the floor of writing the same number of bytes to disk: the table
// as it was loaded (every cell goes back as its raw value), and the same table after about a thousand edits
// (those cells are parsed from their texts).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "benchtables.h"
#include "table/dbcwriter.h"
#include "table/fielddefinitions.h"
#include "table/tablegrid.h"

namespace {

namespace fs = std::filesystem;

using rokkel::bench::bigTableFiles;
using rokkel::bench::LoadedBigTable;
using rokkel::bench::loadedBigTable;
using rokkel::bench::loadedWhole;

constexpr int kEdits = 1000;
constexpr double kMB = 1e6;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes the generator wrote: the floor writes them again, an untouched save must give them back.
const std::string& generatedBytes() {
    static const std::string bytes = readWhole(bigTableFiles().dbc);
    return bytes;
}

// A second copy with kEdits cells set: strings get new texts, the other cells the text they show, which
// the writer then has to parse.
const LoadedBigTable& editedTable() {
    static const LoadedBigTable table = [] {
        LoadedBigTable t;
        if (!t.whole()) return t;
        rokkel::TableGrid& grid = t.grid();
        rokkel::bench::Positions positions;
        for (int i = 0; i < kEdits; ++i) {
            const int row = 1 + positions.below(grid.dataRowCount());
            const int column = 1 + positions.below(grid.columnCount() - 1);
            if ((*t.definitions)[static_cast<std::size_t>(column)].DataType == rokkel::kDataTypeString)
                grid.setText(column, row, "Edited text " + std::to_string(i));
            else
                grid.setText(column, row, grid.text(column, row));
        }
        return t;
    }();
    return table;
}

void reportFile(benchmark::State& state) {
    const auto size = static_cast<std::int64_t>(generatedBytes().size());
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = static_cast<double>(size) / kMB;
}

// The floor: the file's bytes, already in memory, written to a file.
void BM_WriteFileBytes(benchmark::State& state) {
    const std::string& bytes = generatedBytes();
    const fs::path target = bigTableFiles().folder / "Floor.dbc";
    for (auto _ : state) {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) state.SkipWithError("could not write the file");
    }
    reportFile(state);
}
BENCHMARK(BM_WriteFileBytes)->Unit(benchmark::kMillisecond)->Iterations(10);

// The file's bytes built in memory from the untouched table, without the disk.
void BM_BuildDbcBytes(benchmark::State& state) {
    const LoadedBigTable& table = loadedBigTable();
    if (!loadedWhole(state, table)) return;
    for (auto _ : state) {
        std::string bytes = rokkel::buildDbcBytes(table.grid(), *table.definitions);
        benchmark::DoNotOptimize(bytes.data());
    }
    reportFile(state);
}
BENCHMARK(BM_BuildDbcBytes)->Unit(benchmark::kMillisecond)->Iterations(10);

void saveEach(benchmark::State& state, const LoadedBigTable& table, bool sameBytes) {
    if (!loadedWhole(state, table)) return;
    const fs::path target = bigTableFiles().folder / "Saved.dbc";
    for (auto _ : state) rokkel::SaveDbc(target, table.grid(), *table.definitions);
    // The generator builds its string block by the writer's rule, so an untouched table comes back whole.
    if (sameBytes && readWhole(target) != generatedBytes())
        state.SkipWithError("the saved file differs from the one loaded");
    reportFile(state);
}

// Saving the table just as it was loaded.
void BM_SaveDbc(benchmark::State& state) {
    saveEach(state, loadedBigTable(), true);
}
BENCHMARK(BM_SaveDbc)->Unit(benchmark::kMillisecond)->Iterations(10);

// Saving it after kEdits cells were set.
void BM_SaveDbcEdited(benchmark::State& state) {
    saveEach(state, editedTable(), false);
    state.counters["edited_cells"] = kEdits;
}
BENCHMARK(BM_SaveDbcEdited)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
