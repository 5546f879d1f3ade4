/*
 * Checks TableGrid, the cell store over loaded records. Row 0 holds the captions and column 0 the
 * row numbers. Other cells show a record word formatted by its column's CellFormat until setText
 * gives them a text of their own. clearText, removeRow, clearRow, setRowCount and appendRow change
 * which of these a cell shows. Marks are kept apart from texts: setting or clearing a mark never
 * changes what a cell shows.
 */
#include "table/tablegrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/dbcbuilder.h"

namespace rokkel {
namespace {

using test::bitsOf;
using test::DbcBuilder;

// A loaded table of three records and five fields, one of each format:
//   ID (decimal) | Name (string) | Speed (float) | Mask (hex) | odd (a kind the loader does not show)
class LoadedGrid : public ::testing::Test {
protected:
    static constexpr int kRecords = 3;

    // Each record has five four-byte fields, so a record is 20 bytes.
    void SetUp() override {
        DbcBuilder dbc(5);
        // Both names store offset 1, the one "Fireball" in the block. The second record's offset 0
        // shows as an empty text.
        dbc.record({1, dbc.string("Fireball"), bitsOf(1.5f), 0x80000000u, 7});
        dbc.record({2, 0, bitsOf(-0.1f), 0xFFu, 8});
        dbc.record({3, dbc.string("Fireball"), bitsOf(100.0f), 0u, 9});
        const std::string bytes = dbc.bytes();

        auto records = std::make_shared<LoadedRecords>();
        records->bytes = bytes;
        records->recordSize = 20;
        records->fourByteFields = 5;
        // A leading zero byte, eight letters and a terminator make 10 bytes.
        records->stringsSize = 10;  // "\0Fireball\0"
        records->stringsOffset = bytes.size() - records->stringsSize;
        // Six formats for six columns. Column 0 is Empty because row numbers are shown from the
        // row, not stored.
        records->formats = {CellFormat::Empty, CellFormat::Decimal, CellFormat::String,
                            CellFormat::Float, CellFormat::Hex,     CellFormat::Empty};
        // The arguments are the records, the number of data rows, and the total rows including the
        // caption row.
        grid = std::make_unique<TableGrid>(
            records, kRecords, kRecords + 1,
            std::vector<std::string>{"Index", "ID", "Name", "Speed", "Mask", "odd"});
    }

    std::vector<std::string> rowTexts(int row) const {
        std::vector<std::string> texts;
        for (int c = 0; c < grid->columnCount(); ++c) texts.push_back(grid->text(c, row));
        return texts;
    }

    using Texts = std::vector<std::string>;
    std::unique_ptr<TableGrid> grid;
};

TEST_F(LoadedGrid, ShowsCaptionsRowNumbersAndFormattedValues) {
    EXPECT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->dataRowCount(), 3);
    EXPECT_EQ(rowTexts(0), (Texts{"Index", "ID", "Name", "Speed", "Mask", "odd"}));
    EXPECT_EQ(rowTexts(1), (Texts{"1", "1", "Fireball", "1.5", "80000000", ""}));
    // -0.1f is not exact in binary, so its float value is shown with the extra digits.
    EXPECT_EQ(rowTexts(2), (Texts{"2", "2", "", "-0.100000001490116", "FF", ""}));
    EXPECT_EQ(rowTexts(3), (Texts{"3", "3", "Fireball", "100", "0", ""}));
    // appendText adds the cell's text to what the string already holds.
    std::string out = "<";
    grid->appendText(out, 2, 1);
    EXPECT_EQ(out, "<Fireball");
}

TEST_F(LoadedGrid, RawCellsAreTheLoadedValuesOfUntouchedCells) {
    auto mask = grid->rawCell(4, 1);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->value, 0x80000000u);
    EXPECT_EQ(mask->format, CellFormat::Hex);
    auto speed = grid->rawCell(3, 2);
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->value, bitsOf(-0.1f));
    EXPECT_EQ(speed->format, CellFormat::Float);
    auto name = grid->rawCell(2, 3);
    ASSERT_TRUE(name);
    // A string cell's raw value is its offset into the block (1), not its text.
    EXPECT_EQ(name->value, 1u);
    EXPECT_EQ(name->format, CellFormat::String);

    EXPECT_FALSE(grid->rawCell(0, 1)) << "row numbers are not stored";
    EXPECT_FALSE(grid->rawCell(1, 0)) << "captions are not stored";
    for (int c = 0; c < grid->columnCount(); ++c) EXPECT_FALSE(grid->isEdited(c, 1)) << c;
}

