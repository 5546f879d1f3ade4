// What the CSV commands cost on a big table: the lines of Export All (every cell turned into text and
// quoted where it must be), the same written to disk as the command does, and the import of that file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "exchange/csvexchange.h"
#include "table/dbcreader.h"
#include "table/fielddefinitions.h"
#include "table/tablegrid.h"
#include "tablegenerator.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 50000;
constexpr int kFields = 234;
constexpr double kMB = 1e6;

// The generated table, written once per run into a folder of its own that goes away at exit; the exports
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

    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    ~Files() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

private:
    Files() {
        std::random_device entropy;
        folder = fs::temp_directory_path() / ("rokkel-bench-csv-" + std::to_string(entropy()));
        fs::create_directories(folder);
        dbc = folder / "Spell.dbc";
        ini = rokkel::bench::writeSpellLikeTable(dbc, kRecords, kFields);
    }
};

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

const Table& loadedTable() {
    static const Table table;
    return table;
}

std::size_t textSize(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    return size;
}

// The lines Export All builds before it asks for the file name.
void BM_ExportAllLines(benchmark::State& state) {
    const Table& table = loadedTable();
    if (!table.ok()) {
        state.SkipWithError("the generated table did not load whole");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::string> lines = rokkel::exportAllLines(*table.result.grid);
        bytes = textSize(lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["csv_MB"] = static_cast<double>(bytes) / kMB;
}
BENCHMARK(BM_ExportAllLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole command less its dialog: the lines, joined with CR LF and written through the safe writer.
void BM_ExportAllFile(benchmark::State& state) {
    const Table& table = loadedTable();
    if (!table.ok()) {
        state.SkipWithError("the generated table did not load whole");
        return;
    }
    const fs::path target = Files::get().folder / "All.csv";
    for (auto _ : state) {
        const std::vector<std::string> lines = rokkel::exportAllLines(*table.result.grid);
        rokkel::writeFileSafely(target, rokkel::joinLinesCrLf(lines));
    }
    state.counters["csv_MB"] = static_cast<double>(fs::file_size(target)) / kMB;
}
BENCHMARK(BM_ExportAllFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Reading an Export All file back into a freshly loaded copy of the table: every cell becomes an edit.
void BM_ImportCsvLines(benchmark::State& state) {
    const Table& source = loadedTable();
    if (!source.ok()) {
        state.SkipWithError("the generated table did not load whole");
        return;
    }
    const std::vector<std::string> lines =
        rokkel::splitLines(rokkel::joinLinesCrLf(rokkel::exportAllLines(*source.result.grid)));
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>();
        state.ResumeTiming();
        rokkel::importCsvLines(*table->result.grid, lines);
        benchmark::DoNotOptimize(table->result.grid.get());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * textSize(lines)));
}
BENCHMARK(BM_ImportCsvLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
