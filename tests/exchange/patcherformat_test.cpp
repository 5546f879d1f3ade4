/*
 * Checks the line-per-key patch format. applyPatcherText reads lines "KEY:field=value,..." and
 * writes each item into the last row whose column 1 holds KEY, appending a row for an unknown key.
 * exportPatcherLines writes marked cells back out as such lines. Field n lives in column n + 1, so
 * field 0 is the key itself, and writing it moves the row to another key. Reader cases compare
 * whole grids with kBase plus a few changed cells, failure cases check the Error text and what
 * stayed applied, and writer cases run ExportCase marks over kExportBase.
 */
#include "exchange/patcherformat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "exchange/gridrows.h"
#include "support/recordedprogress.h"
#include "support/tempdir.h"
#include "util/error.h"

namespace rokkel {
namespace {

using test::ExportCase;
using test::markCells;
using test::RecordedProgress;
using test::Row;
using test::Table;
using test::tableOf;

// A grid of texts with the captions Index, ID, Node_src, Node_dst, Price (or as many as the rows are wide).
TableGrid makeGrid(const Table& rows) {
    // Row 0 gets captions as a loaded table has them; a column past 4 is captioned with its field
    // number, c - 1.
    TableGrid grid = test::makeGrid(rows);
    const char* captions[] = {"Index", "ID", "Node_src", "Node_dst", "Price"};
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setText(c, 0, c < 5 ? captions[c] : std::to_string(c - 1));
    return grid;
}

// Two rows share the key 7; the later one is the target of a patch for 7.
const Table kBase = {
    {"1", "7", "1", "2", "10"},
    {"2", "5", "3", "4", "20"},
    {"3", "7", "5", "6", "30"},
};

// kBase with the given cells, as (column, row), set to new texts, and rows appended.
Table changed(std::vector<std::pair<std::pair<int, int>, std::string>> cells,
              std::vector<Row> appended = {}) {
    // Cells are given as ((column, row), text) with rows counted from 1 as in the grid, so {{2,
    // 3}, "5"} sets field 1 of the third row. at() throws for a cell outside the table.
    Table rows = kBase;
    for (auto& [at, text] : cells)
        rows.at(static_cast<std::size_t>(at.second - 1)).at(static_cast<std::size_t>(at.first)) = text;
    for (auto& row : appended) rows.push_back(row);
    return rows;
}

struct ReaderCase {
    const char* name;
    const char* patch;
    Table expected;
    // The number of rows the patch added, compared with PatchApplied::appendedRows.
    int appended;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

class PatcherReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(PatcherReader, AppliesLinesAsWritten) {
    const ReaderCase& c = GetParam();
    TableGrid grid = makeGrid(kBase);
    const PatchApplied applied = applyPatcherText(grid, c.patch);
    EXPECT_EQ(tableOf(grid), c.expected);
    EXPECT_EQ(applied.appendedRows, c.appended);
}

// An appended row has an empty row number and holds only its key and the fields written to it.
// Keys are not trimmed, so " 5" is a new key, and values keep their blanks. A line holding ";" or
// "//" anywhere applies nothing. CR, LF and CR LF each end a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatcherReader,
    ::testing::Values(
        ReaderCase{"LastRowWithTheKey", "7:1=5", changed({{{2, 3}, "5"}}), 0},
        ReaderCase{"SeveralItems", "5:1=8,2=9,3=99", changed({{{2, 2}, "8"}, {{3, 2}, "9"}, {{4, 2}, "99"}}),
                   0},
        ReaderCase{"UnknownKeyAppendsARowWithOnlyItsKey", "9999:3=1",
                   changed({}, {{"", "9999", "", "", "1"}}), 1},
        ReaderCase{"AppendedRowIsFoundByLaterLines", "9999:3=1\r\n9999:1=2",
                   changed({}, {{"", "9999", "2", "", "1"}}), 1},
        ReaderCase{"QuotedItemInTheMiddle", "5:2=\"a,b\",3=x", changed({{{3, 2}, "a,b"}, {{4, 2}, "x"}}), 0},
        ReaderCase{"QuotedItemLast", "5:2=\"a,b\"", changed({{{3, 2}, "a,b"}}), 0},
        ReaderCase{"TwoQuotedItems", "5:1=\"a,b\",2=\"c,d\"", changed({{{2, 2}, "a,b"}, {{3, 2}, "c,d"}}), 0},
        ReaderCase{"ValueFromTheFirstEqualsSign", "5:3=a=b", changed({{{4, 2}, "a=b"}}), 0},
        ReaderCase{"ValuesGoInUnchanged", "5:1= x ,2=,3=$FF",
                   changed({{{2, 2}, " x "}, {{3, 2}, ""}, {{4, 2}, "$FF"}}), 0},
        ReaderCase{"CommentsAnywhereInTheLine", "; 5:1=0\r\n5:1=0 // note\r\n5:1=a;b\r\n//\r\n", kBase, 0},
        ReaderCase{"EmptyAndBlankLines", "\r\n   \r\n\t\r\n5:1=1\r\n\r\n", changed({{{2, 2}, "1"}}), 0},
        ReaderCase{"EveryLineEnd", "5:1=1\r7:1=2\n2:1=3\r\n",
                   changed({{{2, 2}, "1"}, {{2, 3}, "2"}}, {{"", "2", "3", "", ""}}), 1},
        ReaderCase{"KeysCompareExactly", " 5:1=1", changed({}, {{"", " 5", "1", "", ""}}), 1},
        // Field 0 moves the row to another key: the next line for 7 finds the other row with 7, and one for
        // the new key finds the moved row.
        ReaderCase{
            "FieldZeroRekeysTheRow", "7:0=8,1=a\r\n7:1=b\r\n8:2=c\r\n5:0=7\r\n7:3=d",
            changed(
                {{{1, 3}, "8"}, {{2, 3}, "a"}, {{2, 1}, "b"}, {{3, 3}, "c"}, {{1, 2}, "7"}, {{4, 2}, "d"}}),
            0},
        ReaderCase{"EmptyPatch", "", kBase, 0},
        // Empty items carry nothing: a row exported without field 1 begins its list with a comma.
        ReaderCase{"LeadingCommaIsPassedOver", "5:1=8\r\n7:,0=7,1=3\r\n2:,3=4",
                   changed({{{2, 2}, "8"}, {{2, 3}, "3"}}, {{"", "2", "", "", "4"}}), 1},
        ReaderCase{"DoubledAndTrailingCommasArePassedOver", "5:1=a,,2=b,,,3=c,",
                   changed({{{2, 2}, "a"}, {{3, 2}, "b"}, {{4, 2}, "c"}}), 0},
        ReaderCase{"NoItemsAtAll", "5:\r\n6:,", changed({}, {{"", "6", "", "", ""}}), 1},
        // A quoted value begins after the "=" and double quote that open it.
        ReaderCase{"QuoteOpensAfterALaterEqualsSign", "1:2=x=\"y", changed({}, {{"", "1", "", "y", ""}}), 1},
        ReaderCase{"QuotedValueAfterTwoEqualsSigns", "5:2==\"a,b\",3=z",
                   changed({{{3, 2}, "a,b"}, {{4, 2}, "z"}}), 0},
        ReaderCase{"QuotedValueAfterTwoEqualsSignsLast", "5:2==\"a,b\"", changed({{{3, 2}, "a,b"}}), 0},
        ReaderCase{"QuoteThatClosesAtOnceIsAnEmptyValue", "5:2=\",3=z",
                   changed({{{3, 2}, ""}, {{4, 2}, "z"}}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    const char* patch;
    const char* message;
    Table expected;  // what was applied before the failure stays
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class PatcherReaderFailure : public ::testing::TestWithParam<FailureCase> {};

// A failure throws Error and keeps every earlier line, and every earlier item of the failing line,
// applied.
TEST_P(PatcherReaderFailure, StopsWithMessageKeepingWhatCameBefore) {
    const FailureCase& c = GetParam();
    TableGrid grid = makeGrid(kBase);
    try {
        applyPatcherText(grid, c.patch);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(tableOf(grid), c.expected);
}

// Line numbers in messages count empty lines too, and the fields run from 0 to columnCount - 2,
// here 3. A hexadecimal, overflowing or blank field number, or an item without "=" (reported as
// ''), stops the patch. In RowAppendedForTheLineStays row 8 is appended and takes 1=1 before x
// fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatcherReaderFailure,
    ::testing::Values(
        // An item of blanks is not empty: its field is no number.
        FailureCase{"BlankItem", "5:1=8\r\n7: =1,1=3\r\n2:1=1", "' ' is not a valid integer value",
                    changed({{{2, 2}, "8"}})},
        FailureCase{"NoEqualsSign", "5:abc", "'' is not a valid integer value", kBase},
        FailureCase{"RowAppendedForTheLineStays", "8:1=1,x=2", "'x' is not a valid integer value",
                    changed({}, {{"", "8", "1", "", ""}})},
        FailureCase{"FieldNumbersAreDecimal", "5:$1=3", "'$1' is not a valid integer value", kBase},
        FailureCase{"FieldNumberTooBigForAnInteger", "5:99999999999=3",
                    "'99999999999' is not a valid integer value", kBase},
        FailureCase{"LineWithoutColon", "5:1=1\r\n7=1", "Line 2 of the patch file has no \":\": 7=1",
                    changed({{{2, 2}, "1"}})},
        FailureCase{"FieldPastTheLast", "5:1=1,4=1",
                    "Line 1 of the patch file names field 4, but the table's fields are 0 to 3: 5:1=1,4=1",
                    changed({{{2, 2}, "1"}})},
        FailureCase{"NegativeField", "\r\n5:-1=1",
                    "Line 2 of the patch file names field -1, but the table's fields are 0 to 3: 5:-1=1",
                    kBase}),
    [](const auto& info) { return std::string(info.param.name); });

// The message quotes only the first 100 characters of this 308-character line, followed by "...".
TEST(PatcherReaderLines, LongLineIsShortenedInTheMessage) {
    TableGrid grid = makeGrid(kBase);
    const std::string line = "5:1=" + std::string(300, 'x') + ",7=1";
    try {
        applyPatcherText(grid, line);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Line 1 of the patch file names field 7, but the table's fields are 0 to 3: " +
                      line.substr(0, 100) + "...");
    }
}

// The hook runs once for each unknown key, here 100 and 101, and appends the row itself. The third
// line finds the row appended for 100, and the comment line is not counted among the four applied
// lines.
TEST(PatcherReaderLines, AppendRowHookAddsTheRows) {
    TableGrid grid = makeGrid(kBase);
    int calls = 0;
    const PatchApplied applied =
        applyPatcherText(grid, "; new rows\r\n100:1=1\r\n101:1=1\r\n100:2=2\r\n5:1=5", [&] {
            ++calls;
            grid.appendRow();
        });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(applied.appendedRows, 2);
    EXPECT_EQ(applied.appliedLines, 4);
    // Row 4 is the row appended for key 100, and column 3 holds its field 2.
    EXPECT_EQ(grid.text(3, 4), "2");
}

// The key index must give what comparing every row for every line gives, whatever the duplicates and
// however field 0 moves rows between keys.
TEST(PatcherReaderLines, FindsTheSameRowsAsAScanOfEveryRow) {
    // The fixed seed makes every run draw the same patches.
    std::mt19937 random(12345);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Few keys held by many rows, and (every fourth round) many keys, so that the index grows as rows are
    // appended.
    for (int round = 0; round < 20; ++round) {
        const int keys = round % 4 == 3 ? 3000 : 10;
        const int lines = round % 4 == 3 ? 2000 : 60;
        Table rows;
        // Thirty rows draw keys 0 to 7, so keys repeat across rows from the start.
        for (int r = 1; r <= 30; ++r)
            rows.push_back({std::to_string(r), std::to_string(below(8)), "", "", ""});
        TableGrid grid = makeGrid(rows);

        std::string patch;
        Table expected = rows;
        for (int line = 0; line < lines; ++line) {
            const std::string key = std::to_string(below(keys));
            const std::string value = std::to_string(line);
            const bool rekey = below(3) == 0;
            const std::string newKey = std::to_string(below(keys));
            // About one line in three first moves its row to newKey through field 0 and then
            // writes field 1.
            patch += key + ":" + (rekey ? "0=" + newKey + "," : "") + "1=" + value + "\r\n";

            // The model scans all rows and keeps the last match, appending a row with the key when
            // none matches. The target is chosen before the rekey, so field 1 goes to the moved
            // row.
            int target = -1;
            for (int r = 0; r < static_cast<int>(expected.size()); ++r)
                if (expected[static_cast<std::size_t>(r)][1] == key) target = r;
            if (target < 0) {
                expected.push_back({"", key, "", "", ""});
                target = static_cast<int>(expected.size()) - 1;
            }
            if (rekey) expected[static_cast<std::size_t>(target)][1] = newKey;
            expected[static_cast<std::size_t>(target)][2] = value;
        }
        applyPatcherText(grid, patch);
        // The patch is printed on a mismatch so that the failing round can be replayed.
        ASSERT_EQ(tableOf(grid), expected) << patch;
    }
}

// An empty path applies nothing. A missing file throws an Error that starts with the quoted path
// and leaves the grid as it was. A written file is then applied like text.
TEST(PatcherFile, EmptyPathAppliesNothingAndMissingFileChangesNothing) {
    TableGrid grid = makeGrid(kBase);
    EXPECT_EQ(applyPatcherFile(grid, "").appliedLines, 0);
    test::TempDir dir;
    const std::string missing = dir.file("missing.txt").string();
    try {
        applyPatcherFile(grid, missing);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + missing + "\". ", 0), 0u) << e.what();
    }
    EXPECT_EQ(tableOf(grid), kBase);

    dir.write("patch.txt", "5:1=x\r\n");
    applyPatcherFile(grid, dir.file("patch.txt").string());
    EXPECT_EQ(tableOf(grid), changed({{{2, 2}, "x"}}));
}

// Export: a table with the fields ID, Name, File, Price whose row 12 has a comma in its Name.
const Table kExportBase = {
    {"1", "12", "Hills, East", "File.blp", "5"},
    {"2", "13", "Plain", "", "6"},
};

class PatcherWriter : public ::testing::TestWithParam<ExportCase> {};

// Every mark from column 1 on must be cleared by the export, and no text may change.
TEST_P(PatcherWriter, WritesMarkedCellsAndUnmarksThem) {
    const ExportCase& c = GetParam();
    TableGrid grid = makeGrid(kExportBase);
    markCells(grid, c);
    EXPECT_EQ(exportPatcherLines(grid), c.expected);
    for (int r = 1; r <= grid.dataRowCount(); ++r)
        for (int column = 1; column < grid.columnCount(); ++column) EXPECT_FALSE(grid.isMarked(column, r));
    EXPECT_EQ(tableOf(grid), kExportBase);
}

// A value holding a comma is quoted. When field 1 (column 2) is marked, the list starts with it
// and the key item is left out. Otherwise the list opens with a comma, then 0=KEY if column 1 is
// marked, then the other fields in field order. A mark only in column 0 writes no line.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatcherWriter,
    ::testing::Values(
        ExportCase{
            "RowMarkedWholeHasNoKeyItem", {{0, 1, 2, 3, 4}}, "12:1=\"Hills, East\",2=File.blp,3=5\r\n"},
        ExportCase{"WithoutFieldOneTheListStartsWithAComma", {{1, 3}}, "12:,0=12,2=File.blp\r\n"},
        ExportCase{"OneCell", {{}, {4}}, "13:,3=6\r\n"},
        ExportCase{"FieldOneDropsTheKeyItemBeforeIt", {{1, 2}}, "12:1=\"Hills, East\"\r\n"},
        ExportCase{"EmptyValue", {{}, {2, 3}}, "13:1=Plain,2=\r\n"},
        ExportCase{"RowsInOrder", {{3}, {1, 2, 3, 4}}, "12:,2=File.blp\r\n13:1=Plain,2=,3=6\r\n"},
        ExportCase{"RowNumberAloneWritesNothing", {{0}}, ""},
        ExportCase{"NothingMarkedWritesNothing", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatcherWriterProgress, RunsOverTheGridsRows) {
    RecordedProgress progress;
    TableGrid grid = makeGrid(kExportBase);
    exportPatcherLines(grid, progress);
    EXPECT_EQ(progress.maximum, 3);  // the row count, caption row included
    // The last report is 2, one below the maximum.
    EXPECT_EQ(progress.last(), 2);
}

// Rows exported without their field 1 begin their item lists with a comma; they read back all the same.
TEST(PatcherWriterRoundTrip, ExportedCellsWithoutFieldOneReadBack) {
    TableGrid grid = makeGrid(kExportBase);
    grid.setMarked(3, 1, true);
    grid.setMarked(1, 2, true);
    grid.setMarked(4, 2, true);
    const std::string lines = exportPatcherLines(grid);
    // Row 1 exports only field 2, and row 2 its key and field 3. Both lines open with a comma, and
    // 0=13 writes key 13 over itself.
    EXPECT_EQ(lines, "12:,2=File.blp\r\n13:,0=13,3=6\r\n");

    TableGrid other = makeGrid({{"1", "12", "a", "b", "c"}, {"2", "13", "d", "e", "f"}});
    // Keys 12 and 13 exist in other, so nothing is appended and only the exported cells change.
    EXPECT_EQ(applyPatcherText(other, lines).appendedRows, 0);
    EXPECT_EQ(tableOf(other), (Table{{"1", "12", "a", "File.blp", "c"}, {"2", "13", "d", "e", "6"}}));
}

TEST(PatcherWriterRoundTrip, ExportedRowsReadBackIntoTheSameCells) {
    TableGrid grid = makeGrid(kExportBase);
    grid.setRowMarked(1, true);
    grid.setRowMarked(2, true);
    const std::string lines = exportPatcherLines(grid);

    // Whole rows marked with setRowMarked come back into a grid with the same keys, including the
    // quoted "Hills, East".
    TableGrid other = makeGrid({{"1", "12", "", "", ""}, {"2", "13", "x", "y", "z"}});
    EXPECT_EQ(applyPatcherText(other, lines).appendedRows, 0);
    EXPECT_EQ(tableOf(other), kExportBase);
}

}  // namespace
}  // namespace rokkel
