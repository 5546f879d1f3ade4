/*
 * Tests copyRecord, which appends a copy of each row whose key column text equals the given key,
 * puts the new key in the copy and returns how many rows it added. The small grids here are built
 * with textGrid, so row 0 holds the captions, column 0 holds the row numbers and column 1 holds
 * the key. The copies go after the last row and carry on its row numbering. The last test loads a
 * real table through readDbcFile and saves it with buildDbcBytes, which checks that a copy keeps
 * its source's bytes.
 */
#include "spells/recordcopy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "spells/textgrid.h"
#include "support/dbcbuilder.h"
#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "table/dbcwriter.h"

namespace rokkel {
namespace {

using test::textGrid;
using test::textsOf;
using Lines = std::vector<std::vector<std::string>>;

// Spell-like rows: ID, Name, Power. The ID 20 occurs twice.
TableGrid spells() {
    // The key "0123" is here so that matching on text can be told apart from matching on number.
    return textGrid({{"Index", "ID", "Name", "Power"},
                     {"1", "10", "Fireball", "5"},
                     {"2", "20", "Frostbolt", "7"},
                     {"3", "0123", "Zero", "1"},
                     {"4", "20", "Frostbolt II", "9"}});
}

TEST(CopyRecord, CopiesEveryRowWithTheKeyInOrderUnderTheNewKey) {
    TableGrid grid = spells();
    // The key "20" is on rows 2 and 4, so two copies are made, and they are appended in that same
    // order as rows 5 and 6.
    EXPECT_EQ(copyRecord(grid, "20", "99"), 2);
    const Lines lines = textsOf(grid);
    // The captions and four rows, plus two copies, make 7 lines.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], (std::vector<std::string>{"5", "99", "Frostbolt", "7"}));
    EXPECT_EQ(lines[6], (std::vector<std::string>{"6", "99", "Frostbolt II", "9"}));
    // The source rows stay as they were.
    EXPECT_EQ(lines[2], (std::vector<std::string>{"2", "20", "Frostbolt", "7"}));
}

TEST(CopyRecord, ComparesKeysAsTextsExactly) {
    struct Case {
        const char* key;
        int copies;
    };
    // "123" and "0123" show that keys are not compared as numbers, and " 10" and "10 " show that
    // blanks are not trimmed.
    for (const Case& c : {Case{"123", 0}, Case{"0123", 1}, Case{" 10", 0}, Case{"10 ", 0}, Case{"", 0},
                          Case{"fireball", 0}, Case{"10", 1}}) {
        TableGrid grid = spells();
        EXPECT_EQ(copyRecord(grid, c.key, "7"), c.copies) << '"' << c.key << '"';
        // The grid grows by exactly the number that copyRecord returns.
        EXPECT_EQ(grid.rowCount(), 5 + c.copies) << '"' << c.key << '"';
    }
}

TEST(CopyRecord, ANewKeyEqualToTheSourceKeyDuplicatesEachRowOnce) {
    TableGrid grid = spells();
    // Two copies and not an endless loop: the copies also hold the key "20", so the rows that are
    // searched must be fixed before any copy is added.
    EXPECT_EQ(copyRecord(grid, "20", "20"), 2);
    EXPECT_EQ(grid.rowCount(), 7);
    // Pressed again, the duplicates are now rows of the table and are copied too.
    EXPECT_EQ(copyRecord(grid, "20", "20"), 4);
    // There are 5 + 2 + 4 = 11 rows, so the last one is row 10, and its number in column 0 is
    // "10".
    EXPECT_EQ(grid.text(0, 10), "10");
}

TEST(CopyRecord, TheNewKeyIsTakenAsTypedAndMarksStayBehind) {
    TableGrid grid = spells();
    // setRowMarked takes the row, so the source row 1 is marked; isMarked below takes the column
    // first.
    grid.setRowMarked(1, true);
    EXPECT_EQ(copyRecord(grid, "10", ""), 1);
    // An empty new key is written as it is, with no check.
    EXPECT_EQ(grid.text(1, 5), "");
    EXPECT_EQ(grid.text(2, 5), "Fireball");
    EXPECT_FALSE(grid.rowHasMarks(5));
    EXPECT_TRUE(grid.isMarked(3, 1));
}

TEST(CopyRecord, ATableOfOnlyTheKeyColumnCopiesTheKeyAndTheRowNumber) {
    // With only the row-number column and the key column, the copy consists of the next row number
    // and the new key.
    TableGrid grid = textGrid({{"Index", "ID"}, {"1", "5"}});
    EXPECT_EQ(copyRecord(grid, "5", "6"), 1);
    EXPECT_EQ(textsOf(grid).back(), (std::vector<std::string>{"2", "6"}));
}

TEST(CopyRecord, ARowWithoutAKeyColumnCopiesNothing) {
    // TableGrid(1, 3) has one column and three rows, so there is no key column; even the empty
    // key, which an empty cell would match, copies nothing.
    TableGrid grid(1, 3);
    EXPECT_EQ(copyRecord(grid, "", "1"), 0);
    EXPECT_EQ(grid.rowCount(), 3);
}

// A copy of a loaded record saves to the same bytes as its source, the key aside, even for values whose
// text does not give back their bits (a NaN with a payload, negative zero).
TEST(CopyRecord, ALoadedRecordSavesUnderTheNewKeyWithItsOwnBytes) {
    test::TempDir dir;
    test::DbcBuilder dbc(4);
    dbc.record({1, dbc.string("Fireball"), 0x7FC01234u, test::bitsOf(-0.0f)});
    dbc.record({2, dbc.string("Frostbolt"), test::bitsOf(1.5f), 7});
    const auto path = dir.write("Spell.dbc", dbc.bytes());
    const auto ini =
        dir.write("Spell.ini", "[Field kind]\r\nField 1=ftString\r\nField 2=ftFloat\r\nField 3=ftFloat\r\n");
    FieldDefinitionTable definitions;
    DbcLoadResult loaded = readDbcFile(path, definitions, ini);
    ASSERT_TRUE(loaded.problem.empty()) << loaded.problem;
    TableGrid& grid = *loaded.grid;

    EXPECT_EQ(copyRecord(grid, "1", "3"), 1);
    const std::string bytes = buildDbcBytes(grid, definitions);
    // Four fields of four bytes each give a 16-byte record.
    const std::size_t record = 16;
    auto field = [&](int r, int f) {
        // Records start after the 20-byte header, so field f of record r starts at 20 + 16r + 4f;
        // for example, field 0 of record 2 starts at byte 52.
        return bytes.substr(20 + record * static_cast<std::size_t>(r) + 4 * static_cast<std::size_t>(f), 4);
    };
    // Record 2 is the copy, and its key 3 is stored as a little-endian 32-bit word.
    EXPECT_EQ(field(2, 0), std::string("\x03\0\0\0", 4));
    // Every field of the copy other than the key is the same, byte for byte, as the same field of
    // record 0.
    for (int f = 1; f < 4; ++f) EXPECT_EQ(field(2, f), field(0, f)) << "field " << f;
}

}  // namespace
}  // namespace rokkel
