// Blocks of cells as spreadsheets copy and paste them.
#include <gtest/gtest.h>

#include <string>

#include "table/gridclipboard.h"
#include "table/gridhistory.h"
#include "util/error.h"

namespace rokkel {
namespace {

// Each case pairs clipboard text with the block it must parse to. Cells split at tabs, and a row
// ends at CRLF, LF or a lone CR. A final row end adds no empty row, so "\t\r\n" is one row of two
// empty cells. A quote opens a quoted cell only at the start of a cell, a doubled quote inside one
// stands for a single quote, and an unclosed quote stays as it is.
TEST(GridClipboard, ReadsWhatSpreadsheetsWrite) {
    const struct {
        const char* text;
        CellBlock block;
    } cases[] = {
        {"", {}},
        {"a", {{"a"}}},
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"a\rb\r", {{"a"}, {"b"}}},
        {"\t\r\n", {{"", ""}}},
        {"a\t\"x\ty\"\r\n", {{"a", "x\ty"}}},
        {"\"say \"\"hi\"\"\"\t\"two\r\nlines\"", {{"say \"hi\"", "two\r\nlines"}}},
        {"\"open", {{"\"open"}}},
        {"5 \"inch\"\tx", {{"5 \"inch\"", "x"}}},
        {"\xE9t\xE9\t\xFF", {{"\xE9t\xE9", "\xFF"}}},  // bytes stay bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCellBlock(c.text), c.block);
    }
}

TEST(GridClipboard, CopiedBlockReadsBackAsTheSameCells) {
    TableGrid grid(4, 4);
    grid.setText(1, 1, "plain");
    grid.setText(2, 1, "tab\there");
    grid.setText(3, 1, "\"quoted\"");
    grid.setText(1, 2, "line\r\nbreak");
    grid.setText(2, 2, "\xC4\x80\x01");
    // Reads back as three rows of three cells from column 1, row 1, as the indexing in the loop
    // below shows.
    const std::string text = copyCellBlock(grid, 1, 1, 3, 3);
    // The second cell holds a tab, so it is written quoted.
    EXPECT_EQ(text.substr(0, 7), "plain\t\"");
    // Row 3 has three empty cells, so it is two tabs and then CRLF: the last row ends with a row
    // end too.
    EXPECT_TRUE(text.ends_with("\t\t\r\n"));
    const CellBlock block = parseCellBlock(text);
    ASSERT_EQ(block.size(), 3u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(block[r][c], grid.text(c + 1, r + 1)) << c << "," << r;
}

// A 4 by 4 grid has data rows 1 to 3, so a 2 by 2 block pasted at column 2, row 2 fills (2,2),
// (3,2), (2,3) and (3,3) and reports 4 cells.
TEST(GridClipboard, PasteIsOneStepAndRefusesBlocksThatDoNotFit) {
    TableGrid grid(4, 4);  // columns 0..3, rows 1..3
    GridHistory history(grid);
    const CellBlock block = parseCellBlock("a\tb\r\nc\td\r\n");
    {
        UndoStep step(grid);
        EXPECT_EQ(pasteCellBlock(grid, 2, 2, block), 4);
    }
    EXPECT_EQ(grid.text(3, 3), "d");
    // All four cell writes inside the UndoStep scope count as a single history step, so one undo
    // clears all of them.
    EXPECT_EQ(history.count(), 1);
    history.undo();
    EXPECT_EQ(grid.text(2, 2), "");
    EXPECT_FALSE(grid.isEdited(3, 3));

    // At column 3 the block's second column would need column 4.
    EXPECT_THROW(pasteCellBlock(grid, 3, 1, block), Error);  // one column past the last field
    EXPECT_THROW(pasteCellBlock(grid, 1, 3, block), Error);  // one row past the last row
    // Neither refused paste left any cell marked as edited.
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_FALSE(grid.isEdited(c, r));
    try {
        pasteCellBlock(grid, 1, 3, block);
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "The copied cells do not fit: they are 2 rows high, but from the current cell the table "
                     "has only 1 row. Insert rows first, then paste. Nothing was pasted.");
    }
}

}  // namespace
}  // namespace rokkel
