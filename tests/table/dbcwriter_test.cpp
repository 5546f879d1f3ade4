/*
 * Tests buildDbcBytes and SaveDbc. Golden round trips read a file with readDbcFile, write it back
 * and expect the same bytes; retyping every cell makes the writer parse texts instead of reusing
 * the bits it read. Further groups check how the string block is rebuilt, how each kind parses a
 * cell and what its failures say, what happens with one-byte fields, and how saving treats an
 * existing, missing, read-only or folder target. A random test compares the writer with a
 * straightforward reference writer. Helper structs load a file together with its definitions, or
 * build a grid and its definitions directly from texts.
 */
#include "table/dbcwriter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "support/dbcbuilder.h"
#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "util/error.h"
#include "util/numbers.h"
#include "util/text.h"

namespace rokkel {
namespace {

namespace fs = std::filesystem;
using test::bitsOf;
using test::DbcBuilder;
using test::TempDir;

constexpr std::uint32_t kQuietNan = 0x7FC00000;

// Reads four bytes at at, least significant first; the caller keeps at + 4 within bytes. Field k
// of the first record sits at 20 + 4k, after the 20-byte header.
std::uint32_t u32At(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// A file that cannot be opened yields an empty string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Used to check that a save leaves no extra files, such as temporary ones, in the folder.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// A definition file declaring kinds and hex flags for fields counted from 0.
struct Declared {
    // Fields are counted from 0; the matching grid column is field + 1.
    int field;
    const char* kind;
    bool hex = false;
};

// Both section headers are always written, even when empty. For example {{3, "ftString", true}}
// gives "[Field kind]\r\nField 3=ftString\r\n[Field hex]\r\nField 3=1\r\n".
std::string definitionText(const std::vector<Declared>& fields) {
    std::string kinds = "[Field kind]\r\n";
    std::string hex = "[Field hex]\r\n";
    for (const Declared& d : fields) {
        kinds += "Field " + std::to_string(d.field) + "=" + d.kind + "\r\n";
        if (d.hex) hex += "Field " + std::to_string(d.field) + "=1\r\n";
    }
    return kinds + hex;
}

// Fields first..last (counted from 0) as one kind.
std::vector<Declared> range(int first, int last, const char* kind) {
    // Both ends are included: range(1, 3, k) gives three entries.
    std::vector<Declared> fields;
    for (int f = first; f <= last; ++f) fields.push_back({f, kind});
    return fields;
}

// a is taken by value, so the caller's vector is not changed.
std::vector<Declared> operator+(std::vector<Declared> a, const std::vector<Declared>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A table read from a file, with the definitions it was read with.
struct Loaded {
    // The definition file goes into this object's own folder, so the DBC may live anywhere, such
    // as the samples folder.
    Loaded(const fs::path& dbc, const std::string& definitions) {
        const fs::path ini = dir.write("T.ini", definitions);
        result = readDbcFile(dbc, *table, ini);
    }
    TableGrid& grid() { return *result.grid; }
    // The grid is written with the same definitions table the reader filled, so kinds and hex
    // flags match the load.
    std::string bytes() const { return buildDbcBytes(*result.grid, *table); }

    TempDir dir;
    std::unique_ptr<FieldDefinitionTable> table = std::make_unique<FieldDefinitionTable>();
    DbcLoadResult result;
};

// The same, for file bytes built in the test.
struct LoadedBytes {
    // Members are initialised in declaration order, so dir exists before path is written, and the
    // file is in place before table reads it.
    LoadedBytes(const std::string& dbc, const std::string& definitions)
        : path(dir.write("T.dbc", dbc)), table(path, definitions) {}
    TempDir dir;
    fs::path path;
    Loaded table;
};

// Sets every data cell to the text it shows, so that the writer has to parse each one.
void retypeEveryCell(TableGrid& grid) {
    // Row 0 (captions) and column 0 (row numbers) are skipped. setText marks a cell as set, and
    // the writer then builds the cell from its text, not from the bits read.
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.columnCount(); ++c) grid.setText(c, r, grid.text(c, r));
}

// A grid built in the test with its definitions, kinds given per data column.
struct Typed {
    const char* kind;
    bool hex = false;
};

// The grid has one more column for the index and one more row for the captions than the data.
struct NewTable {
    NewTable(std::vector<Typed> columns, int dataRows)
        : grid(static_cast<int>(columns.size()) + 1, dataRows + 1) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Entries from 1 match grid columns, names are field numbers from 0, and DataType
            // follows from the kind, just as after a load.
            TFieldTypesRecord& entry = (*table)[i + 1];
            entry.Index = static_cast<std::int32_t>(i + 1);
            entry.Name = std::to_string(i);
            entry.Kind = columns[i].kind;
            entry.DataType = dataTypeOfKind(entry.Kind);
            entry.Hex = columns[i].hex;
        }
    }
    // Rows of texts from row 1 on, columns from column 1 on.
    NewTable& rows(const std::vector<std::vector<std::string>>& texts) {
        // texts[r][c] goes to grid cell (c + 1, r + 1), leaving the caption row and the index
        // column alone.
        for (std::size_t r = 0; r < texts.size(); ++r)
            for (std::size_t c = 0; c < texts[r].size(); ++c)
                grid.setText(static_cast<int>(c + 1), static_cast<int>(r + 1), texts[r][c]);
        return *this;
    }
    std::string bytes(char separator = '.') const { return buildDbcBytes(grid, *table, separator); }