TEST_F(LoadedGrid, SetTextOverridesALoadedCell) {
    grid->setText(2, 1, "Frostbolt");
    grid->setText(4, 2, "not hex at all");
    grid->setText(0, 3, "row three");
    // An empty text still counts as an edit and hides the loaded value.
    grid->setText(3, 1, "");
    EXPECT_EQ(rowTexts(1), (Texts{"1", "1", "Frostbolt", "", "80000000", ""}));
    EXPECT_EQ(rowTexts(2), (Texts{"2", "2", "", "-0.100000001490116", "not hex at all", ""}));
    EXPECT_EQ(grid->text(0, 3), "row three");
    EXPECT_TRUE(grid->isEdited(2, 1));
    EXPECT_TRUE(grid->isEdited(3, 1)) << "an emptied cell is edited too";
    EXPECT_FALSE(grid->isEdited(1, 1));
    EXPECT_FALSE(grid->rawCell(2, 1));
    EXPECT_FALSE(grid->rawCell(3, 1));
    EXPECT_TRUE(grid->rawCell(1, 1)) << "a neighbour keeps its raw value";

    grid->setText(2, 1, "Arcane");  // a second edit replaces the first
    EXPECT_EQ(grid->text(2, 1), "Arcane");
    grid->setText(5, 1, "filled");  // a column the loader left empty takes a text like any other
    EXPECT_EQ(grid->text(5, 1), "filled");

    grid->setText(2, 0, "Spell name");
    EXPECT_EQ(grid->text(2, 0), "Spell name");
    EXPECT_EQ(grid->text(1, 0), "ID");
}

TEST_F(LoadedGrid, ClearTextShowsTheLoadedValueAgain) {
    grid->setText(2, 1, "Frostbolt");
    grid->setText(3, 1, "2.5");
    grid->clearText(2, 1);
    EXPECT_EQ(grid->text(2, 1), "Fireball");
    EXPECT_FALSE(grid->isEdited(2, 1));
    EXPECT_TRUE(grid->rawCell(2, 1));
    // untouchedRecord gives -1 while the row has any edit. Once the last edit is cleared, it gives
    // the record index, here 0 for row 1.
    EXPECT_EQ(grid->untouchedRecord(1), -1) << "the other edit of the row stays";
    grid->clearText(3, 1);
    EXPECT_EQ(grid->untouchedRecord(1), 0);
    grid->clearText(4, 2);  // a cell without a text of its own is left as it is
    EXPECT_EQ(grid->text(4, 2), "FF");
}

TEST_F(LoadedGrid, SetRowMarkedMarksEveryColumnFromZero) {
    grid->setRowMarked(2, true);
    for (int c = 0; c < grid->columnCount(); ++c) EXPECT_TRUE(grid->isMarked(c, 2)) << c;
    EXPECT_TRUE(grid->rowHasMarks(2));
    EXPECT_FALSE(grid->rowHasMarks(1));
    EXPECT_FALSE(grid->rowHasMarks(3));

    // Marks stay per cell, so one cell of a marked row can be unmarked alone.
    grid->setMarked(3, 2, false);  // one cell of a marked row
    EXPECT_FALSE(grid->isMarked(3, 2));
    EXPECT_TRUE(grid->isMarked(4, 2));

    grid->setRowMarked(2, false);
    EXPECT_FALSE(grid->rowHasMarks(2));
}

