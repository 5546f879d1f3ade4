// Both patch formats carry marked cells of a real table into a copy of it: whatever the user marks comes
// back into the very same cells, and no other cell changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "exchange/newpatchformat.h"
#include "exchange/patcherformat.h"
#include "support/tempdir.h"
#include "table/dbcreader.h"

namespace rokkel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Faction.dbc: two locstrings (fields 19 to 26 and 28 to 35, texts with commas and trailing blanks) whose
// flags words show in hex.
std::string factionDefinitions() {
    std::string text = "[Field kind]\r\n";
    for (int f = 19; f <= 35; ++f)
        if (f != 27) text += "Field " + std::to_string(f) + "=ftString\r\n";
    return text + "[Field hex]\r\nField 27=1\r\nField 36=1\r\n";
}

struct SampleTable {
    SampleTable() {
        const fs::path ini = dir.write("Faction.ini", factionDefinitions());
        result = readDbcFile(test::samplesDir() / "v1.12/Faction.dbc", *definitions, ini);
    }
    TableGrid& grid() { return *result.grid; }

    TempDir dir;
    std::unique_ptr<FieldDefinitionTable> definitions = std::make_unique<FieldDefinitionTable>();
    DbcLoadResult result;
};

// Texts a format cannot carry, as its own rules say: a DBC Patcher value with ";", "//" or a double quote;
// a new patch value with outer blanks, which INI lines lose. Neither carries a line break.
bool patcherCarries(std::string_view text) {
    return text.find_first_of(";\"\r\n") == std::string_view::npos &&
           text.find("//") == std::string_view::npos;
}

bool newPatchCarries(std::string_view text) {
    if (text.find_first_of("\r\n") != std::string_view::npos) return false;
    return text.empty() ||
           (static_cast<unsigned char>(text.front()) > 32 && static_cast<unsigned char>(text.back()) > 32);
}

struct Format {
    const char* name;
    std::function<std::string(TableGrid&)> exportMarked;
    std::function<void(TableGrid&, const std::string&)> import;
    bool (*carries)(std::string_view);
    int firstColumn;  // the new patch format leaves the key cell out
};

void PrintTo(const Format& f, std::ostream* os) {
    *os << f.name;
}

const Format kFormats[] = {
    {"DbcPatcher", [](TableGrid& grid) { return exportPatcherLines(grid); },
     [](TableGrid& grid, const std::string& text) {
         EXPECT_EQ(applyPatcherText(grid, text).appendedRows, 0);
     },
     patcherCarries, 1},
    {"NewPatch", [](TableGrid& grid) { return exportNewPatch(grid); },
     [](TableGrid& grid, const std::string& text) { importNewPatch(grid, text); }, newPatchCarries, 2},
};

class SamplePatchRoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(SamplePatchRoundTrip, MarkedCellsComeBackIntoACopy) {
    if (test::samplesDir().empty()) GTEST_SKIP() << "no sample tables here";
    const Format& format = GetParam();
    SampleTable source;
    ASSERT_EQ(source.result.problem, "");
    TableGrid& grid = source.grid();
    const int rows = grid.dataRowCount();
    const int columns = grid.columnCount();
    std::set<std::string> keys;
    for (int r = 1; r <= rows; ++r) keys.insert(grid.text(1, r));
    ASSERT_EQ(static_cast<int>(keys.size()), rows) << "the rows are found by their keys";

    std::mt19937 random(20261212);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SampleTable copy;
        // A few cells here and there, whole rows now and then, the key cells too.
        const unsigned perMille = 1 + random() % 60;
        int marked = 0;
        for (int r = 1; r <= rows; ++r) {
            const bool wholeRow = random() % 50 == 0;
            for (int c = format.firstColumn; c < columns; ++c) {
                if (!wholeRow && random() % 1000 >= perMille) continue;
                const std::string text = grid.text(c, r);
                if (!format.carries(text)) continue;
                grid.setMarked(c, r, true);
                // The copy holds something else there, so that only the import can put the text back; its
                // keys stay, since they find the rows.
                if (c > 1) copy.grid().setText(c, r, "changed " + text);
                ++marked;
            }
        }
        ASSERT_GT(marked, 0);

        const std::string patch = format.exportMarked(grid);
        format.import(copy.grid(), patch);
        ASSERT_EQ(copy.grid().dataRowCount(), rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < columns; ++c)
                ASSERT_EQ(copy.grid().text(c, r), grid.text(c, r)) << "column " << c << ", row " << r << "\n"
                                                                   << patch.substr(0, 2000);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SamplePatchRoundTrip, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rokkel
