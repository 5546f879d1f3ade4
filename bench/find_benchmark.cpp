// What a search through a big table costs: a text that is not in the table makes the search visit every
// cell, the longest a find, a "no more occurences" check or a replace all can take.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>

#include "benchtables.h"
#include "memoryuse.h"
#include "table/gridsearch.h"
#include "table/tablegrid.h"

namespace {

struct SweepCase {
    const char* label;
    const char* text;
    rokkel::SearchOptions options;
};

// Texts that are nowhere in the table. A word cannot be in a number, so numeric columns are passed over
// whole. A negative fraction can only be in a negative float (or one written with an exponent), and only
// those are written out. Plain digits could be in any number: the integer columns whose values are too
// short for them are passed over, the other integers compared as values, and the floats written out only
// where their value leaves the digits possible (the slowest search there is).
const SweepCase kSweeps[] = {
    {"word, down the columns", "Rokkel", {}},
    {"word, along the rows", "Rokkel", {.direction = rokkel::SearchDirection::LeftToRight}},
    {"word, case sensitive", "Rokkel", {.caseSensitive = true}},
    {"word, whole words", "Rokkel", {.wholeWords = true}},
    {"wildcards", "Rok*kel?", {.wildcards = true}},
    {"fraction, down the columns", "-98765.4321", {}},
    {"fraction, along the rows", "-98765.4321", {.direction = rokkel::SearchDirection::LeftToRight}},
    {"digits, down the columns", "9876543210", {}},
    {"digits, along the rows", "9876543210", {.direction = rokkel::SearchDirection::LeftToRight}},
};

void BM_FindAbsentText(benchmark::State& state) {
    const auto& table = rokkel::bench::loadedBigTable();
    if (!rokkel::bench::loadedWhole(state, table)) return;
    const SweepCase& sweep = kSweeps[state.range(0)];
    const auto& grid = table.grid();
    double heapPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t heapBefore = rokkel::bench::heapBytesInUse();
        rokkel::bench::resetHeapPeak();
        state.ResumeTiming();

        const auto found =
            rokkel::findNext(grid, sweep.text, sweep.options, {0, 1}, rokkel::SearchFrom::Beginning);
        benchmark::DoNotOptimize(found);

        state.PauseTiming();
        heapPeak = static_cast<double>(rokkel::bench::heapPeakBytes() - heapBefore);
        if (found) state.SkipWithError("the text was found after all");
        state.ResumeTiming();
    }
    const auto cells = static_cast<std::int64_t>(grid.dataRowCount()) * grid.columnCount();
    state.SetItemsProcessed(state.iterations() * cells);
    state.counters["cells"] = static_cast<double>(cells);
    // How the columns were loaded: words skip the numeric ones, digits have to look at many of them.
    int floats = 0;
    int integers = 0;
    for (rokkel::CellFormat format : grid.loadedRecords()->formats) {
        floats += format == rokkel::CellFormat::Float;
        integers += format == rokkel::CellFormat::Decimal || format == rokkel::CellFormat::Hex;
    }
    state.counters["float_cols"] = floats;
    state.counters["int_cols"] = integers;
    // What the search kept on the heap at most: one buffer, not a string per cell.
    state.counters["heap_peak_KB"] = heapPeak / 1e3;
    state.SetLabel(sweep.label);
}
BENCHMARK(BM_FindAbsentText)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->DenseRange(0, std::size(kSweeps) - 1);

}  // namespace

BENCHMARK_MAIN();
