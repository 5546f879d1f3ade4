// rokkel-cli on the big table, run as a script runs it, against the floor of moving the same bytes with
// cat and cp in the same run (and with cp to a new file renamed over the old one, as a safe writer must): apply-patch with a 1,000-line patch (reads the table and the patch, writes
// a table of about the same size) and export-csv (reads the table, writes the CSV text).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>

#include "benchtables.h"
#include "tablegenerator.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;
using rokkel::bench::bigTableFiles;
using rokkel::bench::bigTablePatch;

constexpr int kRecords = rokkel::bench::kBigTableRecords;
constexpr int kFields = rokkel::bench::kBigTableFields;
constexpr int kPatchLines = 1000;

std::string quoted(const fs::path& path) {
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

// The processor time (user and system) of every child that has ended, in seconds. Other programs on a
// busy machine stretch the wall time of a run, not this.
double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct RunTime {
    double wall = 0, cpu = 0;
};

// Runs a shell command and returns its times in seconds; a failure ends the benchmark.
RunTime timedRun(benchmark::State& state, const std::string& command) {
    const double cpuBefore = childrenCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (status != 0) state.SkipWithError(("failed: " + command).c_str());
    return {elapsed.count(), childrenCpuSeconds() - cpuBefore};
}


// Times the command and the floor in turn, as the command's time with the floor beside it.
void compare(benchmark::State& state, const std::string& command, const std::string& floor,
             const std::string& replaceFloor, const fs::path& written) {
    RunTime commandTotal, floorTotal;
    for (auto _ : state) {
        const RunTime commandTime = timedRun(state, command);
        const RunTime floorTime = timedRun(state, floor);
        if (state.error_occurred()) return;
        commandTotal.wall += commandTime.wall;
        commandTotal.cpu += commandTime.cpu;
        floorTotal.wall += floorTime.wall;
        floorTotal.cpu += floorTime.cpu;
        state.SetIterationTime(commandTime.wall);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cat_cp_ms"] = floorTotal.wall / n * 1e3;
    state.counters["x_cat_cp"] = commandTotal.wall / floorTotal.wall;
    state.counters["cpu_ms"] = commandTotal.cpu / n * 1e3;
    state.counters["cat_cp_cpu_ms"] = floorTotal.cpu / n * 1e3;
    // The same with the copy made beside its target and renamed over it, as a safe writer must.
    RunTime replaceTotal;
    for (int i = 0; i < state.iterations(); ++i) {
        const RunTime replaceTime = timedRun(state, replaceFloor);
        replaceTotal.wall += replaceTime.wall;
    }
    state.counters["cat_cp_mv_ms"] = replaceTotal.wall / n * 1e3;
    state.counters["x_cat_cp_mv"] = commandTotal.wall / replaceTotal.wall;
    std::error_code ec;
    state.counters["written_MB"] = static_cast<double>(fs::file_size(written, ec)) / 1e6;
}

void BM_CliApplyPatch(benchmark::State& state) {
    const auto& files = bigTableFiles();
    const fs::path patch = files.folder / "patch.txt";
    rokkel::writeFileSafely(patch, bigTablePatch(kPatchLines));
    const fs::path out = files.folder / "Out.dbc";
    const std::string command = std::string("'") + ROKKEL_CLI_PATH + "' apply-patch " + quoted(files.dbc) +
                                " " + quoted(patch) + " -o " + quoted(out);
    // The floor reads what the command reads and writes what it wrote.
    timedRun(state, command);
    if (state.error_occurred()) return;
    const std::string read = "cat " + quoted(files.dbc) + " " + quoted(patch) + " > /dev/null && ";
    const std::string floor = read + "cp " + quoted(out) + " " + quoted(files.folder / "Copy.dbc");
    const std::string replaceFloor = read + "cp " + quoted(out) + " " + quoted(files.folder / "Copy.tmp") +
                                     " && mv " + quoted(files.folder / "Copy.tmp") + " " +
                                     quoted(files.folder / "Copy.dbc");
    compare(state, command, floor, replaceFloor, out);
}
BENCHMARK(BM_CliApplyPatch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_CliExportCsv(benchmark::State& state) {
    const auto& files = bigTableFiles();
    const fs::path out = files.folder / "All.csv";
    const std::string command =
        std::string("'") + ROKKEL_CLI_PATH + "' export-csv " + quoted(files.dbc) + " -o " + quoted(out);
    timedRun(state, command);
    if (state.error_occurred()) return;
    const std::string read = "cat " + quoted(files.dbc) + " > /dev/null && ";
    const std::string floor = read + "cp " + quoted(out) + " " + quoted(files.folder / "Copy.csv");
    const std::string replaceFloor = read + "cp " + quoted(out) + " " + quoted(files.folder / "Copy.tmp") +
                                     " && mv " + quoted(files.folder / "Copy.tmp") + " " +
                                     quoted(files.folder / "Copy.csv");
    compare(state, command, floor, replaceFloor, out);
}
BENCHMARK(BM_CliExportCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
