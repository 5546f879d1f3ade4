// What opening a big table costs, and what turning its cells into text costs afterwards: the screenful the
// view asks for while scrolling, and every cell once as a full search would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "benchtables.h"
#include "memoryuse.h"
#include "table/dbcreader.h"
#include "table/fielddefinitions.h"
#include "table/tablegrid.h"

namespace {

using rokkel::bench::bigTableFiles;
using rokkel::bench::loadedBigTable;
using rokkel::bench::loadedWhole;

constexpr int kScreenRows = 40;
constexpr double kMB = 1e6;

double megabytes(double bytes) {
    return bytes / kMB;
}

// The floor: the file's bytes into memory with nothing else done.
void BM_ReadFileBytes(benchmark::State& state) {
    const auto& files = bigTableFiles();
    for (auto _ : state) {
        std::ifstream in(files.dbc, std::ios::binary);
        in.seekg(0, std::ios::end);
        const auto size = static_cast<std::size_t>(in.tellg());
        in.seekg(0);
        auto buffer = std::make_unique_for_overwrite<char[]>(size);
        in.read(buffer.get(), static_cast<std::streamsize>(size));
        if (!in) state.SkipWithError("could not read the generated table");
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.size));
    state.counters["file_MB"] = megabytes(static_cast<double>(files.size));
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond)->Iterations(20);

// cat: the file read through a small buffer, to nowhere. Returns the seconds it took.
double catSeconds(const std::filesystem::path& path) {
    const auto start = std::chrono::steady_clock::now();
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) return 0;
    static char buffer[128 * 1024];
    while (std::fread(buffer, 1, sizeof buffer, file) == sizeof buffer) benchmark::DoNotOptimize(buffer[0]);
    std::fclose(file);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Opening the table, and what the open table holds: the heap it keeps after the load (counted at operator
// new), the highest the heap went during the load, and the growth of the resident set, each also as a
// multiple of the file's size.
void BM_LoadDbc(benchmark::State& state) {
    const auto& files = bigTableFiles();
    auto definitions = std::make_unique<rokkel::FieldDefinitionTable>();
    const double fileBytes = static_cast<double>(files.size);
    double held = 0;
    double peak = 0;
    double resident = 0;
    bool haveResident = false;
    double best = 1e9;

    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t heapBefore = rokkel::bench::heapBytesInUse();
        rokkel::bench::resetHeapPeak();
        const auto residentBefore = rokkel::bench::residentBytes();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        rokkel::DbcLoadResult result = rokkel::readDbcFile(files.dbc, *definitions, files.ini);
        benchmark::DoNotOptimize(result.grid.get());
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        state.PauseTiming();
        held = static_cast<double>(rokkel::bench::heapBytesInUse() - heapBefore);
        peak = static_cast<double>(rokkel::bench::heapPeakBytes() - heapBefore);
        const auto residentAfter = rokkel::bench::residentBytes();
        if (residentBefore && residentAfter) {
            haveResident = true;
            resident = static_cast<double>(*residentAfter) - static_cast<double>(*residentBefore);
        }
        loadedWhole(state, result);
        result = {};  // a later open would free the old table too, but that is not what we time here
        state.ResumeTiming();
    }

    // The floor in the same run: cat of the file (best of ten); the goal is at most 1.5 times that.
    double cat = 1e9;
    for (int i = 0; i < 10; ++i) cat = std::min(cat, catSeconds(files.dbc));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.size));
    state.counters["best_ms"] = best * 1e3;
    state.counters["cat_ms"] = cat * 1e3;
    state.counters["x_cat"] = best / cat;
    state.counters["file_MB"] = megabytes(fileBytes);
    state.counters["held_MB"] = megabytes(held);
    state.counters["held_per_file"] = held / fileBytes;
    state.counters["peak_MB"] = megabytes(peak);
    state.counters["peak_per_file"] = peak / fileBytes;
    if (haveResident) {
        state.counters["rss_MB"] = megabytes(resident);
        state.counters["rss_per_file"] = resident / fileBytes;
    }
}
BENCHMARK(BM_LoadDbc)->Unit(benchmark::kMillisecond)->Iterations(20);

