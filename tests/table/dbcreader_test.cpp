/*
 * Tests readDbcFile against DBC files built in memory by DbcBuilder. A table of cases pairs a file
 * generator and an optional definition file with an expected outcome. One parameterised test then
 * checks, for each case, the problem text, the recognised and byteFields flags, the grid's shape,
 * chosen cells and the row numbers in column 0. Standalone tests cover a missing file, the decimal
 * separator, the defaults the reader puts into the definitions, rereading an edited definition
 * file, progress reporting, the empty grid and the arithmetic that splits a record into four-byte
 * and one-byte fields.
 */
#include "table/dbcreader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/dbcbuilder.h"
#include "support/recordedprogress.h"
#include "support/tempdir.h"
#include "support/texts.h"
#include "util/error.h"

namespace rokkel {
namespace {

using test::appendU32;
using test::bitsOf;
using test::crlf;
using test::DbcBuilder;
using test::RecordedProgress;
using test::TempDir;

// Writes the table (and its definition file, when given) into a fresh folder and reads it.
struct Load {
    // All members are built before this body runs, so dir and definitions are ready here. The
    // reader always gets the T.ini path; when ini is null that file is never written, and the
    // reader sees a missing definition file.
    Load(const std::string& dbc, const char* ini, char separator = '.') {
        path = dir.write("T.dbc", dbc);
        if (ini) dir.write("T.ini", ini);
        result = readDbcFile(path, *definitions, dir.file("T.ini"), separator);
    }
    TempDir dir;
    std::filesystem::path path;
    std::unique_ptr<FieldDefinitionTable> definitions = std::make_unique<FieldDefinitionTable>();
    DbcLoadResult result;
};

// Rows include the caption row 0 and columns include the index column 0, so the result can be
// compared with a whole expected grid.
std::vector<std::vector<std::string>> allTexts(const TableGrid& grid) {
    std::vector<std::vector<std::string>> texts;
    for (int r = 0; r < grid.rowCount(); ++r) {
        texts.emplace_back();
        for (int c = 0; c < grid.columnCount(); ++c) texts.back().push_back(grid.text(c, r));
    }
    return texts;
}

// ---------------------------------------------------------------------------------------------
// The table of cases

enum class Outcome {
    Fine,       // no problem, the file's fields are in the grid
    LoadError,  // the load error message; the failing row keeps the cells before the failing one, the rows
                // after it show only their number
    ShortAndLoadError,  // both the short file's message and the load error
    Partial,            // a problem text beside the records that could be read
    Refused,            // a problem text and the empty grid
    NotDbc,             // no problem text and the empty grid
};

// Column 0 is the index column and row 0 the caption row; for example {0, 0, "Index"} is the
// top-left caption.
struct Cell {
    int column;
    int row;
    const char* text;
};

// file is a plain function pointer, so each case builds its bytes only when its test runs.
struct ReaderCase {
    const char* name;
    std::string (*file)();
    const char* ini;  // the definition file, or none
    Outcome outcome;
    // Counts include the index column and the caption row: DbcBuilder(3) with two records gives 4
    // columns and 3 rows.
    int columns = 0;  // for Fine, LoadError and Partial
    int rows = 0;
    // The expected value of result.byteFields, set only when the record holds one-byte fields.
    bool byteFields = false;
    // Only these cells are checked; every other cell is only required to be readable.
    std::vector<Cell> cells = {};
};

// gtest calls this to print a failing parameter, so only the case name is printed.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

// The four-byte fields hold first, first + 1, and so on, and each one-byte field is 0xFF. For
// example (1, 7, 3) gives the values 1 to 7 and then three bytes, 31 in all, which matches
// recordSize(31).
std::string byteFieldRecord(std::uint32_t first, int fourByteFields, int byteFields) {
    std::string bytes;
    for (int f = 0; f < fourByteFields; ++f) appendU32(bytes, first + static_cast<std::uint32_t>(f));
    bytes.append(static_cast<std::size_t>(byteFields), '\xFF');
    return bytes;
}

// Fields are counted from 0 here, so fields 1 and 2 are grid columns 2 and 3.
const char* const kStringsIni = "[Field kind]\r\nField 1=ftString\r\nField 2=ftString\r\n";

const ReaderCase kCases[] = {
    {"IntegersWithDefaultCaptions",
     [] {
         // 0xFFFFFFFF is expected as "-1", so integers are shown as signed 32-bit values. The
         // captions are field numbers counted from 0: column 1 is "0" and column 3 is "2".
         return DbcBuilder(3).record({1, 2, 3}).record({0xFFFFFFFF, 0, 0x7FFFFFFF}).bytes();
     },
     nullptr,
     Outcome::Fine,
     4,
     3,
     false,
     {{0, 0, "Index"},
      {1, 0, "0"},
      {3, 0, "2"},
      {0, 1, "1"},
      {0, 2, "2"},
      {1, 1, "1"},
      {3, 1, "3"},
      {1, 2, "-1"},
      {2, 2, "0"},
      {3, 2, "2147483647"}}},
    {"NoRecordsOnlyTheCaptionRow",
     [] { return DbcBuilder(4).bytes(); },
     nullptr,
     Outcome::Fine,
     5,
     1,
     false,
     {{0, 0, "Index"}, {4, 0, "3"}}},
    {"NoFieldsNoRecords",
     [] { return DbcBuilder(0).bytes(); },
     nullptr,
     Outcome::Fine,
     1,
     1,
     false,
     {{0, 0, "Index"}}},
    {"SevenFourByteAndThreeByteFields",
     [] {
         // Ten fields in 31 bytes split into 7 four-byte fields (28 bytes) and 3 one-byte fields.
         // The one-byte columns 8 to 10 stay empty whatever kind is declared. The second record's
         // field 7 is 11 + 6 = 17.
         return DbcBuilder(10)
             .recordSize(31)
             .rawRecord(byteFieldRecord(1, 7, 3))
             .rawRecord(byteFieldRecord(11, 7, 3))
             .bytes();
     },
     // A string kind over one-byte fields shows nothing and is no error.
     "[Field kind]\r\nField 8=ftString\r\nField 9=ftFloat\r\n",
     Outcome::Fine,
     11,
     3,
     true,
     {{1, 1, "1"},
      {7, 1, "7"},
      {8, 1, ""},
      {9, 1, ""},
      {10, 1, ""},
      {7, 2, "17"},
      {8, 2, ""},
      {10, 2, ""},
      {10, 0, "9"}}},
    {"FiveFourByteAndFiveByteFields",
     [] { return DbcBuilder(10).recordSize(25).rawRecord(byteFieldRecord(1, 5, 5)).bytes(); },
     nullptr,
     Outcome::Fine,
     11,
     2,
     true,
     {{5, 1, "5"}, {6, 1, ""}, {10, 1, ""}}},
    {"OnlyByteFields",
     [] { return DbcBuilder(2).recordSize(2).rawRecord("\x01\x02").rawRecord("\x03\x04").bytes(); },
     nullptr,
     Outcome::Fine,
     3,
     3,
     true,
     {{0, 2, "2"}, {1, 1, ""}, {2, 2, ""}}},
    {"Strings",
     [] {
         // dbc.string returns the same offset for a repeated text, so both "Fireball" cells point
         // to one copy; offset 0 shows as an empty text.
         DbcBuilder dbc(3);
         dbc.record({1, dbc.string("Fireball"), dbc.string("Fireball")});
         dbc.record({2, 0, dbc.string("Frost")});
         dbc.record({3, dbc.string("Frost"), 0});
         return dbc.bytes();
     },
     kStringsIni,
     Outcome::Fine,
     4,
     4,
     false,
     {{2, 1, "Fireball"}, {3, 1, "Fireball"}, {2, 2, ""}, {3, 2, "Frost"}, {2, 3, "Frost"}, {3, 3, ""}}},
    {"StringsInsideAWord",
     [] {
         // Offsets may point into a word. In "\0abc\0", offset 1 reads "abc", 2 reads "bc", 3
         // reads "c", and 4 lands on the closing zero and reads "".
         return DbcBuilder(3)
             .stringBlock(std::string("\0abc\0", 5))
             .record({1, 3, 4})
             .record({2, 1, 2})
             .bytes();
     },
     kStringsIni,
     Outcome::Fine,
     4,
     3,
     false,
     {{2, 1, "c"}, {3, 1, ""}, {2, 2, "abc"}, {3, 2, "bc"}}},
    {"StringBlockWithoutFinalZero",
     [] {
         // The six-byte block has no closing zero: offset 4 reads "cd" up to the end of the block
         // and offset 5 reads "d", with no error.
         return DbcBuilder(3)
             .stringBlock(std::string("\0ab\0cd", 6))
             .record({1, 1, 4})
             .record({2, 5, 0})
             .bytes();
     },
     kStringsIni,
     Outcome::Fine,
     4,
     3,
     false,
     {{2, 1, "ab"}, {3, 1, "cd"}, {2, 2, "d"}, {3, 2, ""}}},
    {"EmptyStringBlockAndOffsetZero",
     [] {
         // With a block of zero bytes, offset 0 still reads as an empty text rather than counting
         // as outside.
         return DbcBuilder(3).stringBlock("").record({1, 0, 0}).bytes();
     },
     kStringsIni,
     Outcome::Fine,
     4,
     2,
     false,
     {{1, 1, "1"}, {2, 1, ""}}},
    {"StringOffsetAtTheEndOfTheBlock",
     [] {
         // The block is 5 bytes, so offset 5 is just past its end. Row 2's column 2 fails, and the
         // remaining cells of row 2 and every cell of row 3 stay empty, even though record 3 is
         // valid.
         return DbcBuilder(3)
             .stringBlock(std::string("\0abc\0", 5))
             .record({1, 1, 0})
             .record({2, 5, 1})
             .record({3, 1, 1})
             .bytes();
     },
     kStringsIni,
     Outcome::LoadError,
     4,
     4,
     false,
     {{0, 1, "1"},
      {1, 1, "1"},
      {2, 1, "abc"},
      {0, 2, "2"},
      {1, 2, "2"},
      {2, 2, ""},
      {3, 2, ""},
      {0, 3, "3"},
      {1, 3, ""},
      {2, 3, ""}}},
    {"StringOffsetFarOutside",
     [] {
         // 0xFFFFFFFF in field 2 fails on the first record. Row 1 keeps "7" and the empty text for
         // offset 0, and row 2 shows only its row number.
         return DbcBuilder(3).record({7, 0, 0xFFFFFFFF}).record({8, 0, 0}).bytes();
     },
     kStringsIni,
     Outcome::LoadError,
     4,
     3,
     false,
     {{0, 1, "1"}, {1, 1, "7"}, {2, 1, ""}, {3, 1, ""}, {0, 2, "2"}, {1, 2, ""}, {1, 0, "0"}}},
    {"StringOffsetOutsideInTheLastColumnKeepsTheOthers",
     [] {
         // Only the last field of record 2 is outside the block; "three" and "6" before it are
         // kept and the failing cell is empty.
         DbcBuilder dbc(4);
         dbc.record({1, dbc.string("one"), 5, dbc.string("two")});
         dbc.record({2, dbc.string("three"), 6, 0xFFFF});
         return dbc.bytes();
     },
     "[Field kind]\r\nField 1=ftString\r\nField 3=ftString\r\n",
     Outcome::LoadError,
     5,
     3,
     false,
     {{1, 1, "1"}, {4, 1, "two"}, {1, 2, "2"}, {2, 2, "three"}, {3, 2, "6"}, {4, 2, ""}}},
    {"ShortFileWithAStringOffsetOutside",
     [] {
         // The header claims 4 records but only 3 are written, and record 2 has offset 9 in a
         // one-byte block. The problem text then holds both messages, and row 3 stays empty
         // because reading stopped at row 2.
         return DbcBuilder(3).recordCount(4).record({1, 0, 0}).record({2, 0, 9}).record({3, 0, 0}).bytes();
     },
     kStringsIni,
     Outcome::ShortAndLoadError,
     4,
     4,
     false,
     {{1, 1, "1"}, {1, 2, "2"}, {3, 2, ""}, {1, 3, ""}}},
    {"StringOffsetOneInAnEmptyBlock",
     [] {
         // In a zero-byte block, offset 1 counts as outside, although offset 0 does not.
         return DbcBuilder(3).stringBlock("").record({1, 0, 1}).bytes();
     },
     kStringsIni,
     Outcome::LoadError,
     4,
     2,
     false,
     {{0, 1, "1"}, {1, 1, "1"}, {3, 1, ""}}},
    {"LargeOffsetsInIntegerColumnsAreNoError",
     [] {
         // Only string columns are checked against the block, so 0xFFFFFFFF and 0x10000 in integer
         // fields load as plain numbers.
         return DbcBuilder(3).record({0xFFFFFFFF, 0, 0x10000}).bytes();
     },
     "[Field kind]\r\nField 1=ftString\r\n",
     Outcome::Fine,
     4,
     2,
     false,
     {{1, 1, "-1"}, {3, 1, "65536"}}},
    {"HexAndDecimal",
     [] {
         // Hex columns show the unsigned value in capitals with no prefix ("80000000",
         // "FFFFFFFF"). The same bits in a decimal column show as signed ("-2147483648", "-1").
         return DbcBuilder(4)
             .record({0x80000000, 0x80000000, 0xFF, 0})
             .record({0xFFFFFFFF, 0xFFFFFFFF, 0, 0})
             .bytes();
     },
     "[Field hex]\r\nField 0=1\r\nField 2=1\r\n",
     Outcome::Fine,
     5,
     3,
     false,
     {{1, 1, "80000000"},
      {2, 1, "-2147483648"},
      {3, 1, "FF"},
      {1, 2, "FFFFFFFF"},
      {2, 2, "-1"},
      {3, 2, "0"}}},
    {"Floats",
     [] {
         // The expected texts give 15 significant digits of the float's exact value (0.1f gives
         // "0.100000001490116") and switch to E notation for large and small magnitudes. The fixed
         // patterns 0x7F800000, 0xFF800000 and 0x7FC00000 show as "INF", "-INF" and "NAN".
         return DbcBuilder(4)
             .record({bitsOf(1.5f), bitsOf(0.1f), 0x7F800000, 0x7FC00000})
             .record({bitsOf(1E20f), bitsOf(-0.0001f), 0xFF800000, 0})
             .bytes();
     },
     "[Field kind]\r\nField 0=ftFloat\r\nField 1=ftFloat\r\nField 2=ftFloat\r\nField 3=ftFloat\r\n",
     Outcome::Fine,
     5,
     3,
     false,
     {{1, 1, "1.5"},
      {2, 1, "0.100000001490116"},
      {3, 1, "INF"},
      {4, 1, "NAN"},
      {1, 2, "1.00000002004088E20"},
      {2, 2, "-9.99999974737875E-5"},
      {3, 2, "-INF"},
      {4, 2, "0"}}},
    {"KindOtherThanTheThreeLeavesTheColumnEmpty",
     [] {
         // Kind names match exactly: "ftinteger" and "ftByte" are not accepted kinds, so those
         // columns show nothing, though their captions remain.
         return DbcBuilder(4).record({1, 2, 0xFFFFFFFF, 4}).bytes();
     },
     "[Field kind]\r\nField 1=ftinteger\r\nField 2=ftByte\r\n",
     Outcome::Fine,
     5,
     2,
     false,
     {{1, 1, "1"}, {2, 1, ""}, {3, 1, ""}, {4, 1, "4"}, {2, 0, "1"}}},
    {"CaptionsFromTheDefinitionFile",
     [] {
         // Surrounding quotes are dropped from a name. "id" repeats "ID" apart from case and is
         // shown as "id c3", with its column number appended.
         return DbcBuilder(3).record({1, 2, 3}).bytes();
     },
     "[Field name]\r\nField 0=ID\r\nField 1=\"Spell name\"\r\nField 2=id\r\n",
     Outcome::Fine,
     4,
     2,
     false,
     {{0, 0, "Index"}, {1, 0, "ID"}, {2, 0, "Spell name"}, {3, 0, "id c3"}}},
    {"TwoThousandFields",
     [] {
         // 2000 fields is the largest count accepted; MoreThan2000Fields below is refused.
         std::vector<std::uint32_t> values(2000);
         for (std::uint32_t f = 0; f < 2000; ++f) values[f] = f;
         return DbcBuilder(2000).record(values).bytes();
     },
     nullptr,
     Outcome::Fine,
     2001,
     2,
     false,
     {{2000, 0, "1999"}, {2000, 1, "1999"}}},
    {"SurplusBytesBeforeTheStringBlock",
     [] {
         // The five junk bytes make the data longer than recordCount records, and the strings are
         // still found. The string block is therefore not assumed to start right after the counted
         // records.
         DbcBuilder dbc(2);
         dbc.record({1, dbc.string("one")}).record({2, dbc.string("two")}).rawRecord("junk!").recordCount(2);
         return dbc.bytes();
     },
     "[Field kind]\r\nField 1=ftString\r\n",
     Outcome::Fine,
     3,
     3,
     false,
     {{2, 1, "one"}, {2, 2, "two"}}},
    {"FileShorterThanItsRecordCount",
     [] {
         // The header claims 5 records, but only two full records and 6 bytes of a third are
         // present, so 2 data rows are read and a problem is reported.
         return DbcBuilder(3)
             .recordCount(5)
             .record({1, 2, 3})
             .record({4, 5, 6})
             .rawRecord(std::string("\x07\0\0\0\x08\0", 6))
             .bytes();
     },
     nullptr,
     Outcome::Partial,
     4,
     3,
     false,
     {{0, 2, "2"}, {1, 2, "4"}, {3, 2, "6"}}},
    {"RecordCountFarBeyondTheFile",
     [] {
         // With a count of 0xFFFFFFFF, only the one record that fits is read, giving 2 grid rows.
         return DbcBuilder(3).recordCount(0xFFFFFFFF).record({1, 2, 3}).bytes();
     },
     nullptr,
     Outcome::Partial,
     4,
     2,
     false,
     {{3, 1, "3"}}},
    {"NoRoomForAnyRecord",
     [] { return DbcBuilder(3).recordCount(3).bytes(); },
     nullptr,
     Outcome::Partial,
     4,
     1,
     false,
     {{0, 0, "Index"}}},
    {"WrongMagic",
     [] {
         // Any magic other than "WDBC" means the file is not a DBC: the grid is empty and there is
         // no problem text.
         return DbcBuilder(3).magic("WDBX").record({1, 2, 3}).bytes();
     },
     nullptr, Outcome::NotDbc},
    {"OtherFileFormat", [] { return std::string("WDB5 and more text than a header"); }, nullptr,
     Outcome::NotDbc},
    {"ShorterThanTheMagic", [] { return std::string("WDB"); }, nullptr, Outcome::NotDbc},
    {"ZeroBytes", [] { return std::string(); }, nullptr, Outcome::NotDbc},
    {"EndsInsideTheHeader", [] { return DbcBuilder(3).bytes().substr(0, 13); }, nullptr, Outcome::Refused},
    {"MoreThan2000Fields", [] { return DbcBuilder(2001).bytes(); }, nullptr, Outcome::Refused},
    {"HugeFieldCount", [] { return DbcBuilder(0xFFFFFFFF).recordSize(0).bytes(); }, nullptr,
     Outcome::Refused},
    {"RecordSizeBelowFieldCount",
     [] { return DbcBuilder(10).recordSize(9).rawRecord(std::string(9, '\1')).bytes(); }, nullptr,
     Outcome::Refused},
    {"RecordSizeWithoutSplit",
     [] { return DbcBuilder(10).recordSize(30).rawRecord(std::string(30, '\1')).bytes(); }, nullptr,
     Outcome::Refused},
    {"RecordSizeTooLargeForTheFields",
     [] { return DbcBuilder(10).recordSize(46).rawRecord(std::string(46, '\1')).bytes(); }, nullptr,
     Outcome::Refused},
    {"FieldsButNoRecordSize", [] { return DbcBuilder(3).recordSize(0).recordCount(5).bytes(); }, nullptr,
     Outcome::Refused},
    {"StringBlockLargerThanTheFile",
     [] {
         // A declared string block of 1000 bytes cannot fit in the file, so the whole table is
         // refused.
         return DbcBuilder(3).stringBlockSize(1000).record({1, 2, 3}).bytes();
     },
     kStringsIni, Outcome::Refused},
    {"StringBlockSizeAtItsMaximum",
     [] {
         // The largest possible block size is refused as well.
         return DbcBuilder(3).stringBlockSize(0xFFFFFFFF).record({1, 2, 3}).bytes();
     },
     kStringsIni, Outcome::Refused},
};

class ReadDbcFile : public ::testing::TestWithParam<ReaderCase> {};

// Builds the case's file, loads it, and checks what the outcome promises.
TEST_P(ReadDbcFile, ReadsWhatTheFileHolds) {
    const ReaderCase& c = GetParam();
    Load load(c.file(), c.ini);
    const DbcLoadResult& result = load.result;
    // Even a refused or unrecognised file yields a grid, so the later checks may dereference it.
    ASSERT_TRUE(result.grid);
    const TableGrid& grid = *result.grid;

    switch (c.outcome) {
        case Outcome::Fine:
            EXPECT_EQ(result.problem, "");
            break;
        case Outcome::LoadError:
            EXPECT_EQ(result.problem, kLoadErrorMessage);
            break;
        case Outcome::ShortAndLoadError:
            // The short-file message, with its count of records read out of those claimed, comes
            // first, then a newline and the load error.
            EXPECT_EQ(result.problem, std::string("The file is shorter than its header says: 3 of 4 records "
                                                  "could be read.\n") +
                                          kLoadErrorMessage);
            break;
        case Outcome::Partial:
            EXPECT_NE(result.problem, "");
            EXPECT_NE(result.problem, kLoadErrorMessage);
            break;
        case Outcome::Refused:
            EXPECT_NE(result.problem, "");
            EXPECT_NE(result.problem, kLoadErrorMessage);
            break;
        case Outcome::NotDbc:
            EXPECT_EQ(result.problem, "");
            break;
    }

    // Refused and unrecognised files both give the standard empty grid of 5 columns by 10 rows
    // with only "Index" in the corner, and both flags false.
    if (c.outcome == Outcome::Refused || c.outcome == Outcome::NotDbc) {
        EXPECT_FALSE(result.recognised);
        EXPECT_FALSE(result.byteFields);
        std::vector<std::vector<std::string>> empty(10, std::vector<std::string>(5));
        empty[0][0] = "Index";
        EXPECT_EQ(allTexts(grid), empty);
        return;
    }

    EXPECT_TRUE(result.recognised);
    EXPECT_EQ(result.byteFields, c.byteFields);
    // ASSERT stops the test before the cell checks could address cells outside a grid of the wrong
    // size.
    ASSERT_EQ(grid.columnCount(), c.columns);
    ASSERT_EQ(grid.rowCount(), c.rows);
    for (const Cell& cell : c.cells)
        EXPECT_EQ(grid.text(cell.column, cell.row), cell.text) << cell.column << "," << cell.row;

    // Every cell can be shown (this is where a reader that trusts the file would read out of bounds).
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int col = 0; col < grid.columnCount(); ++col) (void)grid.text(col, r);
    // Column 0 holds each data row's number, also in rows a load error left empty.
    for (int r = 1; r < grid.rowCount(); ++r) EXPECT_EQ(grid.text(0, r), std::to_string(r));
}

// Case names become test names, so each must consist of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, ReadDbcFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------

TEST(ReadDbcFileAlone, MissingFileCannotBeOpened) {
    // No file is written, so opening fails at once.
    TempDir dir;
    auto definitions = std::make_unique<FieldDefinitionTable>();
    const auto path = dir.file("Missing.dbc");
    try {
        readDbcFile(path, *definitions, dir.file("Missing.ini"));
        // Reached only if readDbcFile returned instead of throwing.
        FAIL() << "no error";
    } catch (const Error& e) {
        // Only the prefix is compared exactly, because the system's reason that follows differs
        // between platforms.
        const std::string expected = "Cannot open file \"" + path.string() + "\". ";
        EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
        EXPECT_GT(std::string(e.what()).size(), expected.size()) << "the system's reason follows";
    }
}

// The separator replaces the decimal point both in plain and in E notation.
TEST(ReadDbcFileAlone, FloatsUseTheGivenDecimalSeparator) {
    Load load(DbcBuilder(2).record({bitsOf(1.5f), bitsOf(0.0001f)}).bytes(),
              "[Field kind]\r\nField 0=ftFloat\r\nField 1=ftFloat\r\n", ',');
    EXPECT_EQ(load.result.grid->text(1, 1), "1,5");
    EXPECT_EQ(load.result.grid->text(2, 1), "9,99999974737875E-5");
}

// With no definition file, entries 1 to 3 (matching grid columns) get field numbers counted from 0
// as names and the kind ftInteger. Entry 4, past the last field, keeps an empty kind, and the
// reader creates no T.ini.
TEST(ReadDbcFileAlone, FillsTheDefinitionsAndWritesNothing) {
    Load load(DbcBuilder(3).record({1, 2, 3}).bytes(), nullptr);
    const FieldDefinitionTable& definitions = *load.definitions;
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(definitions[static_cast<std::size_t>(c)].Name, std::to_string(c - 1));
        EXPECT_EQ(definitions[static_cast<std::size_t>(c)].Kind, "ftInteger");
    }
    EXPECT_EQ(definitions[4].Kind, "");
    EXPECT_FALSE(load.dir.exists("T.ini"));
}

