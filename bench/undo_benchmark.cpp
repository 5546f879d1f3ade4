// What undo costs on the big table: a Replace all over every cell taken back and done again as one step,
// and the heap the step keeps. The history keeps the replaced cells only, never a copy of the table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <memory>

#include "benchtables.h"
#include "memoryuse.h"
#include "table/gridhistory.h"
#include "table/gridsearch.h"

namespace {

constexpr double kMB = 1e6;

struct ReplaceCase {
    const char* label;
    const char* text;
    const char* replacement;
    rokkel::SearchOptions options;
};

const ReplaceCase kReplaces[] = {
    {"a letter in every text", "e", "E", {.caseSensitive = true}},
    {"a digit in every number and text", "7", "8", {}},
};

void BM_UndoReplaceAll(benchmark::State& state) {
    const ReplaceCase& replace = kReplaces[state.range(0)];
    double changed = 0, replaceMs = 0, redoMs = 0, stepHeap = 0, keptHeap = 0, peakHeap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<rokkel::bench::LoadedBigTable>();
        if (!rokkel::bench::loadedWhole(state, *table)) return;
        rokkel::TableGrid& grid = table->grid();
        rokkel::GridHistory history(grid);
        const std::size_t heapBefore = rokkel::bench::heapBytesInUse();
        rokkel::bench::resetHeapPeak();
        auto started = std::chrono::steady_clock::now();
        {
            rokkel::UndoStep step(grid);
            changed = static_cast<double>(
                rokkel::replaceAll(grid, replace.text, replace.replacement, replace.options, {0, 1}).size());
        }
        replaceMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        stepHeap = static_cast<double>(rokkel::bench::heapBytesInUse() - heapBefore);
        state.ResumeTiming();

        history.undo();  // what is timed

        state.PauseTiming();
        keptHeap = static_cast<double>(rokkel::bench::heapBytesInUse() - heapBefore);
        started = std::chrono::steady_clock::now();
        history.redo();
        redoMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        peakHeap = static_cast<double>(rokkel::bench::heapPeakBytes() - heapBefore);
        table.reset();
        state.ResumeTiming();
    }
    state.counters["cells_changed"] = changed;
    state.counters["replace_ms"] = replaceMs;
    state.counters["redo_ms"] = redoMs;
    // The replaced texts in the grid and the step that can take them back.
    state.counters["after_replace_MB"] = stepHeap / kMB;
    // After the undo the grid is as loaded; what is left is the step, holding the texts for a redo.
    state.counters["undo_step_MB"] = keptHeap / kMB;
    state.counters["peak_MB"] = peakHeap / kMB;
    state.counters["table_file_MB"] = static_cast<double>(rokkel::bench::bigTableFiles().size) / kMB;
    state.SetLabel(replace.label);
}
BENCHMARK(BM_UndoReplaceAll)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->DenseRange(0, std::size(kReplaces) - 1);

}  // namespace

BENCHMARK_MAIN();
