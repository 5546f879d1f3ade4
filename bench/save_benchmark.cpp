// What saving a big table costs, against the floor of writing the same number of bytes to disk: the table
// as it was loaded (every cell goes back as its raw value), and the same table after about a thousand edits
// (those cells are parsed from their texts).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "table/dbcreader.h"
#include "table/dbcwriter.h"
#include "table/fielddefinitions.h"
#include "table/tablegrid.h"
#include "tablegenerator.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 50000;
constexpr int kFields = 234;
constexpr int kEdits = 1000;
constexpr double kMB = 1e6;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The generated table, written once per run into a folder of its own that goes away at exit; the saves
// write into the same folder.
class Files {
public:
    static const Files& get() {
        static const Files files;
        return files;
    }

    fs::path folder;
    fs::path dbc;
    fs::path ini;
    std::string bytes;  // what the generator wrote

    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    ~Files() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

private:
    Files() {
        std::random_device entropy;
        folder = fs::temp_directory_path() / ("rokkel-bench-save-" + std::to_string(entropy()));
        fs::create_directories(folder);
        dbc = folder / "Spell.dbc";
        ini = rokkel::bench::writeSpellLikeTable(dbc, kRecords, kFields);
        bytes = readWhole(dbc);
    }
};

// One loaded copy of the table with its definitions.
struct Table {
    Table() : definitions(std::make_unique<rokkel::FieldDefinitionTable>()) {
        const Files& files = Files::get();
        result = rokkel::readDbcFile(files.dbc, *definitions, files.ini);
    }
    bool ok() const {
        return result.grid && result.problem.empty() && result.grid->rowCount() == kRecords + 1 &&
               result.grid->columnCount() == kFields + 1;
    }

    std::unique_ptr<rokkel::FieldDefinitionTable> definitions;
    rokkel::DbcLoadResult result;
};

const Table& untouchedTable() {
    static const Table table;
    return table;
}

// xorshift32: the same cells on every run.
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

// A second copy with kEdits cells set: strings get new texts, the other cells the text they show, which
// the writer then has to parse.
const Table& editedTable() {
    static const Table table = [] {
        Table t;
        if (!t.ok()) return t;
        rokkel::TableGrid& grid = *t.result.grid;
        Positions positions;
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
    const auto size = static_cast<std::int64_t>(Files::get().bytes.size());
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = static_cast<double>(size) / kMB;
}

// The floor: the file's bytes, already in memory, written to a file.
void BM_WriteFileBytes(benchmark::State& state) {
    const Files& files = Files::get();
    const fs::path target = files.folder / "Floor.dbc";
    for (auto _ : state) {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(files.bytes.data(), static_cast<std::streamsize>(files.bytes.size()));
        out.close();
        if (!out) state.SkipWithError("could not write the file");
    }
    reportFile(state);
}
BENCHMARK(BM_WriteFileBytes)->Unit(benchmark::kMillisecond)->Iterations(10);

// The file's bytes built in memory from the untouched table, without the disk.
void BM_BuildDbcBytes(benchmark::State& state) {
    const Table& table = untouchedTable();
    if (!table.ok()) {
        state.SkipWithError("the generated table did not load whole");
        return;
    }
    for (auto _ : state) {
        std::string bytes = rokkel::buildDbcBytes(*table.result.grid, *table.definitions);
        benchmark::DoNotOptimize(bytes.data());
    }
    reportFile(state);
}
BENCHMARK(BM_BuildDbcBytes)->Unit(benchmark::kMillisecond)->Iterations(10);

void saveEach(benchmark::State& state, const Table& table, bool sameBytes) {
    if (!table.ok()) {
        state.SkipWithError("the generated table did not load whole");
        return;
    }
    const fs::path target = Files::get().folder / "Saved.dbc";
    for (auto _ : state) rokkel::SaveDbc(target, *table.result.grid, *table.definitions);
    // The generator builds its string block by the writer's rule, so an untouched table comes back whole.
    if (sameBytes && readWhole(target) != Files::get().bytes)
        state.SkipWithError("the saved file differs from the one loaded");
    reportFile(state);
}

// Saving the table just as it was loaded.
void BM_SaveDbc(benchmark::State& state) {
    saveEach(state, untouchedTable(), true);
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
