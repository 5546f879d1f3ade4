// What the patch formats cost on a big table: a 10,000-line DBC Patcher file applied to the 50,000-row
// table (half of its lines for rows the table has, half for new keys, so rows are appended as it goes), and
// 10,000 rows marked whole exported in both formats and the new format read back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "exchange/newpatchformat.h"
#include "exchange/patcherformat.h"
#include "table/dbcreader.h"
#include "table/fielddefinitions.h"
#include "table/tablegrid.h"
#include "tablegenerator.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 50000;
constexpr int kFields = 234;
constexpr int kPatchLines = 10000;
constexpr int kMarkedRows = 10000;

// The generated table, written once per run into a folder of its own that goes away at exit.
class GeneratedFiles {
public:
    static const GeneratedFiles& get() {
        static const GeneratedFiles files;
        return files;
    }

    fs::path dbc;
    fs::path ini;

    GeneratedFiles(const GeneratedFiles&) = delete;
    GeneratedFiles& operator=(const GeneratedFiles&) = delete;
    ~GeneratedFiles() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

private:
    GeneratedFiles() {
        std::random_device entropy;
        folder_ = fs::temp_directory_path() / ("rokkel-bench-patch-" + std::to_string(entropy()));
        fs::create_directories(folder_);
        dbc = folder_ / "Spell.dbc";
        ini = rokkel::bench::writeSpellLikeTable(dbc, kRecords, kFields);
    }

    fs::path folder_;
};

// A freshly loaded table; the patches change it, so every run gets its own.
std::unique_ptr<rokkel::TableGrid> loadTable() {
    const auto& files = GeneratedFiles::get();
    rokkel::FieldDefinitionTable definitions;
    rokkel::DbcLoadResult result = rokkel::readDbcFile(files.dbc, definitions, files.ini);
    if (!result.problem.empty() || !result.grid || result.grid->dataRowCount() != kRecords) return nullptr;
    return std::move(result.grid);
}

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
        auto grid = loadTable();
        if (!grid) {
            state.SkipWithError("the generated table did not load whole");
            return;
        }
        state.ResumeTiming();

        appended = rokkel::applyPatcherText(*grid, patch).appendedRows;
        benchmark::DoNotOptimize(grid.get());

        state.PauseTiming();
        grid.reset();  // freeing the table is not what we time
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
    auto grid = loadTable();
    if (!grid) {
        state.SkipWithError("the generated table did not load whole");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        markRows(*grid);
        state.ResumeTiming();

        const std::string text = Export(*grid, rokkel::noProgress());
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
    auto grid = loadTable();
    if (!grid) {
        state.SkipWithError("the generated table did not load whole");
        return;
    }
    markRows(*grid);
    const std::string ini = rokkel::exportNewPatch(*grid);
    int rows = 0;
    for (auto _ : state) {
        rows = rokkel::importNewPatch(*grid, ini);
        benchmark::DoNotOptimize(grid.get());
    }
    state.SetItemsProcessed(state.iterations() * kMarkedRows);
    state.counters["rows_with_section"] = rows;
}
BENCHMARK(BM_ImportNewPatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