// One definitions table serves all three loads, and each load reads the definition file again. The
// earlier grid keeps its own texts.
TEST(ReadDbcFileAlone, SecondLoadReadsTheDefinitionFileAgain) {
    TempDir dir;
    DbcBuilder dbc(3);
    dbc.record({1, dbc.string("Fireball"), 0x10}).record({2, dbc.string("Frost"), 0x20});
    const auto path = dir.write("Spell.dbc", dbc.bytes());
    const auto ini = dir.file("Spell.ini");
    auto definitions = std::make_unique<FieldDefinitionTable>();

    const auto first = readDbcFile(path, *definitions, ini);
    const auto again = readDbcFile(path, *definitions, ini);
    EXPECT_EQ(allTexts(*first.grid), allTexts(*again.grid));
    // With no definition file, field 1 is an integer column and shows the raw offset of
    // "Fireball", which is 1 because the block starts with a zero byte.
    EXPECT_EQ(first.grid->text(2, 1), "1");

    dir.write("Spell.ini", crlf({"[Field name]", "Field 1=Name", "[Field kind]", "Field 1=ftString",
                                 "[Field hex]", "Field 2=1"}));
    const auto edited = readDbcFile(path, *definitions, ini);
    EXPECT_EQ(edited.grid->text(2, 0), "Name");
    EXPECT_EQ(edited.grid->text(2, 1), "Fireball");
    EXPECT_EQ(edited.grid->text(2, 2), "Frost");
    // Field 2 is hex now, so 0x20 shows as "20".
    EXPECT_EQ(edited.grid->text(3, 2), "20");
    // The grid loaded first keeps what it showed.
    EXPECT_EQ(first.grid->text(2, 1), "1");
}

