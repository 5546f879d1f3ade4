/*
 * Checks the sectioned patch format against grids built from rows of texts. Export writes each
 * marked cell under a "[row KEY]" section, where KEY is the text of column 1 (field 0), as a
 * "field=value" line, and then clears the marks. Import finds rows by that key and writes only the
 * fields a section names. Column c holds field c - 1, so column 4 of row 1 in kTaxiPaths exports
 * as 3=120. Parameterised cases run export and import over fixed grids, and round-trip tests feed
 * an export into a second grid.
 */
#include "exchange/newpatchformat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "exchange/gridrows.h"
#include "support/recordedprogress.h"

namespace rokkel {
namespace {

using test::ExportCase;
using test::makeGrid;
using test::markCells;
using test::RecordedProgress;
using test::Row;
using test::Table;
using test::tableOf;

// Fields ID, Node_src, Node_dst, Price.
const Table kTaxiPaths = {
    {"1", "25", "3", "7", "120"},
    {"2", "26", "4", "8", "130"},
    {"3", "25", "5", "9", "140"},
};

// Each case marks cells of a fresh kTaxiPaths grid. Its expected text ends every line with CR LF
// and every section with an empty line.
class NewPatchExport : public ::testing::TestWithParam<ExportCase> {};

TEST_P(NewPatchExport, WritesMarkedCellsBySectionAndUnmarksThem) {
    const ExportCase& c = GetParam();
    TableGrid grid = makeGrid(kTaxiPaths);
    markCells(grid, c);
    EXPECT_EQ(exportNewPatch(grid), c.expected);
    // Every mark from column 2 on must be gone after the export, and no text may change; columns 0
    // and 1 are not checked.
    for (int r = 1; r <= grid.dataRowCount(); ++r)
        for (int column = 2; column < grid.columnCount(); ++column) EXPECT_FALSE(grid.isMarked(column, r));
    EXPECT_EQ(tableOf(grid), kTaxiPaths);
}

// In SomeCells the marks come as columns 4 then 2, yet field 1 is written before field 3, so
// entries follow field order. Marks only in columns 0 or 1 write no section. Sections follow the
// order in which their keys first appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewPatchExport,
    ::testing::Values(
        ExportCase{"RowMarkedWhole", {{0, 1, 2, 3, 4}}, "[row 25]\r\n1=3\r\n2=7\r\n3=120\r\n\r\n"},
        ExportCase{"SomeCells", {{}, {4, 2}}, "[row 26]\r\n1=4\r\n3=130\r\n\r\n"},
        ExportCase{"KeyAloneMakesNoSection", {{0, 1}}, ""},
        ExportCase{"RowsInGridOrder", {{}, {3}, {}}, "[row 26]\r\n2=8\r\n\r\n"},
        // Rows 1 and 3 share the key 25: the later row replaces field 2 and adds field 3 after field 1.
        ExportCase{"SameKeySharesTheSection",
                   {{2, 3}, {2}, {3, 4}},
                   "[row 25]\r\n1=3\r\n2=9\r\n3=140\r\n\r\n[row 26]\r\n1=4\r\n\r\n"},
        ExportCase{"NothingMarked", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 2, marked whole, exports as "[row 26]" with fields 1 to 3. The import fills the row keyed 26
// and leaves the row keyed 27 alone, and its count of matched rows is 1.
TEST(NewPatchRoundTrip, ExportedRowRestoresFieldsOneToLast) {
    TableGrid source = makeGrid(kTaxiPaths);
    source.setRowMarked(2, true);
    const std::string ini = exportNewPatch(source);

    TableGrid target = makeGrid({{"1", "26", "", "x", "y"}, {"2", "27", "a", "b", "c"}});
    EXPECT_EQ(importNewPatch(target, ini), 1);
    EXPECT_EQ(tableOf(target), (Table{{"1", "26", "4", "8", "130"}, {"2", "27", "a", "b", "c"}}));
}

// The rows the imports go into: the row number, the key (field 0), then fields 1 to 6.
const Row kFirst = {"1", "25", "a", "b", "c", "d", "e", "f"};
// With eight columns the fields run 0 to 6, so 6 is the highest field an import may write.
const Row kSecond = {"2", "26", "g", "h", "i", "j", "k", "l"};

struct ImportCase {
    const char* name;
    const char* ini;
    Table expected;
};

void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << c.name;
}

class NewPatchImport : public ::testing::TestWithParam<ImportCase> {};

// Every text is compared afterwards, so a cell written by mistake fails the case as well.
TEST_P(NewPatchImport, AppliesExactlyTheFieldsTheSectionLists) {
    const ImportCase& c = GetParam();
    TableGrid grid = makeGrid({kFirst, kSecond});
    importNewPatch(grid, c.ini);
    EXPECT_EQ(tableOf(grid), c.expected);
}

// Blanks around the section, keys and values are dropped while inner blanks stay, and the word
// "row" compares without case. A value runs from the first "=" to the line end, and the first
// entry for a field in a section wins. Keys 01, +2, 0, -1, 7, x and an empty key are passed over
// without an error, leaving only 3=s.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewPatchImport,
    ::testing::Values(
        // The fields the section names are set, and nothing else is written.
        ImportCase{"ReadByKeyNothingElseWritten",
                   "[row 25]\r\n4=x\r\n6=y\r\n",
                   {{"1", "25", "a", "b", "c", "x", "e", "y"}, kSecond}},
        ImportCase{"KeysInAnyOrder",
                   "[row 26]\r\n5=x\r\n1=y\r\n3=z\r\n",
                   {kFirst, {"2", "26", "y", "h", "z", "j", "x", "l"}}},
        ImportCase{"BlanksAroundAreDropped",
                   "  [ row 26 ]  \r\n 1 =  x y  \r\n2=\t z\r\n",
                   {kFirst, {"2", "26", "x y", "z", "i", "j", "k", "l"}}},
        ImportCase{"SectionNamesAndKeysIgnoreCase",
                   "[ROW 25]\r\n1=x\r\n",
                   {{"1", "25", "x", "b", "c", "d", "e", "f"}, kSecond}},
        ImportCase{"ValueKeepsLaterEqualsSigns",
                   "[row 25]\r\n1=a=b\r\n",
                   {{"1", "25", "a=b", "b", "c", "d", "e", "f"}, kSecond}},
        // A line break inside a value makes two lines; the second is no entry and changes nothing.
        ImportCase{"LineBreakInValue",
                   "[row 25]\r\n1=first\r\nsecond\r\n",
                   {{"1", "25", "first", "b", "c", "d", "e", "f"}, kSecond}},
        ImportCase{"FirstLineForAKeyWins",
                   "[row 25]\r\n1=first\r\n1=second\r\n",
                   {{"1", "25", "first", "b", "c", "d", "e", "f"}, kSecond}},
        // Only field numbers of the table, written plainly in decimal; field 0 is the section's own key.
        ImportCase{"KeysAreExactFieldNumbers",
                   "[row 25]\r\n01=x\r\n+2=y\r\n0=z\r\n-1=w\r\n7=v\r\nx=u\r\n=t\r\n3=s\r\n",
                   {{"1", "25", "a", "b", "s", "d", "e", "f"}, kSecond}},
        ImportCase{"EmptyValueEmptiesTheCell",
                   "[row 25]\r\n2=\r\n",
                   {{"1", "25", "a", "", "c", "d", "e", "f"}, kSecond}},
        ImportCase{"CommentsEmptyLinesAndStrayLinesDoNotCount",
                   "1=stray\r\n[row 25]\r\n; note\r\n\r\n2=y\r\n1=x\r\n[row 99]\r\n1=z\r\n",
                   {{"1", "25", "x", "y", "c", "d", "e", "f"}, kSecond}},
        ImportCase{"EntriesPastTheLastFieldAreDropped",
                   "[row 26]\r\n1=1\r\n2=2\r\n3=3\r\n4=4\r\n5=5\r\n6=6\r\n7=7\r\n8=8\r\n",
                   {kFirst, {"2", "26", "1", "2", "3", "4", "5", "6"}}},
        ImportCase{"EmptyFile", "", {kFirst, kSecond}}),
    [](const auto& info) { return std::string(info.param.name); });

// An export of a few cells per row, as the user marks them, comes back into exactly those cells.
TEST(NewPatchRoundTrip, ExportedCellsComeBackIntoTheSameCellsOnly) {
    // Marks at (column 4, row 1), (3, 2) and (4, 2) give field 3 of key 25 and fields 2 and 3 of
    // key 26.
    TableGrid source = makeGrid(kTaxiPaths);
    source.setMarked(4, 1, true);
    source.setMarked(3, 2, true);
    source.setMarked(4, 2, true);
    const std::string ini = exportNewPatch(source);
    EXPECT_EQ(ini, "[row 25]\r\n3=120\r\n\r\n[row 26]\r\n2=8\r\n3=130\r\n\r\n");

    TableGrid target = makeGrid({{"1", "25", "a", "b", "c"}, {"2", "26", "d", "e", "f"}});
    // Two rows matched a section, so the import returns 2; fields 1 and 2 of the target rows that
    // were not exported keep their texts.
    EXPECT_EQ(importNewPatch(target, ini), 2);
    EXPECT_EQ(tableOf(target), (Table{{"1", "25", "a", "b", "120"}, {"2", "26", "d", "8", "130"}}));
}

TEST(NewPatchImportRows, RowsWithTheSameKeyBothReceiveTheValuesAndNoRowIsAdded) {
    TableGrid grid = makeGrid(kTaxiPaths);
    // Rows 1 and 3 share key 25, and both take x and y. The section for 404 matches no row and
    // adds none, so the count is 2.
    EXPECT_EQ(importNewPatch(grid, "[row 25]\r\n1=x\r\n2=y\r\n[row 404]\r\n1=z\r\n"), 2);
    EXPECT_EQ(
        tableOf(grid),
        (Table{{"1", "25", "x", "y", "120"}, {"2", "26", "4", "8", "130"}, {"3", "25", "x", "y", "140"}}));
}

// Export reports against rowCount, which is 4 with the caption row, and ends at 3. Import reports
// against the 3 data rows and ends at 3 even for empty text.
TEST(NewPatchProgress, ExportRunsOverTheRowCountAndImportOverTheDataRows) {
    RecordedProgress progress;
    TableGrid grid = makeGrid(kTaxiPaths);
    exportNewPatch(grid, progress);
    EXPECT_EQ(progress.maximum, 4);
    EXPECT_EQ(progress.last(), 3);
    importNewPatch(grid, "", progress);
    EXPECT_EQ(progress.maximum, 3);
    EXPECT_EQ(progress.last(), 3);
}

TEST(NewPatchRoundTrip, LineBreakInAValueCutsTheValue) {
    // The CR LF inside the value is written as is. Its second part becomes a line without "=",
    // which the import passes over, so field 1 comes back as "a".
    TableGrid source = makeGrid({{"1", "25", "a\r\nb", "c", "d"}});
    source.setRowMarked(1, true);
    const std::string ini = exportNewPatch(source);
    EXPECT_EQ(ini, "[row 25]\r\n1=a\r\nb\r\n2=c\r\n3=d\r\n\r\n");

    TableGrid target = makeGrid({{"1", "25", "", "", ""}});
    importNewPatch(target, ini);
    EXPECT_EQ(tableOf(target), (Table{{"1", "25", "a", "c", "d"}}));
}

}  // namespace
}  // namespace rokkel
