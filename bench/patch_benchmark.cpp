// What the patch formats cost on a big table: a 10,000-line DBC Patcher file applied to the 50,000-row
// table (half of its lines for rows the table has, half for new keys, so rows are appended as it goes), and
// 10,000 rows marked whole exported in both formats and the new format read back.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "benchtables.h"
#include "exchange/newpatchformat.h"
#include "exchange/patcherformat.h"
#include "table/tablegrid.h"

namespace {

using rokkel::bench::LoadedBigTable;
using rokkel::bench::loadedWhole;

constexpr int kRecords = rokkel::bench::kBigTableRecords;
constexpr int kFields = rokkel::bench::kBigTableFields;
constexpr int kPatchLines = 10000;
constexpr int kMarkedRows = 10000;

// Lines of five items each: the even lines for IDs the table has (spread over all of it, repeats
// allowed), the odd ones for new IDs past its end; one item in four quoted for a value with a comma.
std::string makePatch() {
    std::mt19937 random(20240601);
    std::string patch;
    for (int line = 0; line < kPatchLines; ++line) {
        const int key = line % 2 == 0 ? 1 + static_cast<int>(random() % kRecords) : kRecords + 1 + line;
        patch += std::to_string(key) + ":";
        for (int item = 0; item < 5; ++item) {
            const int field = 1 + static_cast<int>(random() % (kFields - 1));
            if (item > 0) patch += ',';
            patch += std::to_string(field) + "=";
            if (item == 3)
                patch += "\"value, " + std::to_string(line) + "\"";
            else
                patch += std::to_string(random() % 100000);
        }
        patch += "\r\n";
    }
    return patch;
}

void BM_ApplyPatcherText(benchmark::State& state) {
    const std::string patch = makePatch();
    int appended = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<LoadedBigTable>();  // the patch changes it, so every run gets its own
        if (!loadedWhole(state, *table)) return;
        state.ResumeTiming();

        appended = rokkel::applyPatcherText(table->grid(), patch).appendedRows;
        benchmark::DoNotOptimize(table->result.grid.get());

        state.PauseTiming();
        table.reset();  // freeing the table is not what we time
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPatchLines);
    state.counters["lines"] = kPatchLines;
    state.counters["appended_rows"] = appended;
}
BENCHMARK(BM_ApplyPatcherText)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every fifth row marked whole.
void markRows(rokkel::TableGrid& grid) {
    for (int i = 0; i < kMarkedRows; ++i) grid.setRowMarked(1 + i * (kRecords / kMarkedRows), true);
}

template <std::string (*Export)(rokkel::TableGrid&, rokkel::Progress&)>
void BM_Export(benchmark::State& state) {
    LoadedBigTable table;  // rows get marked: a copy of its own
    if (!loadedWhole(state, table)) return;
    rokkel::TableGrid& grid = table.grid();
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        markRows(grid);
        state.ResumeTiming();

        const std::string text = Export(grid, rokkel::noProgress());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kMarkedRows);
    state.counters["rows"] = kMarkedRows;
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_Export<rokkel::exportPatcherLines>)
    ->Name("BM_ExportPatcherLines")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export<rokkel::exportNewPatch>)->Name("BM_ExportNewPatch")->Unit(benchmark::kMillisecond);

// The 10,000 exported sections read back into the same table.
void BM_ImportNewPatch(benchmark::State& state) {
    LoadedBigTable table;  // rows get marked: a copy of its own
    if (!loadedWhole(state, table)) return;
    rokkel::TableGrid& grid = table.grid();
    markRows(grid);
    const std::string ini = rokkel::exportNewPatch(grid);
    int rows = 0;
    for (auto _ : state) {
        rows = rokkel::importNewPatch(grid, ini);
        benchmark::DoNotOptimize(&grid);
    }
    state.SetItemsProcessed(state.iterations() * kMarkedRows);
    state.counters["rows_with_section"] = rows;
}
BENCHMARK(BM_ImportNewPatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
