// diff --patch, then apply-patch, on real tables: the patch made from A and a changed copy B turns A into B
// byte for byte. The samples are read where they lie; everything written goes to a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "clirunner.h"
#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "table/dbcwriter.h"
#include "table/kindguess.h"
#include "util/files.h"
#include "util/numbers.h"

namespace rokkel::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> samples() {
    std::vector<fs::path> files;
    const fs::path dir = samplesDir();
    if (dir.empty()) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".dbc") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A definition file that gives every field the kind its values look like, so that texts and floats
// travel as texts and floats.
std::string guessedDefinitions(const LoadedRecords& records, std::size_t recordCount) {
    const std::vector<GuessedKind> kinds = guessLoadedKinds(records, recordCount);
    std::string ini = "[Field kind]\r\n";
    for (std::size_t c = 1; c < kinds.size(); ++c)
        ini += "Field " + std::to_string(c - 1) + "=" + kindName(kinds[c]) + "\r\n";
    return ini;
}

// Changes a spread of cells the way a modder would (numbers up by one, texts longer, floats halved) and
// adds a copy of the last row under a new key.
void changeTable(TableGrid& grid, const FieldDefinitionTable& definitions) {
    const int rows = grid.dataRowCount();
    const int fields = grid.columnCount() - 1;
    for (int r = 1; r <= rows; r += std::max(rows / 7, 1)) {
        for (int c = 2; c <= fields; c += 3) {
            const std::string text = grid.text(c, r);
            const TFieldTypesRecord& entry = definitions[static_cast<std::size_t>(c)];
            if (entry.Kind == kKindString)
                grid.setText(c, r, text + " (changed, \"again\")");
            else if (entry.Kind == kKindFloat)
                grid.setText(c, r, floatText(floatFromText(text) / 2));
            else
                grid.setText(c, r,
                             decimalText(static_cast<std::int32_t>(
                                 static_cast<std::uint32_t>(integerFromText(text)) + 1u)));
        }
    }
    int lastKey = 0;
    for (int r = 1; r <= rows; ++r) lastKey = std::max(lastKey, integerFromText(grid.text(1, r)));
    grid.appendRow();
    const int added = grid.dataRowCount();
    for (int c = 1; c <= fields; ++c) grid.setText(c, added, rows > 0 ? grid.text(c, rows) : "0");
    grid.setText(1, added, decimalText(lastKey + 1000));
}

TEST(CliSamples, DiffPatchThenApplyPatchTurnsAIntoB) {
    const std::vector<fs::path> files = samples();
    if (files.empty()) GTEST_SKIP() << "the sample tables are not there";
    int tried = 0;
    for (const fs::path& sample : files) {
        SCOPED_TRACE(sample.string());
        TempDir dir;
        // Definitions first, from a load with the defaults.
        auto definitions = std::make_unique<FieldDefinitionTable>();
        DbcLoadResult plain = readDbcFile(sample, *definitions, dir.file("none.ini"));
        // Tables read with one-byte fields cannot be saved before those are filled; nothing to patch there.
        if (!plain.recognised || plain.byteFields || !plain.problem.empty()) continue;
        const fs::path ini =
            dir.write("K.ini", guessedDefinitions(*plain.grid->loadedRecords(),
                                                  static_cast<std::size_t>(plain.grid->dataRowCount())));
        DbcLoadResult loaded = readDbcFile(sample, *definitions, ini);
        ASSERT_TRUE(loaded.problem.empty()) << loaded.problem;
        changeTable(*loaded.grid, *definitions);
        dir.write("B.dbc", buildDbcBytes(*loaded.grid, *definitions));
        ++tried;

        const std::string a = sample.string();
        const CliRun diff =
            runRokkelCli({"diff", a, "B.dbc", "--ini", "K.ini", "--patch", "d.txt"}, dir.path());
        ASSERT_EQ(diff.exitCode, 0) << diff.err;
        EXPECT_EQ(diff.err, "");
        const CliRun apply =
            runRokkelCli({"apply-patch", a, "d.txt", "--ini", "K.ini", "-o", "C.dbc"}, dir.path());
        ASSERT_EQ(apply.exitCode, 0) << apply.err;
        EXPECT_TRUE(dir.read("B.dbc") == dir.read("C.dbc")) << "C.dbc differs from B.dbc";
        EXPECT_FALSE(dir.exists("C.ini"));  // the definitions came from --ini
    }
    EXPECT_GE(tried, 5);
}

// CharStartOutfit keeps race, class, sex and outfit as single bytes after its ID: --dbd places them.
TEST(CliSamples, CharStartOutfitWithItsDbdShowsTheSizesAndSavesBack) {
    if (samplesDir().empty()) GTEST_SKIP() << "the sample tables are not there";
    TempDir dir;
    const std::string table = (samplesDir() / "v1.12/CharStartOutfit.dbc").string();
    dir.write("CharStartOutfit.dbd",
              "COLUMNS\nint ID\nint RaceID\nint ClassID\nint SexID\nint OutfitID\nint ItemID\n"
              "int DisplayItemID\nint InventoryType\n\n"
              "BUILD 1.12.1.5875\n$id$ID<32>\nRaceID<u8>\nClassID<u8>\nSexID<u8>\nOutfitID<u8>\n"
              "ItemID<32>[12]\nDisplayItemID<32>[12]\nInventoryType<32>[12]\n");
    const CliRun info = runRokkelCli({"info", table, "--dbd", "."}, dir.path());
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_EQ(info.err, "");
    EXPECT_NE(info.out.find("Fields:           41 (37 four-byte, 4 one-byte, sized by the definitions)\n"),
              std::string::npos)
        << info.out;
    auto line = [](std::string field, std::string name, std::string offset, std::string size) {
        field.resize(7, ' ');
        name.resize(18, ' ');  // the longest name, DisplayItemID_12, and two blanks
        offset.resize(8, ' ');
        size.resize(6, ' ');
        return field + name + offset + size + "ftInteger\n";
    };
    EXPECT_NE(info.out.find(line("3", "SexID", "6", "u1")), std::string::npos) << info.out;
    EXPECT_NE(info.out.find(line("5", "ItemID_1", "8", "4")), std::string::npos) << info.out;

    // Record 1's sex flipped by a patch: one byte of the file changes.
    const std::string original = readFileBytes(table);
    std::int32_t id = 0;
    std::memcpy(&id, original.data() + 20, 4);
    const std::string key = std::to_string(id);
    const char sex = original[26] == 0 ? 1 : 0;
    dir.write("p.txt", key + ":3=" + std::to_string(sex) + "\r\n");
    const CliRun apply =
        runRokkelCli({"apply-patch", table, "p.txt", "--dbd", ".", "-o", "C.dbc"}, dir.path());
    ASSERT_EQ(apply.exitCode, 0) << apply.err;
    std::string expected = original;
    expected[26] = sex;
    EXPECT_TRUE(dir.read("C.dbc") == expected);
}

}  // namespace
}  // namespace rokkel::test