    TableGrid grid;
    std::unique_ptr<FieldDefinitionTable> table = std::make_unique<FieldDefinitionTable>();
};

// The message a failing build throws, or nothing when it succeeds.
std::optional<std::string> failureOf(const std::function<void()>& action) {
    // Only Error is caught; any other exception still fails the test.
    try {
        action();
    } catch (const Error& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// GTEST_SKIP returns from the enclosing function, so the macro works only in a test body.
// do/while(false) makes it one statement.
#define SKIP_WITHOUT_SAMPLES()                                                   \
    do {                                                                         \
        if (test::samplesDir().empty()) GTEST_SKIP() << "no sample tables here"; \
    } while (false)

// ---------------------------------------------------------------------------------------------
// Golden round trips over built tables: load, write, same bytes.

struct FixtureCase {
    const char* name;
    std::string (*file)();
    // Written into the definition file with definitionText before loading.
    std::vector<Declared> definitions;
    // Whether the texts the loader shows also parse back to the same bits (not so for -0, NaN payloads
    // and columns of unknown kind, which show nothing).
    bool textsReadBack;
};

void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives the two's-complement bits: u(-1) is 0xFFFFFFFF.
std::uint32_t u(std::int32_t v) {
    return static_cast<std::uint32_t>(v);
}

const FixtureCase kFixtures[] = {
    {"Integers",
     [] {
         // The signed extremes and -1 must come back bit for bit.
         return DbcBuilder(3)
             .record({0, 1, u(-1)})
             .record({u(std::numeric_limits<std::int32_t>::min()),
                      u(std::numeric_limits<std::int32_t>::max()), 1000000})
             .bytes();
     },
     {},
     true},
    {"HexIntegers",
     [] {
         // Hex columns with the top bit set or with leading zeros in the value.
         return DbcBuilder(2)
             .record({0, 0xFF})
             .record({0x80000000, 0xFFFFFFFF})
             .record({0x0000ABCD, 0x10})
             .bytes();
     },
     {{0, "ftInteger", true}, {1, "ftInteger", true}},
     true},
    {"FiniteFloats",
     [] {
         // FLT_MAX, −FLT_MAX, the smallest normal value and denormals test that the shown text
         // parses back to the same bits.
         return DbcBuilder(4)
             .record({bitsOf(1.5f), bitsOf(0.1f), bitsOf(123456.789f), bitsOf(1e20f)})
             .record({bitsOf(std::numeric_limits<float>::max()), bitsOf(-std::numeric_limits<float>::max()),
                      bitsOf(std::numeric_limits<float>::min()), 0})
             // Denormals: the smallest, the largest and one between.
             .record({0x00000001, 0x007FFFFF, 0x80012345, bitsOf(-2.5e-3f)})
             .bytes();
     },
     range(0, 3, "ftFloat"), true},
    {"SpecialFloatBits",
     [] {
         // -0, the infinities and NaNs, some with payloads: untouched they round-trip, but their
         // texts cannot carry all the bits, so textsReadBack is false.
         return DbcBuilder(4)
             .record({0x80000000, 0x7F800000, 0xFF800000, kQuietNan})
             // NaNs with a payload, negative and signalling.
             .record({0x7FC12345, 0xFFC00000, 0x7F800001, 0xFFFFFFFF})
             .bytes();
     },
     range(0, 3, "ftFloat"), false},
    {"SharedStrings",
     [] {
         // Repeated texts, texts differing only in case, a multibyte text, a text with an inner
         // blank and offset 0 in several columns.
         DbcBuilder dbc(4);
         dbc.record({1, dbc.string("Fireball"), dbc.string("Fire"), dbc.string("Fireball")});
         dbc.record({2, 0, dbc.string("fire"), dbc.string("Frost")});
         dbc.record({3, dbc.string("Frost"), dbc.string("\xD0\x9E\xD0\xB3\xD0\xBE\xD0\xBD\xD1\x8C"), 0});
         dbc.record({4, dbc.string("a b"), dbc.string("Fire"), dbc.string("Arcane")});
         return dbc.bytes();
     },
     range(1, 3, "ftString"), true},
    {"MixedKinds",
     [] {
         // One grid with all three kinds and a hex column; offset 0 in the last string column.
         DbcBuilder dbc(5);
         dbc.record(
             {7, dbc.string("Blink"), bitsOf(0.75f), 0x00400000, dbc.string("Interface\\Icons\\Blink")});
         dbc.record({8, dbc.string("Blink"), bitsOf(-1e-5f), 0xFFFFFFFE, 0});
         return dbc.bytes();
     },
     {{1, "ftString"}, {2, "ftFloat"}, {3, "ftInteger", true}, {4, "ftString"}},
     true},
    {"NoRecords", [] { return DbcBuilder(4).bytes(); }, {{1, "ftString"}, {2, "ftFloat"}}, true},
    {"NoFields", [] { return DbcBuilder(0).record({}).record({}).bytes(); }, {}, true},
    {"ColumnsOfUnknownKindKeepTheirBits",
     [] {
         // "ftinteger" and "ftBlob" are not known kinds, so these columns show nothing, yet an
         // untouched write must keep 0xDEADBEEF and the NaN patterns.
         return DbcBuilder(3).record({1, 0xDEADBEEF, 0x7FC12345}).record({2, 0, 0xFFFFFFFF}).bytes();
     },
     {{1, "ftinteger"}, {2, "ftBlob"}},
     false},
};

class FixtureRoundTrip : public testing::TestWithParam<FixtureCase> {};

// Without edits, every cell goes out with the bits it was read with, and the string block is
// rebuilt to the same bytes.
TEST_P(FixtureRoundTrip, UntouchedTableWritesTheBytesItWasReadFrom) {
    const FixtureCase& c = GetParam();
    const std::string original = c.file();
    LoadedBytes loaded(original, definitionText(c.definitions));
    ASSERT_EQ(loaded.table.result.problem, "");
    EXPECT_EQ(loaded.table.bytes(), original);
}

INSTANTIATE_TEST_SUITE_P(Writer, FixtureRoundTrip, testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

class FixtureTextRoundTrip : public testing::TestWithParam<FixtureCase> {};

// Every cell is marked as set, so each is parsed from its shown text and must still give the
// original bytes.
TEST_P(FixtureTextRoundTrip, TextsTheLoaderShowsParseBackToTheSameBytes) {
    const FixtureCase& c = GetParam();
    const std::string original = c.file();
    LoadedBytes loaded(original, definitionText(c.definitions));
    retypeEveryCell(loaded.table.grid());
    EXPECT_EQ(loaded.table.bytes(), original);
}

// Cases with unknown kinds or special float bits are left out, since their texts cannot give back
// the bits.
std::vector<FixtureCase> fixturesWhoseTextsReadBack() {
    std::vector<FixtureCase> cases;
    for (const FixtureCase& c : kFixtures)
        if (c.textsReadBack) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Writer, FixtureTextRoundTrip, testing::ValuesIn(fixturesWhoseTextsReadBack()),
                         [](const auto& info) { return std::string(info.param.name); });

// What an edit does to bits that a text cannot carry: the cell is written from its text.
TEST(WriterRoundTrip, EditedSpecialFloatsAreWrittenFromTheirText) {
    // -0 shows as "-0" and parses back to 0x80000000. The NaN payloads are lost, but the result is
    // still a NaN. The four fields of the single record start at bytes 20, 24, 28 and 32.
    LoadedBytes loaded(DbcBuilder(4).record({0x80000000, 0x7FC12345, 0xFFC00000, 0x7F800000}).bytes(),
                       definitionText(range(0, 3, "ftFloat")));
    retypeEveryCell(loaded.table.grid());
    const std::string bytes = loaded.table.bytes();
    EXPECT_EQ(u32At(bytes, 20), 0x80000000u);  // shown as "-0"
    EXPECT_TRUE(std::isnan(floatFromBits(u32At(bytes, 24))));
    EXPECT_TRUE(std::isnan(floatFromBits(u32At(bytes, 28))));
    EXPECT_EQ(u32At(bytes, 32), 0x7F800000u);
}

// Edits, added and removed rows: the written table is the grid as it now is, and the string block holds
// the strings still in use, not the loaded block.
TEST(WriterRoundTrip, EditsAndRowChangesShowInTheWrittenTable) {
    DbcBuilder original(4);
    original.record({1, original.string("Old"), bitsOf(1.0f), original.string("Kept")});
    original.record({2, original.string("Gone"), bitsOf(2.0f), 0});
    original.record({3, original.string("Kept"), bitsOf(-0.0f), original.string("Old")});
    LoadedBytes loaded(original.bytes(), definitionText({{1, "ftString"}, {2, "ftFloat"}, {3, "ftString"}}));
    TableGrid& grid = loaded.table.grid();

    // Removing data row 2 moves record 3 up to row 2.
    grid.removeRow(2);          // the only use of "Gone"
    grid.setText(2, 1, "New");  // "Old" is now first used in row 2
    grid.setText(3, 1, "INF");
    // Column 0 is not written, so this edit changes nothing in the file.
    grid.setText(0, 1, "999");  // row numbers are not stored
    // After the removal there are two data rows, so the appended row is row 3.
    grid.appendRow();
    const std::vector<std::string> added = {"4", "Kept", "0.5", "New"};
    for (int c = 1; c <= 4; ++c) grid.setText(c, 3, added[static_cast<std::size_t>(c - 1)]);

    // Strings are expected in order of first use, rows first: "New", "Kept", "Old". The untouched
    // -0.0 keeps 0x80000000.
    DbcBuilder expected(4);
    expected.record({1, expected.string("New"), 0x7F800000, expected.string("Kept")});
    expected.record({3, expected.string("Kept"), 0x80000000, expected.string("Old")});
    expected.record({4, expected.string("Kept"), bitsOf(0.5f), expected.string("New")});
    EXPECT_EQ(loaded.table.bytes(), expected.bytes());
}

// The loaded string block is not copied: unused strings go, and each text in use is stored once. An
// untouched text goes back as it was read, outer blanks and control characters included; a text that was
// set loses them, and may then be the same as another.
TEST(WriterRoundTrip, TheStringBlockIsRebuiltFromTheStringsInUse) {
    // Offsets: "unused" at 1, " padded " at 8, "padded" at 17 and "\tx" at 24. Offset 9 reads
    // "padded " from inside " padded ", and offset 25 reads "x" from inside "\tx".
    const std::string block("\0unused\0 padded \0padded\0\tx\0", 27);
    const std::string original =
        DbcBuilder(2).stringBlock(block).record({8, 1}).record({9, 17}).record({25, 24}).bytes();
    LoadedBytes loaded(original, definitionText({{0, "ftString"}, {1, "ftString"}}));
    TableGrid& grid = loaded.table.grid();
    ASSERT_EQ(grid.text(1, 1), " padded ");
    ASSERT_EQ(grid.text(1, 2), "padded ");
    ASSERT_EQ(grid.text(2, 3), "\tx");

    // Untouched, " padded " and "padded " are stored apart, and "x" gets its own copy instead of
    // pointing into "\tx".
    DbcBuilder untouched(2);
    untouched.record({untouched.string(" padded "), untouched.string("unused")});
    untouched.record({untouched.string("padded "), untouched.string("padded")});
    untouched.record({untouched.string("x"), untouched.string("\tx")});
    EXPECT_EQ(loaded.table.bytes(), untouched.bytes());

    // Setting a cell trims it: " padded " becomes "padded" and "\tx" becomes "x", both equal to
    // texts already stored, so each is stored once.
    grid.setText(1, 1, grid.text(1, 1));
    grid.setText(2, 3, grid.text(2, 3));
    DbcBuilder typed(2);
    typed.record({typed.string("padded"), typed.string("unused")});
    typed.record({typed.string("padded "), typed.string("padded")});
    typed.record({typed.string("x"), typed.string("x")});
    EXPECT_EQ(loaded.table.bytes(), typed.bytes());
}

// ---------------------------------------------------------------------------------------------
// Golden round trips over real tables with four-byte fields only.

struct SampleCase {
    const char* file;
    std::vector<Declared> definitions;
    // Strings with outer blanks, which lose them when typed in again.
    bool blankEdgedStrings = false;
};

void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.file;
}

// Paths are relative to samplesDir(). Hex flags and locale string groups follow the layouts named
// in each entry.
const SampleCase kSamples[] = {
    {"v1.12/WorldMapArea.dbc", std::vector<Declared>{{3, "ftString"}} + range(4, 7, "ftFloat")},
    {"v1.12/AreaTrigger.dbc", range(2, 9, "ftFloat")},
    {"v1.12/Talent.dbc", {}},
    // Locstrings: eight offsets, then a flags word shown in hex.
    {"v1.12/TalentTab.dbc",
     range(1, 8, "ftString") + std::vector<Declared>{{9, "ftInteger", true}, {14, "ftString"}}},
    {"v1.12/Faction.dbc",
     range(19, 26, "ftString") + std::vector<Declared>{{27, "ftInteger", true}} + range(28, 35, "ftString") +
         std::vector<Declared>{{36, "ftInteger", true}},
     true},
    {"v3.3.5/TalentTab.dbc",
     range(1, 16, "ftString") +
         std::vector<Declared>{{17, "ftInteger", true}, {19, "ftInteger", true}, {23, "ftString"}}},
    {"v3.3.5/WorldChunkSounds.dbc", {}},
};

class SampleRoundTrip : public testing::TestWithParam<SampleCase> {};

// Loads a real table, writes it back untouched, reads the result again, then retypes every cell
// and checks which texts change.
TEST_P(SampleRoundTrip, WritesTheFileItWasReadFrom) {
    SKIP_WITHOUT_SAMPLES();
    const SampleCase& c = GetParam();
    const fs::path path = test::samplesDir() / c.file;
    const std::string original = fileBytes(path);
    ASSERT_GE(original.size(), 20u);
    // The header holds the field count at byte 8 and the record size at byte 12, so equality means
    // every field is four bytes wide.
    ASSERT_EQ(u32At(original, 12), 4 * u32At(original, 8)) << "a table with byte fields";

    Loaded loaded(path, definitionText(c.definitions));
    ASSERT_EQ(loaded.result.problem, "");
    // Untouched, every cell goes back as it was read, strings with outer blanks included.
    const std::string written = loaded.bytes();
    EXPECT_EQ(written, original);

    // Read back, the written file shows every cell as before.
    TempDir out;
    // The written file must load without problems and show the same text in every data cell.
    Loaded again(out.write("Again.dbc", written), definitionText(c.definitions));
    ASSERT_EQ(again.result.problem, "");
    ASSERT_EQ(again.grid().rowCount(), loaded.grid().rowCount());
    ASSERT_EQ(again.grid().columnCount(), loaded.grid().columnCount());
    for (int r = 1; r < loaded.grid().rowCount(); ++r)
        for (int col = 1; col < loaded.grid().columnCount(); ++col)
            ASSERT_EQ(again.grid().text(col, r), loaded.grid().text(col, r))
                << "column " << col << ", row " << r;

    // Every cell typed in again as the text it shows: the same file, but for typed strings, which lose
    // their outer blanks.
    std::vector<std::string> shown;
    // The shown texts are kept so the typed-back table can be compared with what the first load
    // showed.
    for (int r = 1; r < loaded.grid().rowCount(); ++r)
        for (int col = 1; col < loaded.grid().columnCount(); ++col)
            shown.push_back(loaded.grid().text(col, r));
    retypeEveryCell(loaded.grid());
    const std::string retyped = loaded.bytes();
    // Trimmed strings change the string block, so bytes are compared only when no text has outer
    // blanks.
    if (!c.blankEdgedStrings) {
        EXPECT_EQ(retyped, written);
    }
    Loaded typedBack(out.write("Typed.dbc", retyped), definitionText(c.definitions));
    ASSERT_EQ(typedBack.result.problem, "");
    int trimmed = 0;
    std::size_t at = 0;
    for (int r = 1; r < loaded.grid().rowCount(); ++r)
        for (int col = 1; col < loaded.grid().columnCount(); ++col) {
            const std::string& before = shown[at++];
            // Only string columns lose outer blanks when typed; other kinds must read back
            // exactly.
            const bool isString = (*loaded.table)[static_cast<std::size_t>(col)].DataType == kDataTypeString;
            const std::string expected = isString ? std::string(trimBlanks(before)) : before;
            trimmed += expected != before;
            ASSERT_EQ(typedBack.grid().text(col, r), expected) << "column " << col << ", row " << r;
        }
    // Checks the blankEdgedStrings flag against the data: it must be set exactly when some string
    // was trimmed.
    EXPECT_EQ(trimmed > 0, c.blankEdgedStrings);
}

INSTANTIATE_TEST_SUITE_P(Writer, SampleRoundTrip, testing::ValuesIn(kSamples), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "v1.12/Talent.dbc" becomes
    // "v1_12_Talent_dbc".
    std::string name = info.param.file;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Faction.dbc holds "PLAYER, Tauren " with its trailing blank; saved untouched, the text stays whole.
TEST(WriterRoundTrip, FactionKeepsTheBlankAfterTauren) {
    SKIP_WITHOUT_SAMPLES();
    const std::vector<Declared> definitions = range(19, 26, "ftString") + range(28, 35, "ftString");
    Loaded loaded(test::samplesDir() / "v1.12/Faction.dbc", definitionText(definitions));
    ASSERT_EQ(loaded.result.problem, "");
    int found = 0;
    TempDir out;
    Loaded again(out.write("Again.dbc", loaded.bytes()), definitionText(definitions));
    // Columns 20 to 36 are fields 19 to 35; field 27, shown in hex in kSamples, is an integer here
    // and never equals the text.
    for (int r = 1; r < loaded.grid().rowCount(); ++r)
        for (int c = 20; c <= 36; ++c)
            if (loaded.grid().text(c, r) == "PLAYER, Tauren ") {
                ++found;
                EXPECT_EQ(again.grid().text(c, r), "PLAYER, Tauren ") << c << "," << r;
            }
    EXPECT_GT(found, 0);
}

// A real table with one-byte fields at the end: it saves only once those columns hold values, and comes
// back with every field four bytes wide.
TEST(WriterRoundTrip, PowerDisplaySavesWithFourByteFieldsOnceItsByteFieldsAreFilled) {
    // Its one-byte columns 4 to 6 load empty and block the write, because an empty integer cell
    // does not parse.
    SKIP_WITHOUT_SAMPLES();
    const fs::path path = test::samplesDir() / "v3.3.5/PowerDisplay.dbc";
    Loaded loaded(path, definitionText({{2, "ftString"}}));
    ASSERT_EQ(loaded.result.problem, "");
    ASSERT_TRUE(loaded.result.byteFields);
    TableGrid& grid = loaded.grid();
    EXPECT_EQ(failureOf([&] { (void)loaded.bytes(); }), "'' is not a valid integer value");

    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 4; c <= 6; ++c) grid.setText(c, r, std::to_string(r * 10 + c));
    TempDir out;
    SaveDbc(out.file("PowerDisplay.dbc"), grid, *loaded.table);

    const std::string written = out.read("PowerDisplay.dbc");
    // Header: 7 records, 6 fields and a record size of 24 = 6 × 4, so every field is now four
    // bytes.
    EXPECT_EQ(u32At(written, 4), 7u);
    EXPECT_EQ(u32At(written, 8), 6u);
    EXPECT_EQ(u32At(written, 12), 24u);
    Loaded again(out.file("PowerDisplay.dbc"), definitionText({{2, "ftString"}}));
    ASSERT_EQ(again.result.problem, "");
    EXPECT_FALSE(again.result.byteFields);
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(again.grid().text(c, r), grid.text(c, r)) << c << ", " << r;
}

// ---------------------------------------------------------------------------------------------
// The string block.

TEST(WriterStrings, RepeatedTextInOneColumnIsStoredOnce) {
    // One string column and three data rows, so the single field of each record sits at 20, 24 and
    // 28.
    NewTable t({{"ftString"}}, 3);
    t.rows({{"a"}, {"b"}, {"a"}});
    const std::string bytes = t.bytes();
    // The block is "\0a\0b\0", 5 bytes: "a" at 1 and "b" at 3, and row 3 reuses offset 1.
    EXPECT_EQ(u32At(bytes, 16), 5u);
    EXPECT_EQ(bytes.substr(20 + 3 * 4), std::string("\0a\0b\0", 5));
    EXPECT_EQ(u32At(bytes, 20), 1u);
    EXPECT_EQ(u32At(bytes, 24), 3u);
    EXPECT_EQ(u32At(bytes, 28), 1u);
}

// Each case is one grid of two string columns and an integer column; the expected file is built from the
// values it should hold.
struct StringCase {
    // rows are the texts of columns 1 to 3: two string columns, then an integer column.
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::string (*expected)();
};

void PrintTo(const StringCase& c, std::ostream* os) {
    *os << c.name;
}

const StringCase kStringCases[] = {
    {"BlanksOnlyAndEmptyAreOffsetZero",
     {{"", "   ", "1"}, {"\t\r\n", std::string(1, '\0'), "2"}},
     [] {
         // Empty, blank-only, control-character-only and single-zero-byte texts all trim to
         // nothing and are written as offset 0 with no block entry.
         return DbcBuilder(3).record({0, 0, 1}).record({0, 0, 2}).bytes();
     }},
    {"OuterBlanksAndControlCharactersAreTrimmed",
     {{"  Fire ",
       "\x01"
       "Fire\x1f",
       "1"},
      {"Fire", " a  b ", "2"}},
     [] {
         // Blanks and control characters at the ends are removed; the double blank inside "a  b"
         // stays.
         DbcBuilder dbc(3);
         dbc.record({dbc.string("Fire"), dbc.string("Fire"), 1});
         dbc.record({dbc.string("Fire"), dbc.string("a  b"), 2});
         return dbc.bytes();
     }},
    // Bytes above 127 are text, not blanks, also at the ends.
    {"EightBitTextIsKeptWhole",
     {{"\xD0\x96", "\xA0x\xFF", "1"}},
     [] {
         // 0xA0 and 0xFF at the ends survive trimming, so only bytes up to 32 count as trimmable.
         DbcBuilder dbc(3);
         dbc.record({dbc.string("\xD0\x96"), dbc.string("\xA0x\xFF"), 1});
         return dbc.bytes();
     }},
    {"SameTextInTwoColumnsIsStoredOnce",
     {{"Frost", "", "1"}, {"", "Frost", "2"}},
     [] {
         // The block is shared by all string columns, so the second column reuses the first one's
         // offset.
         DbcBuilder dbc(3);
         dbc.record({dbc.string("Frost"), 0, 1});
         dbc.record({0, dbc.string("Frost"), 2});
         return dbc.bytes();
     }},
    {"TextsDifferingInCaseAreStoredApart",
     {{"Fire", "FIRE", "1"}, {"fire", "Fire", "2"}},
     [] {
         // Matching is case-sensitive: "Fire", "FIRE" and "fire" are three entries, and row 2's
         // "Fire" reuses row 1's.
         DbcBuilder dbc(3);
         dbc.record({dbc.string("Fire"), dbc.string("FIRE"), 1});
         dbc.record({dbc.string("fire"), dbc.string("Fire"), 2});
         return dbc.bytes();
     }},
    // Order of first use: rows from the top, within a row from the left.
    {"StringsAreStoredInOrderOfFirstUse",
     {{"b", "a", "1"}, {"c", "b", "2"}, {"a", "d", "3"}},
     [] {
         // First use orders the block as b, a, c, d, at offsets 1, 3, 5 and 7.
         return DbcBuilder(3)
             .stringBlock(std::string("\0b\0a\0c\0d\0", 9))
             .record({1, 3, 1})
             .record({5, 1, 2})
             .record({3, 7, 3})
             .bytes();
     }},
    // A string that is the tail of another is stored on its own, not pointed into the longer one.
    {"TailOfAnotherStringIsStoredOnItsOwn",
     {{"Fireball", "ball", "1"}},
     [] {
         // "ball" gets its own copy instead of offset 5 inside "Fireball".
         DbcBuilder dbc(3);
         dbc.record({dbc.string("Fireball"), dbc.string("ball"), 1});
         return dbc.bytes();
     }},
};

class WriterStringBlock : public testing::TestWithParam<StringCase> {};

TEST_P(WriterStringBlock, WritesTheExpectedFile) {
    // One data row per entry in rows, with the column kinds StringCase describes.
    NewTable t({{"ftString"}, {"ftString"}, {"ftInteger"}}, static_cast<int>(GetParam().rows.size()));
    t.rows(GetParam().rows);
    EXPECT_EQ(t.bytes(), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(Writer, WriterStringBlock, testing::ValuesIn(kStringCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no string cells, the block is only its leading zero byte, as in the builder's default.
TEST(WriterStrings, TableWithoutStringColumnsHasAOneByteBlock) {
    NewTable t({{"ftInteger"}, {"ftFloat"}}, 2);
    t.rows({{"1", "1.5"}, {"2", "2.5"}});
    EXPECT_EQ(t.bytes(), DbcBuilder(2).record({1, bitsOf(1.5f)}).record({2, bitsOf(2.5f)}).bytes());
}

// 20 header bytes for 0 records, 3 fields and a record size of 12, plus the one-byte string block.
TEST(WriterStrings, TableWithoutDataRowsIsTwentyOneBytes) {
    NewTable t({{"ftInteger"}, {"ftString"}, {"ftFloat"}}, 0);
    const std::string bytes = t.bytes();
    EXPECT_EQ(bytes, std::string("WDBC\0\0\0\0\3\0\0\0\x0C\0\0\0\1\0\0\0\0", 21));
}

// ---------------------------------------------------------------------------------------------
// Parsing cells: one cell of one kind, and the bits written or the message of the failure.

struct ParseCase {
    const char* kind;
    bool hex;
    std::string text;
    std::optional<std::uint32_t> bits;  // nothing: the save fails with message
    std::string message = {};
    char separator = '.';
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.kind << (c.hex ? " hex" : "") << " '" << c.text << "'";
}

// Decimal integers accept a sign, leading blanks and the prefixes 0x, $ and X, but no trailing
// blanks, within the signed 32-bit range. A hex cell gets "$" in front, so any blank, sign or
// prefix in it fails. Floats accept blanks at both ends; values beyond the float range overflow,
// while 1E-50 becomes 0. Only capital INF is read, and the separator decides between "1.5" and
// "1,5".
const ParseCase kParseCases[] = {
    // Decimal integers.
    {"ftInteger", false, "", std::nullopt, "'' is not a valid integer value"},
    {"ftInteger", false, "-1", 0xFFFFFFFF},
    {"ftInteger", false, "+7", 7},
    {"ftInteger", false, "  42", 42},
    {"ftInteger", false, "42 ", std::nullopt, "'42 ' is not a valid integer value"},
    {"ftInteger", false, "2147483647", 0x7FFFFFFF},
    {"ftInteger", false, "-2147483648", 0x80000000},
    {"ftInteger", false, "2147483648", std::nullopt, "'2147483648' is not a valid integer value"},
    {"ftInteger", false, "-2147483649", std::nullopt, "'-2147483649' is not a valid integer value"},
    {"ftInteger", false, "0x10", 16},
    {"ftInteger", false, "$ff", 255},
    {"ftInteger", false, "X1F", 31},
    {"ftInteger", false, "-$10", 0xFFFFFFF0},
    {"ftInteger", false, "1.5", std::nullopt, "'1.5' is not a valid integer value"},
    {"ftInteger", false, "abc", std::nullopt, "'abc' is not a valid integer value"},
    // Hexadecimal integers: the cell is read with "$" in front.
    {"ftInteger", true, "", std::nullopt, "'$' is not a valid integer value"},
    {"ftInteger", true, "ff", 255},
    {"ftInteger", true, "FFFFFFFF", 0xFFFFFFFF},
    {"ftInteger", true, "80000000", 0x80000000},
    {"ftInteger", true, "100000000", std::nullopt, "'$100000000' is not a valid integer value"},
    {"ftInteger", true, "-1", std::nullopt, "'$-1' is not a valid integer value"},
    {"ftInteger", true, "0x10", std::nullopt, "'$0x10' is not a valid integer value"},
    {"ftInteger", true, " ff", std::nullopt, "'$ ff' is not a valid integer value"},
    {"ftInteger", true, "g", std::nullopt, "'$g' is not a valid integer value"},
    // Floats.
    {"ftFloat", false, "", std::nullopt, "'' is not a valid floating point value"},
    {"ftFloat", false, "abc", std::nullopt, "'abc' is not a valid floating point value"},
    {"ftFloat", false, "1E39", std::nullopt, "Floating point overflow"},
    {"ftFloat", false, "-1E39", std::nullopt, "Floating point overflow"},
    {"ftFloat", false, "3.5E38", std::nullopt, "Floating point overflow"},
    {"ftFloat", false, "1E-50", 0},
    {"ftFloat", false, " 1.5 ", bitsOf(1.5f)},
    {"ftFloat", false, "-.5", bitsOf(-0.5f)},
    {"ftFloat", false, "1e3", bitsOf(1000.0f)},
    {"ftFloat", false, "0.100000001490116", bitsOf(0.1f)},
    {"ftFloat", false, "3.40282346638529E38", 0x7F7FFFFF},
    {"ftFloat", false, "1.40129846432482E-45", 0x00000001},
    {"ftFloat", false, "INF", 0x7F800000},
    {"ftFloat", false, "-INF", 0xFF800000},
    {"ftFloat", false, "1E", std::nullopt, "'1E' is not a valid floating point value"},
    {"ftFloat", false, "0x10", std::nullopt, "'0x10' is not a valid floating point value"},
    {"ftFloat", false, "inf", std::nullopt, "'inf' is not a valid floating point value"},
    {"ftFloat", false, "1,5", std::nullopt, "'1,5' is not a valid floating point value"},
    {"ftFloat", false, "1,5", bitsOf(1.5f), "", ','},
    {"ftFloat", false, "1.5", std::nullopt, "'1.5' is not a valid floating point value", ','},
    // A column of a kind the program does not know: an empty cell is 0, other text an integer.
    {"ftBlob", false, "", 0},
    {"ftBlob", false, "  ", 0},
    {"ftBlob", false, "12", 12},
    {"ftBlob", false, "$ff", 255},
    {"ftBlob", false, "abc", std::nullopt, "'abc' is not a valid integer value"},
};

class WriterParse : public testing::TestWithParam<ParseCase> {};

// With one column and one row, the cell's bits are the four bytes at 20.
TEST_P(WriterParse, WritesTheBitsOrFailsWithTheMessage) {
    const ParseCase& c = GetParam();
    NewTable t({{c.kind, c.hex}}, 1);
    t.rows({{c.text}});
    std::string bytes;
    const auto failure = failureOf([&] { bytes = t.bytes(c.separator); });
    if (c.bits) {
        ASSERT_EQ(failure, std::nullopt);
        EXPECT_EQ(u32At(bytes, 20), *c.bits);
    } else {
        EXPECT_EQ(failure, c.message);
    }
}

// No name generator, so the cases are named by their index; PrintTo shows kind, hex flag and text.
INSTANTIATE_TEST_SUITE_P(Writer, WriterParse, testing::ValuesIn(kParseCases));

// NaN has more than one bit pattern, so only its NaN-ness is checked.
TEST(WriterParse, NanTextIsANan) {
    NewTable t({{"ftFloat"}}, 1);
    t.rows({{"NAN"}});
    EXPECT_TRUE(std::isnan(floatFromBits(u32At(t.bytes(), 20))));
}

// Both cells parse to 0xFFFFFFFF: a decimal -1 and its unsigned hex form give the same bits.
TEST(WriterParse, DecimalMinusOneAndHexFFFFFFFFAreTheSameBits) {
    NewTable t({{"ftInteger"}, {"ftInteger", true}}, 1);
    t.rows({{"-1", "FFFFFFFF"}});
    const std::string bytes = t.bytes();
    EXPECT_EQ(u32At(bytes, 20), u32At(bytes, 24));
}

// The first bad cell in row order stops the save: rows from the top, within a row from the left.
TEST(WriterParse, TheFirstBadCellInRowOrderIsReported) {
    // "x" in row 1, column 2 comes before "y" in row 2, column 1, so the float message is the one
    // expected.
    NewTable t({{"ftInteger"}, {"ftFloat"}}, 2);
    t.rows({{"1", "x"}, {"y", "2"}});
    EXPECT_EQ(failureOf([&] { (void)t.bytes(); }), "'x' is not a valid floating point value");
}

// The definitions describe at most 2000 columns; a wider grid is refused rather than written by kinds
// that do not exist.
TEST(WriterLimits, AGridWiderThanTheDefinitionsIsRefused) {
    // 2001 columns are the index column plus 2000 fields, which is still written with the default
    // definitions; 2002 columns make 2001 fields and are refused.
    auto definitions = std::make_unique<FieldDefinitionTable>();
    EXPECT_EQ(u32At(buildDbcBytes(TableGrid(2001, 1), *definitions), 8), 2000u);
    TableGrid wide(2002, 2);
    EXPECT_EQ(failureOf([&] { (void)buildDbcBytes(wide, *definitions); }),
              "The table has 2001 fields; Rokkel writes at most 2000.");
}

// ---------------------------------------------------------------------------------------------
// Tables read with one-byte fields.

std::string byteFieldRecord(std::uint32_t first) {
    // 7 four-byte values and then three one-byte fields, 31 bytes in all.
    std::string bytes;
    for (std::uint32_t f = 0; f < 7; ++f) test::appendU32(bytes, first + f);
    return bytes + "\x11\x22\x33";
}

// The one-byte columns load empty. With the default integer kind the empty text fails; a hex flag
// makes it "$" and it still fails; as strings the empty texts become offset 0 and the record is
// written with ten four-byte fields.
TEST(WriterByteFields, EmptyByteFieldColumnsMustBeFilledOrBeStrings) {
    const std::string file = DbcBuilder(10).recordSize(31).rawRecord(byteFieldRecord(1)).bytes();
    {
        LoadedBytes loaded(file, "");
        ASSERT_TRUE(loaded.table.result.byteFields);
        EXPECT_EQ(failureOf([&] { (void)loaded.table.bytes(); }), "'' is not a valid integer value");
    }
    {
        LoadedBytes loaded(file, definitionText({{7, "ftInteger", true}}));
        EXPECT_EQ(failureOf([&] { (void)loaded.table.bytes(); }), "'$' is not a valid integer value");
    }
    {
        LoadedBytes loaded(file, definitionText(range(7, 9, "ftString")));
        EXPECT_EQ(loaded.table.bytes(), DbcBuilder(10).record({1, 2, 3, 4, 5, 6, 7, 0, 0, 0}).bytes());
    }
}

// Field 8 is hex, so "ff" in column 9 is 255; "-3" in column 10 is written as its 32-bit bits. The
// record size becomes 40.
TEST(WriterByteFields, FilledTableIsWrittenWithEveryFieldFourBytes) {
    LoadedBytes loaded(DbcBuilder(10)
                           .recordSize(31)
                           .rawRecord(byteFieldRecord(1))
                           .rawRecord(byteFieldRecord(0xFFFFFFF0))
                           .bytes(),
                       definitionText({{8, "ftInteger", true}}));
    TableGrid& grid = loaded.table.grid();
    grid.setText(8, 1, "17");
    grid.setText(9, 1, "ff");
    grid.setText(10, 1, "-3");
    grid.setText(8, 2, "0");
    grid.setText(9, 2, "0");
    grid.setText(10, 2, "300");
    EXPECT_EQ(loaded.table.bytes(), DbcBuilder(10)
                                        .record({1, 2, 3, 4, 5, 6, 7, 17, 0xFF, u(-3)})
                                        .record({0xFFFFFFF0, 0xFFFFFFF1, 0xFFFFFFF2, 0xFFFFFFF3, 0xFFFFFFF4,
                                                 0xFFFFFFF5, 0xFFFFFFF6, 0, 0, 300})
                                        .bytes());
}

// ---------------------------------------------------------------------------------------------
// Saving to disk.

NewTable goodTable() {
    NewTable t({{"ftInteger"}, {"ftString"}}, 2);
    t.rows({{"1", "One"}, {"2", "Two"}});
    return t;
}

// The 5000-byte old file must be replaced, not overwritten in place, or its tail would remain. Its
// permissions are kept, and no other file is left behind.
TEST(WriterSave, WritesTheBytesAndReplacesALongerOldFile) {
    TempDir dir;
    const fs::path target = dir.write("T.dbc", std::string(5000, 'x'));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const NewTable t = goodTable();
    SaveDbc(target, t.grid, *t.table);
    EXPECT_EQ(dir.read("T.dbc"), t.bytes());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"T.dbc"});
}

// The target is the file the grid was loaded from, so writing must not depend on reading it again
// during the save. The untouched -0.0 keeps 0x80000000.
TEST(WriterSave, SavingOverTheFileTheTableWasReadFromKeepsItsOtherCells) {
    DbcBuilder original(3);
    original.record({1, original.string("Fire"), bitsOf(1.5f)});
    original.record({2, original.string("Frost"), bitsOf(-0.0f)});
    LoadedBytes loaded(original.bytes(), definitionText({{1, "ftString"}, {2, "ftFloat"}}));
    loaded.table.grid().setText(2, 1, "Arcane");
    SaveDbc(loaded.path, loaded.table.grid(), *loaded.table.table);

    DbcBuilder expected(3);
    expected.record({1, expected.string("Arcane"), bitsOf(1.5f)});
    expected.record({2, expected.string("Frost"), 0x80000000});
    EXPECT_EQ(fileBytes(loaded.path), expected.bytes());
}

// The bad cell in row 2 is found before the target is touched, so the old bytes stay and no
// temporary file is left.
TEST(WriterSave, BadCellLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const std::string old = DbcBuilder(1).record({5}).bytes();
    const fs::path target = dir.write("T.dbc", old);
    NewTable t = goodTable();
    t.grid.setText(1, 2, "two");
    EXPECT_EQ(failureOf([&] { SaveDbc(target, t.grid, *t.table); }), "'two' is not a valid integer value");
    EXPECT_EQ(dir.read("T.dbc"), old);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"T.dbc"});

    // A new file is not created at all.
    EXPECT_NE(failureOf([&] { SaveDbc(dir.file("New.dbc"), t.grid, *t.table); }), std::nullopt);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"T.dbc"});
}

// The folder is not created, and the message starts with the path and then the system's reason.
TEST(WriterSave, TargetInAMissingFolderCannotBeCreated) {
    TempDir dir;
    const fs::path target = dir.path() / "missing" / "T.dbc";
    const NewTable t = goodTable();
    const auto failure = failureOf([&] { SaveDbc(target, t.grid, *t.table); });
    ASSERT_TRUE(failure.has_value());
    const std::string prefix = "Cannot create file \"" + target.string() + "\". ";
    EXPECT_EQ(failure->substr(0, prefix.size()), prefix);
    EXPECT_GT(failure->size(), prefix.size()) << "the system's reason follows";
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

// A folder in the target's place must not be removed or replaced; its contents remain.
TEST(WriterSave, TargetThatIsAFolderIsLeftAlone) {
    TempDir dir;
    fs::create_directory(dir.file("T.dbc"));
    dir.write("T.dbc/inside", "kept");
    const NewTable t = goodTable();
    const auto failure = failureOf([&] { SaveDbc(dir.file("T.dbc"), t.grid, *t.table); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->rfind("Cannot create file \"" + dir.file("T.dbc").string() + "\". ", 0), 0u)
        << *failure;
    EXPECT_EQ(dir.read("T.dbc/inside"), "kept");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"T.dbc"});
}

// If the file can still be opened for writing, for example by a user that ignores permissions, the
// test cannot show a refusal and is skipped.
TEST(WriterSave, ReadOnlyTargetIsRefusedAndKept) {
    TempDir dir;
    const std::string old = DbcBuilder(1).record({5}).bytes();
    const fs::path target = dir.write("T.dbc", old);
    fs::permissions(target, fs::perms::owner_read);
    if (std::ofstream(target, std::ios::binary | std::ios::app))
        GTEST_SKIP() << "file permissions do not bind this user";
    const NewTable t = goodTable();
    const auto failure = failureOf([&] { SaveDbc(target, t.grid, *t.table); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->rfind("Cannot create file \"" + target.string() + "\". ", 0), 0u) << *failure;
    EXPECT_EQ(dir.read("T.dbc"), old);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"T.dbc"});
}

