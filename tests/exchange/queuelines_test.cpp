/*
 * Checks the patch lines that the export queue builds from the current record of a record set.
 * queueRowLine gives the key, a colon, then every table field after the key as index=value;
 * queueCellLine gives the key and a single field. Column 0 of the set is a running number and
 * column 1 the key, so set column c is table field c-1. A value with a comma is quoted, and a row
 * line fed back through applyPatcherText lands in the grid row holding the same key.
 */
#include "exchange/queuelines.h"

#include <gtest/gtest.h>

#include "exchange/patcherformat.h"
#include "support/recordsets.h"

namespace rokkel::test {
namespace {

// A record set in the queue's layout: a running number, then the table's fields ID, Name, File, Price.
void fillTaxi(RecordDataset& set) {
    fillRecords(set, {"#no", "#ID", "Name", "File", "#Price"},
                {{"1", "25", "Hills, East", "File.blp", "120"}, {"2", "26", "", "x", ""}});
}

TEST(QueueLines, RowLineIsTheLineOfARowMarkedWhole) {
    RecordDataset set;
    fillTaxi(set);
    // Fields count from the key: Name is 1, File 2, Price 3. The key 25 leads, and the name with
    // its comma is quoted.
    EXPECT_EQ(queueRowLine(set), "25:1=\"Hills, East\",2=File.blp,3=120");
    set.next();
    // Empty values still give their index, with nothing after the equals sign.
    EXPECT_EQ(queueRowLine(set), "26:1=,2=x,3=");
}

TEST(QueueLines, CellLineCarriesOneField) {
    RecordDataset set;
    fillTaxi(set);
    EXPECT_EQ(queueCellLine(set, 2), "25:1=\"Hills, East\"");
    EXPECT_EQ(queueCellLine(set, 4), "25:3=120");
    // Set column 1 is the key itself, so it comes out as field 0.
    EXPECT_EQ(queueCellLine(set, 1), "25:0=25");
    EXPECT_EQ(queueCellLine(set, 0), std::nullopt);  // the running number is no table field
    // Column 5 lies past Price, the last column.
    EXPECT_EQ(queueCellLine(set, 5), std::nullopt);
}

TEST(QueueLines, NothingWithoutARecord) {
    RecordDataset set;
    set.setFields(recordFields({"#no", "#ID", "Name"}));
    EXPECT_EQ(queueRowLine(set), std::nullopt);  // closed
    set.open();
    EXPECT_EQ(queueRowLine(set), std::nullopt);  // empty
    EXPECT_EQ(queueCellLine(set, 2), std::nullopt);
    RecordDataset keyless;
    fillRecords(keyless, {"#no"}, {{"1"}});
    EXPECT_EQ(queueRowLine(keyless), std::nullopt);
}

TEST(QueueLines, ARowLineAppliesBackToTheTable) {
    RecordDataset set;
    fillTaxi(set);
    TableGrid grid(5, 2);
    // The key 25 in column 1 of row 1 is what the applied line finds its row by.
    grid.setText(1, 1, "25");
    // The line is ended by CR LF, as it stands in a patch file.
    applyPatcherText(grid, *queueRowLine(set) + "\r\n");
    // Table field k lands in grid column k+1, so Name (field 1) is in column 2.
    EXPECT_EQ(grid.text(2, 1), "Hills, East");
    EXPECT_EQ(grid.text(3, 1), "File.blp");
    EXPECT_EQ(grid.text(4, 1), "120");
}

}  // namespace
}  // namespace rokkel::test
