// Real tables, read where they lie (they are not ours to copy into the project); their definition files
// are written into a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "util/numbers.h"

namespace rokkel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Reads the whole file into a string; a file that cannot be opened gives an empty string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Assembles a little-endian word from the highest byte down. For example, bytes 01 02 00 00 give
// 0x0201 = 513. The caller must keep at + 3 inside bytes.
std::uint32_t u32At(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

struct Header {
    std::uint32_t records, fields, recordSize, stringsSize;
};

// The four counts sit at byte offsets 4, 8, 12 and 16; bytes 0 to 3 are not read.
Header headerOf(const std::string& bytes) {
    return {u32At(bytes, 4), u32At(bytes, 8), u32At(bytes, 12), u32At(bytes, 16)};
}

// Returns nothing when no samples folder is set, so the tests can skip. Sorting keeps the order of
// files and their failure traces the same between runs.
std::vector<fs::path> allSamples() {
    std::vector<fs::path> files;
    const fs::path dir = test::samplesDir();
    if (dir.empty()) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".dbc") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The fields first to last (counted from 0), or the one field, declared of one kind.
struct FieldKinds {
    FieldKinds(int field, const char* kind) : first(field), last(field), kind(kind) {}
    FieldKinds(int first, int last, const char* kind) : first(first), last(last), kind(kind) {}
    int first, last;
    const char* kind;
};

// A definition file declaring the kinds of the listed fields, then the sections in more.
std::string kindsIni(const std::vector<FieldKinds>& kinds, const std::string& more = "") {
    // Writes one CRLF line per field in each range. For example, {4, 7, "ftFloat"} gives the lines
    // Field 4 to Field 7, all set to ftFloat.
    std::string text = "[Field kind]\r\n";
    for (const FieldKinds& fields : kinds)
        for (int field = fields.first; field <= fields.last; ++field)
            text += "Field " + std::to_string(field) + "=" + fields.kind + "\r\n";
    return text + more;
}

// A sample table loaded with ini as its definition file, written into a folder of its own.
struct SampleLoad {
    // file: a path below the samples folder, or a whole path
    SampleLoad(const fs::path& file, const std::string& ini) {
        // Relative paths are resolved against the samples folder; absolute ones are used as given.
        path = file.is_absolute() ? file : test::samplesDir() / file;
        iniPath = dir.write("Sample.ini", ini);
        // The definition file is written before the load, and definitions must exist before
        // readDbcFile fills it.
        result = readDbcFile(path, *definitions, iniPath);
    }
    TempDir dir;
    fs::path path, iniPath;
    std::unique_ptr<FieldDefinitionTable> definitions = std::make_unique<FieldDefinitionTable>();
    DbcLoadResult result;
};

// The do/while wrapper lets the macro stand as one statement followed by a semicolon.
#define SKIP_WITHOUT_SAMPLES()                                                   \
    do {                                                                         \
        if (test::samplesDir().empty()) GTEST_SKIP() << "no sample tables here"; \
    } while (false)

// ---------------------------------------------------------------------------------------------

TEST(Samples, EveryTableLoadsWithItsHeadersShape) {
    SKIP_WITHOUT_SAMPLES();
    const auto files = allSamples();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = fileBytes(file);
        // A table shorter than the 20-byte header cannot be checked, so the loop stops at it.
        ASSERT_GE(bytes.size(), 20u);
        const Header h = headerOf(bytes);

        TempDir dir;  // no definition file: every field an integer in decimal
        auto definitions = std::make_unique<FieldDefinitionTable>();
        // None.ini is never written, so the loader falls back to decimal integers for every field.
        const DbcLoadResult result = readDbcFile(file, *definitions, dir.file("None.ini"));
        ASSERT_TRUE(result.grid);
        const TableGrid& grid = *result.grid;
        EXPECT_EQ(result.problem, "");
        EXPECT_TRUE(result.recognised);
        // byteFields is expected exactly when the record is not four bytes per field.
        EXPECT_EQ(result.byteFields, h.recordSize != 4 * h.fields);
        // One extra column holds row numbers, and one extra row holds the captions.
        ASSERT_EQ(grid.columnCount(), static_cast<int>(h.fields) + 1);
        ASSERT_EQ(grid.rowCount(), static_cast<int>(h.records) + 1);

        // The four-byte fields show the words of the record; the one-byte fields stay empty.
        const std::uint32_t fourByteFields =
            h.recordSize == 4 * h.fields ? h.fields : (h.recordSize - h.fields) / 3;
        for (std::uint32_t i = 0; i < h.records; ++i) {
            const int row = static_cast<int>(i) + 1;
            ASSERT_EQ(grid.text(0, row), std::to_string(row));
            for (std::uint32_t f = 0; f < h.fields; ++f) {
                const int column = static_cast<int>(f) + 1;
                const std::string expected =
                    f < fourByteFields
                        ? decimalText(static_cast<std::int32_t>(u32At(bytes, 20 + i * h.recordSize + 4 * f)))
                        : std::string();
                ASSERT_EQ(grid.text(column, row), expected) << "column " << column << ", row " << row;
            }
        }
    }
}