TEST_F(LoadedGrid, MarksAreSeparateFromTexts) {
    grid->setMarked(3, 1, true);
    grid->setMarked(3, 1, true);  // marking twice is still one mark
    EXPECT_TRUE(grid->isMarked(3, 1));
    EXPECT_FALSE(grid->isMarked(2, 1));
    EXPECT_FALSE(grid->isMarked(3, 2));
    EXPECT_EQ(grid->text(3, 1), "1.5");
    EXPECT_FALSE(grid->isEdited(3, 1));
    EXPECT_TRUE(grid->rawCell(3, 1));

    // The caption row cannot be marked.
    grid->setMarked(1, 0, true);  // the caption row is never marked
    EXPECT_FALSE(grid->isMarked(1, 0));

    grid->setMarked(2, 3, false);  // unmarking an unmarked cell changes nothing
    EXPECT_FALSE(grid->rowHasMarks(3));

    grid->setMarked(5, 3, true);
    grid->clearAllMarks();
    EXPECT_FALSE(grid->rowHasMarks(1));
    EXPECT_FALSE(grid->rowHasMarks(3));
    EXPECT_EQ(grid->text(3, 1), "1.5");
}

TEST_F(LoadedGrid, RemoveRowKeepsTheNumbersAndMarksOfTheOtherRows) {
    grid->setMarked(4, 3, true);
    grid->setText(2, 3, "edited");
    // Row 3 moves up to row 2 and takes its edit, mark and raw values with it. Its row number
    // stays "3".
    grid->removeRow(2);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(rowTexts(1), (Texts{"1", "1", "Fireball", "1.5", "80000000", ""}));
    EXPECT_EQ(rowTexts(2), (Texts{"3", "3", "edited", "100", "0", ""}));
    EXPECT_TRUE(grid->isMarked(4, 2));
    EXPECT_TRUE(grid->isEdited(2, 2));
    ASSERT_TRUE(grid->rawCell(1, 2));
    EXPECT_EQ(grid->rawCell(1, 2)->value, 3u);

    grid->removeRow(2);
    grid->removeRow(1);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->text(0, 0), "Index");
}

TEST_F(LoadedGrid, AppendedRowsAreEmpty) {
    grid->setRowMarked(3, true);
    grid->appendRow();
    ASSERT_EQ(grid->rowCount(), 5);
    // A new row has no record behind it, so every cell is empty, even the row number.
    EXPECT_EQ(rowTexts(4), (Texts(6, "")));
    EXPECT_FALSE(grid->rowHasMarks(4));
    for (int c = 0; c < grid->columnCount(); ++c) {
        EXPECT_FALSE(grid->rawCell(c, 4)) << c;
        EXPECT_FALSE(grid->isEdited(c, 4)) << c;
    }
    grid->setText(0, 4, "4");
    grid->setText(1, 4, "99");
    EXPECT_EQ(rowTexts(4), (Texts{"4", "99", "", "", "", ""}));
    EXPECT_EQ(rowTexts(3), (Texts{"3", "3", "Fireball", "100", "0", ""}));

    // After a removal an appended row still starts empty; the caller numbers it.
    grid->removeRow(1);
    grid->appendRow();
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(rowTexts(4), (Texts(6, "")));
    EXPECT_EQ(rowTexts(3)[0], "4");
}

TEST_F(LoadedGrid, SetRowCountCutsAndGrows) {
    grid->setText(2, 1, "kept");
    // Cutting keeps the remaining rows with their edits. Growing adds rows without records.
    grid->setRowCount(2);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->text(2, 1), "kept");
    EXPECT_EQ(grid->text(0, 1), "1");

    grid->setRowCount(5);
    EXPECT_EQ(grid->rowCount(), 5);
    for (int r = 2; r < 5; ++r) {
        EXPECT_EQ(rowTexts(r), (Texts(6, ""))) << r;
        EXPECT_FALSE(grid->rawCell(1, r)) << r;
    }
    EXPECT_EQ(rowTexts(1)[1], "1");

    grid->setRowCount(1);
    EXPECT_EQ(grid->rowCount(), 1);
    grid->setRowCount(0);
    // Counts below one are held at one, so the caption row always stays.
    EXPECT_EQ(grid->rowCount(), 1) << "the caption row always stays";
    EXPECT_EQ(grid->columnCount(), 6);
}