// For three records the maximum is 2 and the positions are 0, 1, 2: the maximum is the last
// position, and there is one step per record.
TEST(ReadDbcFileAlone, MovesTheProgressBarOncePerRecord) {
    TempDir dir;
    const auto path = dir.write("T.dbc", DbcBuilder(1).record({1}).record({2}).record({3}).bytes());
    auto definitions = std::make_unique<FieldDefinitionTable>();
    RecordedProgress progress;
    readDbcFile(path, *definitions, dir.file("T.ini"), '.', progress);
    EXPECT_EQ(progress.maximum, 2);
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 1, 2}));
}

TEST(ReadDbcFileAlone, EmptyTableGridIsFiveByTen) {
    const auto grid = emptyTableGrid();
    EXPECT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->text(0, 0), "Index");
    EXPECT_EQ(grid->text(0, 1), "");
}

// ---------------------------------------------------------------------------------------------

struct SplitCase {
    // The expected number of four-byte fields, or nullopt when no split fits.
    std::uint32_t fieldCount;
    std::uint32_t recordSize;
    std::optional<std::uint32_t> fourByteFields;
};

// n four-byte fields and the rest one-byte fields fill 4n + (fieldCount − n) bytes, so n =
// (recordSize − fieldCount) / 3, and the cases expect exactly this. For 10 fields in 31 bytes, (31
// − 10) / 3 = 7. A remainder (10 in 30), an n larger than fieldCount (10 in 43 gives 11) or a
// record smaller than fieldCount gives nullopt.
TEST(FourByteFieldCount, SplitsRecordsIntoFourByteAndOneByteFields) {
    const SplitCase cases[] = {
        {10, 40, 10},
        {10, 31, 7},
        {10, 25, 5},
        {10, 10, 0},
        {2, 2, 0},
        {6, 15, 3},
        {48, 177, 43},
        {41, 152, 37},
        {0, 0, 0},
        {2000, 8000, 2000},
        {10, 9, std::nullopt},
        {10, 30, std::nullopt},
        {10, 43, std::nullopt},
        {10, 46, std::nullopt},
        {0, 3, std::nullopt},
        {0, 4, std::nullopt},
        {3, 0, std::nullopt},
        {0x40000000, 0, std::nullopt},  // 4 x field count does not fit 32 bits
        {0xFFFFFFFF, 0xFFFFFFFC, std::nullopt},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(fourByteFieldCount(c.fieldCount, c.recordSize), c.fourByteFields)
            << c.fieldCount << " fields in " << c.recordSize << " bytes";
}

}  // namespace
}  // namespace rokkel