// Declaring every field a string exercises the offset checks on real data: each table either loads whole
// or stops with the load error at a record, never reading outside the file.
TEST(Samples, EveryTableSurvivesAllFieldsDeclaredStrings) {
    SKIP_WITHOUT_SAMPLES();
    for (const fs::path& file : allSamples()) {
        SCOPED_TRACE(file.string());
        const Header h = headerOf(fileBytes(file));
        // Declares fields 0 to fields − 1 as strings, so every word is followed as an offset into
        // the strings block.
        const SampleLoad load(file, kindsIni({{0, static_cast<int>(h.fields) - 1, "ftString"}}));
        const DbcLoadResult& result = load.result;
        ASSERT_TRUE(result.grid);
        // The load either finishes cleanly or reports kLoadErrorMessage; any other problem fails
        // the test. The row count stays the header's in both cases.
        EXPECT_TRUE(result.problem.empty() || result.problem == kLoadErrorMessage) << result.problem;
        EXPECT_EQ(result.grid->rowCount(), static_cast<int>(h.records) + 1);
        // Reads every cell once, so any read outside the file is reached even when nothing is
        // compared.
        for (int r = 0; r < result.grid->rowCount(); ++r)
            for (int c = 0; c < result.grid->columnCount(); ++c) (void)result.grid->text(c, r);
    }
}

