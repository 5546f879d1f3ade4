// What saving a big table costs, against the floor of writing the same number of bytes to disk: the table
// as it was loaded (every cell goes back as its raw value), the same table after about a thousand edits
// (those cells are parsed from their texts), and after a patch that changed 40,000 of its rows. Each save
// prints its ratio to a floor measured in the same run, as the machine's speed of the moment varies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <time.h>

#include "benchtables.h"
#include "exchange/patcherformat.h"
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
constexpr int kPatchedRows = 40000;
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

// A second copy after a DBC Patcher file changed five fields in each of kPatchedRows rows.
const LoadedBigTable& patchedTable() {
    static const LoadedBigTable table = [] {
        LoadedBigTable t;
        if (t.whole()) rokkel::applyPatcherText(t.grid(), rokkel::bench::bigTableRowsPatch(kPatchedRows));
        return t;
    }();
    return table;
}

// The processor time of the process (a save copies into the file on a thread of its own): on a machine
// shared with other work, the wall time of a save stretches with their load, this much less.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Took {
    double wall = 1e9, cpu = 1e9;  // the best of the runs so far
    void keepBest(const Took& run) {
        wall = std::min(wall, run.wall);
        cpu = std::min(cpu, run.cpu);
    }
};

template <typename Work>
Took timeOf(Work&& work) {
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            processCpuSeconds() - cpuStart};
}

// The file's bytes, already in memory, written to path (over what it held).
void writeGenerated(const fs::path& path) {
    const std::string& bytes = generatedBytes();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <typename Work>
Took bestOfFive(Work&& work) {
    Took best;
    for (int i = 0; i < 5; ++i) best.keepBest(timeOf(work));
    return best;
}

// The floor in the same run: the file's bytes written over a file.
Took writeFloor() {
    return bestOfFive([] { writeGenerated(bigTableFiles().folder / "Floor.dbc"); });
}

// The floor of any save that keeps the old file until the new one is whole: the bytes written to a new
// file, which then replaces the old one. The file system may do more for a replace than for a write (ext4
// puts the new file's blocks on their way to the disk before the rename).
Took replaceFloor() {
    return bestOfFive([] {
        const fs::path temporary = bigTableFiles().folder / "Floor.tmp";
        writeGenerated(temporary);
        fs::rename(temporary, bigTableFiles().folder / "Floor.dbc");
    });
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

void saveTo(const fs::path& target, const LoadedBigTable& table) {
    rokkel::SaveDbc(target, table.grid(), *table.definitions);
}

// Saves the table every iteration; returns the best times.
Took saveEach(benchmark::State& state, const LoadedBigTable& table, bool sameBytes) {
    if (!loadedWhole(state, table)) return {};
    const fs::path target = bigTableFiles().folder / "Saved.dbc";
    Took best;
    for (auto _ : state) best.keepBest(timeOf([&] { saveTo(target, table); }));
    // The generator builds its string block by the writer's rule, so an untouched table comes back whole.
    if (sameBytes && readWhole(target) != generatedBytes())
        state.SkipWithError("the saved file differs from the one loaded");
    reportFile(state);
    state.counters["best_ms"] = best.wall * 1e3;
    state.counters["best_cpu_ms"] = best.cpu * 1e3;
    return best;
}

// Saving the table just as it was loaded, against writing the file's bytes (goal: at most 1.5 times) and
// against writing them to a new file that replaces the old one.
void BM_SaveDbc(benchmark::State& state) {
    const Took best = saveEach(state, loadedBigTable(), true);
    const Took floor = writeFloor();
    state.counters["write_floor_ms"] = floor.wall * 1e3;
    state.counters["write_floor_cpu_ms"] = floor.cpu * 1e3;
    state.counters["x_floor"] = best.wall / floor.wall;
    state.counters["x_floor_cpu"] = best.cpu / floor.cpu;
    const Took replace = replaceFloor();
    state.counters["replace_floor_ms"] = replace.wall * 1e3;
    state.counters["x_replace_floor"] = best.wall / replace.wall;
}
BENCHMARK(BM_SaveDbc)->Unit(benchmark::kMillisecond)->Iterations(10);

// Saving it after kEdits cells were set.
void BM_SaveDbcEdited(benchmark::State& state) {
    saveEach(state, editedTable(), false);
    state.counters["edited_cells"] = kEdits;
}
BENCHMARK(BM_SaveDbcEdited)->Unit(benchmark::kMillisecond)->Iterations(10);

// Saving it after a patch changed kPatchedRows rows, against the untouched save in the same run (goal: at
// most 1.2 times).
void BM_SaveDbcPatched(benchmark::State& state) {
    const Took best = saveEach(state, patchedTable(), false);
    const fs::path target = bigTableFiles().folder / "Untouched.dbc";
    const LoadedBigTable& untouchedTable = loadedBigTable();  // loaded before the clock runs
    const Took untouched = bestOfFive([&] { saveTo(target, untouchedTable); });
    state.counters["patched_rows"] = kPatchedRows;
    state.counters["untouched_ms"] = untouched.wall * 1e3;
    state.counters["untouched_cpu_ms"] = untouched.cpu * 1e3;
    state.counters["x_untouched"] = best.wall / untouched.wall;
    state.counters["x_untouched_cpu"] = best.cpu / untouched.cpu;
}
BENCHMARK(BM_SaveDbcPatched)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
