// The unattended job ("rokkel /i table patch", as scripts run it) on the big table, through the real
// program without a display, against the floor of moving the same bytes in the same run: cat of the table
// and the patch, cp of the table written. The job pauses for 3 s in all (so that a watching user sees each
// step); what is reported is the time beyond them. Its peak memory is that of the program process alone,
// less what the program takes running the same job on a one-row table.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "benchtables.h"
#include "tablegenerator.h"
#include "util/files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using rokkel::bench::bigTableFiles;
using rokkel::bench::bigTablePatch;

constexpr int kRecords = rokkel::bench::kBigTableRecords;
constexpr int kFields = rokkel::bench::kBigTableFields;
constexpr int kPatchLines = 1000;
constexpr double kPauseSeconds = 3.0;
constexpr double kMiB = 1024.0 * 1024.0;

struct Run {
    double wall = 0;     // seconds
    double peakMiB = 0;  // the process's highest resident set
    bool ok = false;
};

// Runs a program (no shell in between, so that the peak is the program's own) and waits for it.
Run run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Run result;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return result;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return result;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    result.wall = elapsed.count();
    result.peakMiB = static_cast<double>(usage.ru_maxrss) * 1024.0 / kMiB;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}


// A folder of its own per job: the job writes a preset beside the table and rewrites its definitions.
fs::path freshCopy(const fs::path& folder, const fs::path& dbc, const fs::path& ini) {
    fs::create_directories(folder);
    fs::copy_file(dbc, folder / "Big.dbc", fs::copy_options::overwrite_existing);
    fs::copy_file(ini, folder / "Big.ini", fs::copy_options::overwrite_existing);
    return folder / "Big.dbc";
}

void BM_UnattendedJob(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto& files = bigTableFiles();
    const fs::path patch = files.folder / "job-patch.txt";
    rokkel::writeFileSafely(patch, bigTablePatch(kPatchLines));

    // What the program takes on its own: the same job on a table of one row.
    const fs::path small = files.folder / "small";
    fs::create_directories(small);
    const fs::path smallIni = rokkel::bench::writeSpellLikeTable(small / "Small.dbc", 1, kFields);
    const fs::path smallPatch = small / "patch.txt";
    rokkel::writeFileSafely(smallPatch, "1:2=5\r\n");
    Run own;
    for (int i = 0; i < 3; ++i) {  // the best of three: a start-up is short and easily stretched
        const Run next = run({ROKKEL_GUI_PATH, "/i", (small / "Small.dbc").string(), smallPatch.string()});
        if (!next.ok) {
            state.SkipWithError("the job failed on a one-row table");
            return;
        }
        if (i == 0 || next.wall < own.wall) own = next;
    }

    double best = 1e9, bestFloor = 1e9, peak = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path table = freshCopy(files.folder / ("job" + std::to_string(n++)), files.dbc, files.ini);
        state.ResumeTiming();
        const Run job = run({ROKKEL_GUI_PATH, "/i", table.string(), patch.string()});
        state.PauseTiming();
        if (!job.ok) {
            state.SkipWithError("the job failed");
            return;
        }
        const Run readBoth =
            run({"sh", "-c", "cat \"$0\" \"$1\" > /dev/null", files.dbc.string(), patch.string()});
        const Run copy = run({"cp", table.string(), (files.folder / "JobCopy.dbc").string()});
        best = std::min(best, job.wall - kPauseSeconds);
        bestFloor = std::min(bestFloor, readBoth.wall + copy.wall);
        peak = std::max(peak, job.peakMiB);
        state.SetIterationTime(job.wall - kPauseSeconds);
        fs::remove_all(table.parent_path());
        state.ResumeTiming();
    }
    const double fileMiB = static_cast<double>(files.size) / kMiB;
    state.counters["best_beyond_pauses_ms"] = best * 1e3;
    state.counters["cat_cp_ms"] = bestFloor * 1e3;
    state.counters["x_cat_cp"] = best / bestFloor;
    // What the program takes to start, show its windows and end, whatever the table: the same job on a
    // one-row table, beyond its pauses. The rest is what the big table costs.
    const double ownSeconds = own.wall - kPauseSeconds;
    state.counters["own_beyond_pauses_ms"] = ownSeconds * 1e3;
    state.counters["x_cat_cp_beyond_own"] = (best - ownSeconds) / bestFloor;
    state.counters["own_MiB"] = own.peakMiB;
    state.counters["peak_beyond_own_MiB"] = peak - own.peakMiB;
    state.counters["file_MiB"] = fileMiB;
    state.counters["x_file"] = (peak - own.peakMiB) / fileMiB;
}
BENCHMARK(BM_UnattendedJob)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