TEST(Samples, WorldMapAreaShowsNamesAndFloats) {
    SKIP_WITHOUT_SAMPLES();
    SampleLoad load("v1.12/WorldMapArea.dbc",
                    kindsIni({{3, "ftString"}, {4, 7, "ftFloat"}},
                             "[Field name]\r\nField 0=ID\r\nField 3=AreaName\r\nField 4=LocLeft\r\n"));
    ASSERT_EQ(load.result.problem, "");
    const TableGrid& grid = *load.result.grid;
    ASSERT_EQ(grid.columnCount(), 9);
    ASSERT_EQ(grid.rowCount(), 165);
    EXPECT_EQ(grid.text(1, 0), "ID");
    EXPECT_EQ(grid.text(4, 0), "AreaName");
    EXPECT_EQ(grid.text(5, 0), "LocLeft");
    // Field 7 has no declared name, so its caption is its field number.
    EXPECT_EQ(grid.text(8, 0), "7");

    const std::vector<std::string> first = {
        "1", "4", "1", "14", "Durotar", "-1962.5", "-7250", "1808.32995605469", "-1716.67004394531"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(grid.text(c, 1), first[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(grid.text(4, 2), "Mulgore");
    EXPECT_EQ(grid.text(5, 2), "2047.92004394531");
    EXPECT_EQ(grid.text(4, 3), "Barrens");

    // Every float shown reads back to the bits it came from.
    for (int r = 1; r < grid.rowCount(); ++r) {
        for (int c = 5; c <= 8; ++c) {
            const auto raw = grid.rawCell(c, r);
            ASSERT_TRUE(raw);
            EXPECT_EQ(floatBits(floatFromText(grid.text(c, r))), raw->value) << c << "," << r;
        }
    }
}

// Fields 1 and 2 are declared strings and field 20 a float.
TEST(Samples, SampleWithAStringBlockTooSmallReportsTheLoadError) {
    SKIP_WITHOUT_SAMPLES();
    // id, name, a 17-field locstring, an int32, a float; the third record points past the declared block.
    SampleLoad load("handmade/Sample.dbc", kindsIni({{1, "ftString"}, {2, "ftString"}, {20, "ftFloat"}}));
    EXPECT_EQ(load.result.problem, kLoadErrorMessage);
    const TableGrid& grid = *load.result.grid;
    ASSERT_EQ(grid.columnCount(), 22);
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.text(1, 1), "1");
    EXPECT_EQ(grid.text(21, 1), "1.79999995231628");
    EXPECT_EQ(grid.text(1, 2), "2");
    EXPECT_EQ(grid.text(20, 2), "-1");
    // The third record's name is past the block: its row keeps the ID read before it, nothing after.
    EXPECT_EQ(grid.text(0, 3), "3");
    EXPECT_EQ(grid.text(1, 3), "3");
    for (int c = 2; c < grid.columnCount(); ++c) EXPECT_EQ(grid.text(c, 3), "") << c;
}

// With no string fields, the third record's offsets are only numbers, so nothing is followed past
// the block.
TEST(Samples, SampleLoadsWholeWhenItsStringsAreNotDeclared) {
    SKIP_WITHOUT_SAMPLES();
    SampleLoad load("handmade/Sample.dbc", kindsIni({{20, "ftFloat"}}));
    EXPECT_EQ(load.result.problem, "");
    ASSERT_EQ(load.result.grid->rowCount(), 4);
    EXPECT_EQ(load.result.grid->text(2, 3), "10");
    EXPECT_EQ(load.result.grid->text(3, 3), "15");
}

// An empty table still shows the caption row. Column 0 is captioned Index, and unnamed columns
// show their field numbers.
TEST(Samples, WorldChunkSoundsHasNoRecords) {
    SKIP_WITHOUT_SAMPLES();
    SampleLoad load("v3.3.5/WorldChunkSounds.dbc", "");
    EXPECT_EQ(load.result.problem, "");
    EXPECT_EQ(load.result.grid->columnCount(), 10);
    EXPECT_EQ(load.result.grid->rowCount(), 1);
    EXPECT_EQ(load.result.grid->text(0, 0), "Index");
    EXPECT_EQ(load.result.grid->text(9, 0), "8");
}

TEST(Samples, PowerDisplayHasTrailingByteFields) {
    SKIP_WITHOUT_SAMPLES();
    SampleLoad load("v3.3.5/PowerDisplay.dbc", kindsIni({{2, "ftString"}}));
    EXPECT_EQ(load.result.problem, "");
    EXPECT_TRUE(load.result.byteFields);
    const TableGrid& grid = *load.result.grid;
    ASSERT_EQ(grid.columnCount(), 7);
    ASSERT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(grid.text(1, 1), "1");
    EXPECT_EQ(grid.text(3, 1), "AMMOSLOT");
    for (int r = 1; r < grid.rowCount(); ++r) {
        EXPECT_EQ(grid.text(3, r).rfind("AMMOSLOT", 0) == 0 || grid.text(3, r).rfind("POWER_TYPE_", 0) == 0,
                  true)
            << grid.text(3, r);
        // Columns 4 to 6 are the trailing one-byte fields, which the grid leaves empty.
        for (int c = 4; c <= 6; ++c) EXPECT_EQ(grid.text(c, r), "") << c << "," << r;
    }
}

TEST(Samples, SpellChainEffectsHasByteFieldsInTheMiddle) {
    SKIP_WITHOUT_SAMPLES();
    SampleLoad load("v3.3.5/SpellChainEffects.dbc", "");
    EXPECT_EQ(load.result.problem, "");
    EXPECT_TRUE(load.result.byteFields);
    const TableGrid& grid = *load.result.grid;
    ASSERT_EQ(grid.columnCount(), 49);
    ASSERT_EQ(grid.rowCount(), 936);
    EXPECT_EQ(grid.text(1, 1), "1");
    EXPECT_EQ(grid.text(43, 1), "0");
    // The byte-field columns of the last record stay empty.
    for (int c = 44; c <= 48; ++c) EXPECT_EQ(grid.text(c, 935), "") << c;
}

TEST(Samples, TalentTabStringsAndFactionLocstrings) {
    SKIP_WITHOUT_SAMPLES();
    {
        // ID, Name locstring (fields 1 to 8 and a flags word), ..., BackgroundFile.
        SampleLoad load("v1.12/TalentTab.dbc", kindsIni({{1, 8, "ftString"}, {14, "ftString"}}));
        EXPECT_EQ(load.result.problem, "");
        const TableGrid& grid = *load.result.grid;
        ASSERT_EQ(grid.rowCount(), 28);
        EXPECT_EQ(grid.text(1, 1), "81");
        EXPECT_EQ(grid.text(2, 1), "Arcane");
        EXPECT_EQ(grid.text(15, 1), "MageArcane");
    }
    {
        SampleLoad load("v1.12/Faction.dbc", kindsIni({{19, 26, "ftString"}, {28, 35, "ftString"}},
                                                      "[Field hex]\r\nField 27=1\r\nField 36=1\r\n"));
        EXPECT_EQ(load.result.problem, "");
        const TableGrid& grid = *load.result.grid;
        ASSERT_EQ(grid.rowCount(), 203);
        EXPECT_EQ(grid.text(20, 1), "PLAYER, Human");
        EXPECT_EQ(grid.text(28, 1).rfind("7F", 0) == 0 || grid.text(28, 1).rfind("3F", 0) == 0, true)
            << grid.text(28, 1);
    }
}

}  // namespace
}  // namespace rokkel