// The writer against the plain way of writing the same file: every string cell's text looked up in a map
// of the texts stored so far, the other cells as they were read. Random tables with repeated texts (the
// loaded block holds some twice), texts that are prefixes of others, edits with outer blanks, moved, added
// and removed rows; enough distinct texts that the writer's tables have to grow; blocks that hold their
// texts as the writer would for runs of rows, which then go out as they were read. Both the bytes built in
// memory and the file written in pieces must be the plain way's bytes.
TEST(WriterEquivalence, RandomTablesWriteWhatThePlainWayWrites) {
    // A fixed seed makes every round reproducible; round k writes 300 + 400k records.
    std::mt19937 random(7);
    for (int round = 0; round < 8; ++round) {
        const int records = 300 + round * 400;
        std::vector<std::string> pool;
        for (int i = 0; i < records; ++i) {
            // One text in five is cut to two characters, which is a prefix of others such as
            // "t12". One in seven gets blanks at both ends.
            std::string text = "t" + std::to_string(random() % (records * 2));
            if (random() % 5 == 0) text = text.substr(0, 2);
            if (random() % 7 == 0) text = " " + text + " ";
            pool.push_back(text);
        }
        // Odd rounds store each text once in order of first use, as the writer does, but now and then a
        // text twice: the rows before such a text come out as they were read, those after it do not.
        const bool mostlyOnce = round % 2 == 1;
        std::string block(1, '\0');
        std::unordered_map<std::string, std::uint32_t> storedAt;
        // Even rounds store every use anew, so the block holds duplicates. Odd rounds reuse an
        // earlier copy except about one time in 50, and empty texts use offset 0 there.
        auto stored = [&](const std::string& text) {
            if (mostlyOnce && text.empty()) return 0u;
            if (auto it = storedAt.find(text); mostlyOnce && it != storedAt.end() && random() % 50 != 0)
                return it->second;
            const auto at = static_cast<std::uint32_t>(block.size());
            block.append(text).push_back('\0');
            storedAt.emplace(text, at);
            return at;
        };
        DbcBuilder dbc(4);
        for (int r = 0; r < records; ++r) {
            const std::string& name = pool[random() % pool.size()];
            // About one name in six is offset 0, which is an empty text.
            const std::uint32_t nameAt = random() % 6 == 0 ? 0u : stored(name);
            dbc.record({static_cast<std::uint32_t>(r), nameAt, stored(pool[random() % pool.size()]),
                        static_cast<std::uint32_t>(random())});
        }
        // Replaces the builder's block; the records already hold offsets into this block.
        dbc.stringBlock(block);
        LoadedBytes loaded(
            dbc.bytes(),
            definitionText({{0, "ftInteger"}, {1, "ftString"}, {2, "ftString"}, {3, "ftInteger", true}}));
        TableGrid& grid = loaded.table.grid();
        ASSERT_EQ(grid.dataRowCount(), records);
        // records / 3 random edits: set a string cell to a padded text, retype the hex column,
        // copy a row to the end, or remove a row while more than one is left.
        for (int i = 0; i < records / 3; ++i) {
            const int row = 1 + static_cast<int>(random() % static_cast<unsigned>(grid.dataRowCount()));
            switch (random() % 4) {
                case 0:
                    grid.setText(2 + static_cast<int>(random() % 2), row,
                                 "  " + pool[random() % pool.size()] + "\t");
                    break;
                case 1:
                    grid.setText(4, row, grid.text(4, row));
                    break;
                case 2:
                    grid.appendCopyOfRow(row);
                    break;
                default:
                    if (grid.dataRowCount() > 1) grid.removeRow(row);
                    break;
            }
        }

        std::string expected;
        std::string strings(1, '\0');
        std::unordered_map<std::string, std::uint32_t> offsets;
        // The reference writer: empty text is 0, a known text reuses its offset, and a new text is
        // appended with a closing zero, in order of first use.
        auto offsetOf = [&](std::string text) -> std::uint32_t {
            if (text.empty()) return 0;
            if (auto it = offsets.find(text); it != offsets.end()) return it->second;
            const auto at = static_cast<std::uint32_t>(strings.size());
            strings.append(text).push_back('\0');
            offsets.emplace(std::move(text), at);
            return at;
        };
        for (int r = 1; r < grid.rowCount(); ++r) {
            test::appendU32(expected, static_cast<std::uint32_t>(integerFromText(grid.text(1, r))));
            for (int c = 2; c <= 3; ++c) {
                // Cells that were set are trimmed and untouched cells go out as read, matching
                // what the earlier tests show.
                const std::string text = grid.text(c, r);
                test::appendU32(expected,
                                offsetOf(grid.isEdited(c, r) ? std::string(trimBlanks(text)) : text));
            }
            // Column 4 is the hex field, so its text is parsed with "$" in front.
            test::appendU32(expected, static_cast<std::uint32_t>(integerFromText("$" + grid.text(4, r))));
        }
        // Header: record count, 4 fields, a record size of 16 and the block size.
        std::string header = "WDBC";
        test::appendU32(header, static_cast<std::uint32_t>(grid.dataRowCount()));
        test::appendU32(header, 4);
        test::appendU32(header, 16);
        test::appendU32(header, static_cast<std::uint32_t>(strings.size()));
        expected = header + expected + strings;

        // Compared with ==, so a failure does not print both large byte strings.
        EXPECT_TRUE(loaded.table.bytes() == expected) << "round " << round;
        const fs::path saved = loaded.dir.path() / "Saved.dbc";
        // The saved file is built on a separate path from the in-memory bytes and must match the
        // same expected bytes.
        SaveDbc(saved, grid, *loaded.table.table);
        EXPECT_TRUE(fileBytes(saved) == expected) << "round " << round;
    }
}

}  // namespace
}  // namespace rokkel
