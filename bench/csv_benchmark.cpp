// What the CSV commands cost on a big table: the lines of Export All (every cell turned into text and
// quoted where it must be), the same written to disk as the command does, and the import of that file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "benchtables.h"
#include "exchange/csvexchange.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;

using rokkel::bench::LoadedBigTable;
using rokkel::bench::loadedBigTable;
using rokkel::bench::loadedWhole;

constexpr double kMB = 1e6;

std::size_t textSize(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    return size;
}

// The lines Export All builds before it asks for the file name.
void BM_ExportAllLines(benchmark::State& state) {
    const LoadedBigTable& table = loadedBigTable();
    if (!loadedWhole(state, table)) return;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::string> lines = rokkel::exportAllLines(table.grid());
        bytes = textSize(lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["csv_MB"] = static_cast<double>(bytes) / kMB;
}
BENCHMARK(BM_ExportAllLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole command less its dialog: the text, written through the safe writer; beside it the floors of
// writing the same bytes (already in memory) over a file, and to a new file that replaces the old one.
void BM_ExportAllFile(benchmark::State& state) {
    const LoadedBigTable& table = loadedBigTable();
    if (!loadedWhole(state, table)) return;
    const fs::path target = rokkel::bench::bigTableFiles().folder / "All.csv";
    double best = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rokkel::writeFileSafely(target, rokkel::exportAllText(table.grid()));
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const std::string text = rokkel::exportAllText(table.grid());
    double floor = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::ofstream out(rokkel::bench::bigTableFiles().folder / "Floor.csv",
                          std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        floor =
            std::min(floor, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // And written to a new file that then replaces the old one, as a safe writer must.
    double replace = 1e9;
    for (int i = 0; i < 5; ++i) {
        const fs::path temporary = rokkel::bench::bigTableFiles().folder / "Floor.tmp";
        const auto start = std::chrono::steady_clock::now();
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        fs::rename(temporary, rokkel::bench::bigTableFiles().folder / "Floor.csv");
        replace =
            std::min(replace, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["csv_MB"] = static_cast<double>(fs::file_size(target)) / kMB;
    state.counters["best_ms"] = best * 1e3;
    state.counters["write_floor_ms"] = floor * 1e3;
    state.counters["x_floor"] = best / floor;
    state.counters["replace_floor_ms"] = replace * 1e3;
    state.counters["x_replace_floor"] = best / replace;
}
BENCHMARK(BM_ExportAllFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Reading an Export All file back into a freshly loaded copy of the table: every cell becomes an edit.
void BM_ImportCsvLines(benchmark::State& state) {
    const LoadedBigTable& source = loadedBigTable();
    if (!loadedWhole(state, source)) return;
    const std::vector<std::string> lines =
        rokkel::splitLines(rokkel::joinLinesCrLf(rokkel::exportAllLines(source.grid())));
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<LoadedBigTable>();
        state.ResumeTiming();
        rokkel::importCsvLines(table->grid(), lines);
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