TEST_F(LoadedGrid, ClearRowEmptiesEveryCellButKeepsMarks) {
    grid->setText(3, 2, "edited");
    grid->setMarked(2, 2, true);
    // Clearing drops edits and raw values alike, but marks stay.
    grid->clearRow(2);
    EXPECT_EQ(rowTexts(2), (Texts(6, "")));
    EXPECT_TRUE(grid->isMarked(2, 2));
    for (int c = 0; c < grid->columnCount(); ++c) EXPECT_FALSE(grid->rawCell(c, 2)) << c;
    EXPECT_EQ(rowTexts(1)[0], "1");
    EXPECT_EQ(rowTexts(3)[0], "3");
}

// "Empty table": every row cleared, then cut to one empty data row.
TEST_F(LoadedGrid, EmptyTableLeavesOneEmptyRow) {
    for (int r = 1; r < grid->rowCount(); ++r) grid->clearRow(r);
    grid->setRowCount(2);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(rowTexts(1), (Texts(6, "")));
    EXPECT_EQ(rowTexts(0), (Texts{"Index", "ID", "Name", "Speed", "Mask", "odd"}));
}

TEST(TableGrid, PlainGridIsEmpty) {
    // A grid built without records has only empty texts and no raw cells, until setText fills
    // them.
    TableGrid grid(3, 4);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid.text(c, r), "") << c << "," << r;
            EXPECT_FALSE(grid.rawCell(c, r));
        }
    EXPECT_EQ(grid.loadedRecords(), nullptr);
    grid.setText(2, 3, "x");
    EXPECT_EQ(grid.text(2, 3), "x");
}

TEST(TableGrid, MarksReachColumnsPastTheFirstWord) {
    TableGrid grid(130, 3);
    grid.setRowMarked(1, true);
    for (int c = 0; c < 130; ++c) EXPECT_TRUE(grid.isMarked(c, 1)) << c;
    // Columns 64 and 129 lie beyond the first 64 columns, so marks are checked there too.
    grid.setMarked(64, 2, true);
    grid.setMarked(129, 2, true);
    for (int c = 0; c < 130; ++c) EXPECT_EQ(grid.isMarked(c, 2), c == 64 || c == 129) << c;
    grid.setMarked(64, 2, false);
    EXPECT_FALSE(grid.isMarked(64, 2));
    EXPECT_TRUE(grid.rowHasMarks(2));
}

// A record with byte fields: seven four-byte fields, then three one-byte fields. The columns of the byte
// fields show nothing, and looking at them must not read past the record, not even in the last one.
TEST(TableGrid, ByteFieldColumnsOfTheLastRecordStayInsideTheFile) {
    std::string record;
    // Multiplying by 0x01010101 repeats v in every byte. For example, 7 gives 0x07070707, and its
    // hex text drops the leading zero.
    for (std::uint32_t v = 1; v <= 7; ++v) test::appendU32(record, v * 0x01010101u);
    record += "\x0A\x0B\x0C";
    // Seven words and three bytes make a 31-byte record. Two copies follow each other.
    const std::string bytes = DbcBuilder(10).recordSize(31).rawRecord(record).rawRecord(record).bytes();

    auto records = std::make_shared<LoadedRecords>();
    records->bytes = bytes;
    records->recordSize = 31;
    records->fourByteFields = 7;
    // A one-byte strings block puts the second record's last byte just before the block.
    records->stringsSize = 1;
    records->stringsOffset = bytes.size() - 1;
    records->formats.assign(11, CellFormat::Empty);
    for (int c = 1; c <= 7; ++c) records->formats[static_cast<std::size_t>(c)] = CellFormat::Hex;
    // The buffer holds exactly the file's bytes, so that a read past the end is caught.
    TableGrid grid(records, 2, 3, std::vector<std::string>(11));

    for (int r = 1; r <= 2; ++r) {
        // Column 7 is the seventh word, shown in hex.
        EXPECT_EQ(grid.text(7, r), "7070707");
        for (int c = 8; c <= 10; ++c) {
            EXPECT_EQ(grid.text(c, r), "") << c;
            EXPECT_FALSE(grid.rawCell(c, r)) << c;
        }
    }
}

}  // namespace
}  // namespace rokkel