// One screenful of texts at a random place, as the view asks for them while scrolling.
void BM_FormatVisibleCells(benchmark::State& state) {
    const auto& table = loadedBigTable();
    if (!loadedWhole(state, table)) return;
    const auto& grid = table.grid();
    rokkel::bench::Positions positions;
    std::size_t textBytes = 0;
    for (auto _ : state) {
        const int top = 1 + positions.below(grid.dataRowCount() - kScreenRows + 1);
        for (int r = top; r < top + kScreenRows; ++r)
            for (int c = 0; c < grid.columnCount(); ++c) {
                std::string text = grid.text(c, r);
                textBytes += text.size();
                benchmark::DoNotOptimize(text.data());
            }
    }
    benchmark::DoNotOptimize(textBytes);
    state.SetItemsProcessed(state.iterations() * kScreenRows * grid.columnCount());
    state.counters["cells"] = static_cast<double>(kScreenRows * grid.columnCount());
}
BENCHMARK(BM_FormatVisibleCells)->Unit(benchmark::kMillisecond);

// Every cell's text once, into one reused string, as a search through the whole table reads them.
void BM_FormatAllCells(benchmark::State& state) {
    const auto& table = loadedBigTable();
    if (!loadedWhole(state, table)) return;
    const auto& grid = table.grid();
    std::string text;
    std::size_t textBytes = 0;
    for (auto _ : state) {
        textBytes = 0;
        for (int r = 1; r < grid.rowCount(); ++r)
            for (int c = 0; c < grid.columnCount(); ++c) {
                text.clear();
                grid.appendText(text, c, r);
                textBytes += text.size();
                benchmark::DoNotOptimize(text.data());
            }
    }
    const auto cells = static_cast<std::int64_t>(grid.dataRowCount()) * grid.columnCount();
    state.SetItemsProcessed(state.iterations() * cells);
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["text_MB"] = megabytes(static_cast<double>(textBytes));
    // Seconds per cell, shown with its SI prefix (ns).
    state.counters["time_per_cell"] =
        benchmark::Counter(static_cast<double>(state.iterations() * cells),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormatAllCells)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same, one cell format at a time (all cells of the columns loaded with it), to see which costs most.
void BM_FormatColumnsOfFormat(benchmark::State& state) {
    const auto& table = loadedBigTable();
    if (!loadedWhole(state, table)) return;
    const auto& grid = table.grid();
    const auto format = static_cast<rokkel::CellFormat>(state.range(0));
    std::vector<int> columns;
    for (int c = 1; c < grid.columnCount(); ++c)
        if (grid.loadedRecords()->formats[static_cast<std::size_t>(c)] == format) columns.push_back(c);
    std::string text;
    for (auto _ : state) {
        for (int r = 1; r < grid.rowCount(); ++r)
            for (int c : columns) {
                text.clear();
                grid.appendText(text, c, r);
                benchmark::DoNotOptimize(text.data());
            }
    }
    const auto cells =
        static_cast<std::int64_t>(grid.dataRowCount()) * static_cast<std::int64_t>(columns.size());
    state.SetItemsProcessed(state.iterations() * cells);
    state.counters["columns"] = static_cast<double>(columns.size());
    // Seconds per cell, shown with its SI prefix (ns).
    state.counters["time_per_cell"] =
        benchmark::Counter(static_cast<double>(state.iterations() * cells),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    static constexpr const char* kNames[] = {"empty", "string", "float", "decimal", "hex"};
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_FormatColumnsOfFormat)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(static_cast<int>(rokkel::CellFormat::String))
    ->Arg(static_cast<int>(rokkel::CellFormat::Float))
    ->Arg(static_cast<int>(rokkel::CellFormat::Decimal))
    ->Arg(static_cast<int>(rokkel::CellFormat::Hex));

}  // namespace

BENCHMARK_MAIN();
