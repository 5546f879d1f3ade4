// What the spell tools cost on the 50,000-row table: comparing 50 IDs spread over the whole table in each
// mode, and copying a record (found by one pass over the keys) under a new ID.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchtables.h"
#include "memoryuse.h"
#include "spells/recordcompare.h"
#include "spells/recordcopy.h"
#include "table/tablegrid.h"

namespace {

using rokkel::bench::loadedWhole;

constexpr int kComparedIds = 50;

// The keys of 50 rows spread over the table, the last one near its end, as a user types them.
std::string spreadIds(const rokkel::TableGrid& grid) {
    std::string ids;
    const int rows = grid.dataRowCount();
    for (int i = 1; i <= kComparedIds; ++i) {
        if (i > 1) ids += ',';
        ids += grid.text(1, i * rows / kComparedIds);
    }
    return ids;
}

void BM_Compare50Ids(benchmark::State& state) {
    const auto& table = rokkel::bench::loadedBigTable();
    if (!loadedWhole(state, table)) return;
    const auto mode = static_cast<rokkel::CompareMode>(state.range(0));
    const std::string ids = spreadIds(table.grid());
    double heapPeak = 0;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t heapBefore = rokkel::bench::heapBytesInUse();
        rokkel::bench::resetHeapPeak();
        state.ResumeTiming();

        const rokkel::TableGrid comparison = rokkel::compareRecords(table.grid(), ids, mode);
        benchmark::DoNotOptimize(&comparison);

        state.PauseTiming();
        heapPeak = static_cast<double>(rokkel::bench::heapPeakBytes() - heapBefore);
        found = 0;
        for (int r = 1; r < comparison.rowCount(); ++r) found += !comparison.text(0, r).empty();
        state.ResumeTiming();
    }
    if (found != kComparedIds) state.SkipWithError("not every ID was found");
    state.counters["ids_found"] = found;
    state.counters["heap_peak_KB"] = heapPeak / 1e3;
    const char* labels[] = {"entire rows", "same columns", "different columns"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_Compare50Ids)->Unit(benchmark::kMillisecond)->DenseRange(0, 2);

// One record near the end of the table copied under a new ID; the copy is taken off again untimed.
void BM_CopyRecord(benchmark::State& state) {
    auto table = std::make_unique<rokkel::bench::LoadedBigTable>();
    if (!loadedWhole(state, *table)) return;
    rokkel::TableGrid& grid = table->grid();
    const int rows = grid.rowCount();
    const std::string source = grid.text(1, rows - 10);
    for (auto _ : state) {
        const int copies = rokkel::copyRecord(grid, source, "999999");
        benchmark::DoNotOptimize(copies);

        state.PauseTiming();
        if (copies != 1) state.SkipWithError("the record was not copied once");
        grid.setRowCount(rows);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows - 1;
}
BENCHMARK(BM_CopyRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
