/*
 * Builds the big benchmark table once per run in a temporary folder, reads it back through the
 * loader, and makes patch text for it. bigTableFiles keeps a function-local static
 * GeneratedFolder, so the first call writes the DBC and definition files and the folder is removed
 * when statics are destroyed at exit. Each LoadedBigTable reads those files anew, while
 * loadedBigTable shares one copy for the whole run. The patch builders use fixed xorshift seeds,
 * so every run gets the same text.
 */
#include "benchtables.h"

#include <algorithm>
#include <random>
#include <string>
#include <system_error>

#include "tablegenerator.h"

namespace rokkel::bench {

namespace {

namespace fs = std::filesystem;

// Owns the folder for the life of the program.
class GeneratedFolder {
public:
    GeneratedFolder() {
        std::random_device entropy;
        // A random number in the name makes runs at the same time unlikely to share a folder.
        files.folder = fs::temp_directory_path() / ("rokkel-bench-" + std::to_string(entropy()));
        fs::create_directories(files.folder);
        files.dbc = files.folder / "Spell.dbc";
        files.ini = writeSpellLikeTable(files.dbc, kBigTableRecords, kBigTableFields);
        files.size = fs::file_size(files.dbc);
    }
    GeneratedFolder(const GeneratedFolder&) = delete;
    GeneratedFolder& operator=(const GeneratedFolder&) = delete;
    ~GeneratedFolder() {
        // The error_code overload keeps a failed removal from throwing out of a destructor at
        // exit.
        std::error_code ignored;
        fs::remove_all(files.folder, ignored);
    }

    BigTableFiles files;
};

bool holdsWholeTable(const DbcLoadResult& result) {
    // The grid has one more row and column than the table has records and fields: 50000 records by
    // 234 fields give 50001 rows and 235 columns.
    return result.grid && result.problem.empty() && result.grid->rowCount() == kBigTableRecords + 1 &&
           result.grid->columnCount() == kBigTableFields + 1;
}

}  // namespace

const BigTableFiles& bigTableFiles() {
    // Built on first call, so the table is written only if some benchmark asks for it.
    static const GeneratedFolder folder;
    return folder.files;
}

LoadedBigTable::LoadedBigTable() : definitions(std::make_unique<FieldDefinitionTable>()) {
    const BigTableFiles& files = bigTableFiles();
    result = readDbcFile(files.dbc, *definitions, files.ini);
}

bool LoadedBigTable::whole() const {
    return holdsWholeTable(result);
}

const LoadedBigTable& loadedBigTable() {
    static const LoadedBigTable table;
    return table;
}

bool loadedWhole(benchmark::State& state, const DbcLoadResult& result) {
    if (holdsWholeTable(result)) return true;
    state.SkipWithError("the generated table did not load whole");
    return false;
}

bool loadedWhole(benchmark::State& state, const LoadedBigTable& table) {
    return loadedWhole(state, table.result);
}

// A DBC Patcher file for the big table: nine lines in ten change five fields of a row the table has, every
// tenth adds a row with every field (so that the save that follows succeeds). Digits read as every kind.
std::string bigTablePatch(int lines) {
    std::string patch;
    // The same seed and shifts as Positions, so the patch text is the same on every run.
    std::uint32_t seed = 2463534242u;
    auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    for (int line = 0; line < lines; ++line) {
        if (line % 10 == 9) {
            patch += std::to_string(kBigTableRecords + 1 + line) + ":";
            for (int field = 1; field < kBigTableFields; ++field) {
                if (field > 1) patch += ',';
                patch += std::to_string(field) + "=" + std::to_string(next() % 100);
            }
        } else {
            // An existing ID from 1 to 50000, with five field numbers from 1 to 233 and values
            // below 100000.
            patch += std::to_string(1 + next() % kBigTableRecords) + ":";
            for (int item = 0; item < 5; ++item) {
                if (item > 0) patch += ',';
                patch += std::to_string(1 + next() % (kBigTableFields - 1)) + "=" + std::to_string(next() % 100000);
            }
        }
        patch += "\r\n";
    }
    return patch;
}

std::string bigTableRowsPatch(int rows) {
    std::string patch;
    Positions positions;
    // With more rows than records, the stepped IDs below would repeat.
    rows = std::min(rows, kBigTableRecords);
    for (int line = 0; line < rows; ++line) {
        // Spread over the whole table: the IDs 1 .. kBigTableRecords in steps that leave no row out twice.
        const long long id = 1 + static_cast<long long>(line) * kBigTableRecords / rows;
        patch += std::to_string(id) + ":";
        for (int item = 0; item < 5; ++item) {
            if (item > 0) patch += ',';
            patch += std::to_string(1 + positions.below(kBigTableFields - 1)) + "=" +
                     std::to_string(positions.below(100000));
        }
        patch += "\r\n";
    }
    return patch;
}

}  // namespace rokkel::bench
