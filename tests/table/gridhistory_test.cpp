// The undo history of the table grid: every change of cells and rows as one step, taken back and done
// again without copying the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exchange/csvexchange.h"
#include "exchange/newpatchformat.h"
#include "exchange/patcherformat.h"
#include "support/dbcbuilder.h"
#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "table/dbcwriter.h"
#include "table/gridediting.h"
#include "table/gridhistory.h"
#include "table/gridsearch.h"

namespace rokkel {
namespace {

namespace fs = std::filesystem;
using test::DbcBuilder;
using test::TempDir;

// A loaded table of four fields (ID, Name, Value, Rate) and the given rows, with a history attached.
struct HistoryFixture {
    // Record i holds ID i, the string "Row<i>", the value i*10 and a rate of 0. For example,
    // record 2 is {2, "Row2", 20, 0}.
    explicit HistoryFixture(int rows = 4) {
        DbcBuilder dbc(4);
        for (int i = 1; i <= rows; ++i)
            dbc.record({static_cast<std::uint32_t>(i), dbc.string("Row" + std::to_string(i)),
                        static_cast<std::uint32_t>(i * 10), 0});
        const fs::path path = dir.write("Table.dbc", dbc.bytes());
        // The ini file names the four fields and makes field 1 a string and field 3 a float. The
        // other fields are left to the reader's defaults.
        dir.write("Table.ini",
                  "[Field name]\r\nField 0=ID\r\nField 1=Name\r\nField 2=Value\r\nField 3=Rate\r\n"
                  "[Field kind]\r\nField 1=ftString\r\nField 3=ftFloat\r\n");
        grid = readDbcFile(path, definitions, dir.file("Table.ini")).grid;
        history = std::make_unique<GridHistory>(*grid);
        // The texts and saved bytes taken here are the state that every undo in these tests must
        // give back.
        original = texts();
        originalBytes = bytes();
    }

    // Gives one string per row, caption row included, with each cell followed by "|". A change to
    // any cell or to the number of rows or columns shows up in the result.
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (int r = 0; r < grid->rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < grid->columnCount(); ++c) line += grid->text(c, r) + "|";
            all.push_back(line);
        }
        return all;
    }
    // Compares the table as it would save, which catches differences that the texts alone do not
    // show.
    std::string bytes() const { return buildDbcBytes(*grid, definitions); }

    TempDir dir;
    FieldDefinitionTable definitions;
    std::unique_ptr<TableGrid> grid;
    // Declared after grid, so the history is destroyed before the grid it watches.
    std::unique_ptr<GridHistory> history;
    std::vector<std::string> original;
    std::string originalBytes;
};

// Runs a change as one step, then checks that undo gives the table back exactly (texts and saved bytes)
// and that redo and undo again keep swapping the same two states.
void expectOneStepUndoneExactly(HistoryFixture& t, const std::function<void(TableGrid&)>& change) {
    {
        // Everything done while step lives is recorded as one history entry.
        UndoStep step(*t.grid);
        change(*t.grid);
    }
    const std::vector<std::string> after = t.texts();
    ASSERT_NE(after, t.original);
    ASSERT_TRUE(t.history->undo());
    EXPECT_EQ(t.texts(), t.original);
    // The saved bytes must match too, not just the texts, so restored rows keep what they were
    // saved from.
    EXPECT_EQ(t.bytes(), t.originalBytes);
    EXPECT_FALSE(t.history->undo());  // it was one step
    ASSERT_TRUE(t.history->redo());
    EXPECT_EQ(t.texts(), after);
    // Undo after redo must land on the very same bytes again, so the step can be swapped back and
    // forth.
    ASSERT_TRUE(t.history->undo());
    EXPECT_EQ(t.bytes(), t.originalBytes);
}

TEST(GridHistory, EachChangeIsOneStepAndUndoneExactly) {
    const std::vector<std::pair<const char*, std::function<void(TableGrid&)>>> changes = {
        {"cell edits",
         [](TableGrid& g) {
             // The comma operator runs the four edits in order. The same cell is set twice and
             // then cleared, and all of it still forms one step.
             g.setText(2, 1, "One"), g.setText(2, 1, "Uno"), g.clearText(2, 1), g.setText(3, 2, "7");
         }},
        {"delete", [](TableGrid& g) { g.removeRow(2); }},
        {"delete an edited row", [](TableGrid& g) { g.setText(3, 3, "5"), g.removeRow(3), g.removeRow(1); }},
        {"insert", [](TableGrid& g) { appendNumberedRow(g), g.setText(1, 5, "9"); }},
        {"empty table", [](TableGrid& g) { emptyTable(g); }},
        {"copy of a row", [](TableGrid& g) { g.setText(1, g.appendCopyOfRow(2), "77"); }},
        {"csv import, fewer rows",
         [](TableGrid& g) { importCsvText(g, "ID,Name,Value,Rate\r\n1,\"A\",2,3\r\n8,\"B b\",9,1\r\n"); }},
        {"csv import, more rows",
         [](TableGrid& g) {
             std::string csv = "caption\r\n";
             for (int i = 0; i < 9; ++i) csv += std::to_string(i) + ",\"Text\",1,2\r\n";
             importCsvText(g, csv);
         }},
        {"patch import",
         [](TableGrid& g) { applyPatcherText(g, "2:1=\"Two\",2=5\r\n99:2=1\r\n", [&] { g.appendRow(); }); }},
        {"new patch import", [](TableGrid& g) { importNewPatch(g, "[row 3]\r\n1=Three\r\n2=33\r\n"); }},
        {"replace all", [](TableGrid& g) { replaceAll(g, "Row", "Line", {}, {}); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        HistoryFixture t;
        // An exception from one change is reported as a failure without stopping the remaining
        // changes.
        try {
            expectOneStepUndoneExactly(t, change);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(GridHistory, DeletedRowComesBackWithItsMarks) {
    HistoryFixture t;
    // Marks the cell in column 2 of row 3, the row deleted below.
    t.grid->setMarked(2, 3, true);
    {
        UndoStep step(*t.grid);
        t.grid->removeRow(3);
    }
    t.history->undo();
    EXPECT_TRUE(t.grid->isMarked(2, 3));
    // After the undo, the mark sits on row 3 again and has not spread to row 2.
    EXPECT_FALSE(t.grid->isMarked(2, 2));
    // The restored row 3 refers back to loaded record 2, as a row straight from the file does.
    EXPECT_EQ(t.grid->untouchedRecord(3), 2);  // the loaded record, not a copy of its texts
}

TEST(GridHistory, StepsLeftOpenEndAtTheNextUndo) {
    HistoryFixture t;
    t.grid->setText(2, 1, "A");
    // Neither edit is followed by endChange, so the undo below takes both of them back together.
    t.grid->setText(2, 2, "B");  // nobody ended the change: both are one step
    const auto place = t.history->undo();
    ASSERT_TRUE(place);
    // The place that undo returns lies on row 1, where the first of the two edits was.
    EXPECT_EQ(place->row, 1);
    EXPECT_EQ(t.texts(), t.original);
    // The undone step is still counted, because it can be redone.
    EXPECT_EQ(t.history->count(), 1);
}

TEST(GridHistory, FiftyStepsAreKeptAndANewChangeEndsRedo) {
    HistoryFixture t;
    // Sixty edits, each closed by endChange, give sixty steps. Only kLimit of them are kept, the
    // newest ones.
    for (int i = 1; i <= 60; ++i) {
        t.grid->setText(3, 1, std::to_string(i));
        t.grid->endChange();
    }
    EXPECT_EQ(t.history->count(), GridHistory::kLimit);
    int undone = 0;
    while (t.history->undo()) ++undone;
    EXPECT_EQ(undone, 50);
    // The oldest ten steps were dropped, so undoing everything kept leaves the text of the tenth
    // edit, "10".
    EXPECT_EQ(t.grid->text(3, 1), "10");

    t.history->redo();
    // One step was redone. A new change then throws away the forty-nine steps that could still be
    // redone, leaving the redone step and the new one: a count of 2.
    t.grid->setText(3, 2, "x");
    t.grid->endChange();
    EXPECT_FALSE(t.history->canRedo());
    EXPECT_EQ(t.history->count(), 2);
}

TEST(GridHistory, GridWithoutHistoryRecordsNothing) {
    HistoryFixture t;
    t.history.reset();
    EXPECT_EQ(t.grid->history(), nullptr);
    emptyTable(*t.grid);
    // Without a history, emptyTable still works and leaves two rows, the caption row included.
    EXPECT_EQ(t.grid->rowCount(), 2);
}

// Real tables: a deleted row comes back so that the table saves to its own bytes again.
TEST(GridHistory, UndoOfDeleteOnRealTablesGivesTheSavedBytesBack) {
    const fs::path samples = test::samplesDir();
    // Skips the test when samplesDir gives an empty path.
    if (samples.empty()) GTEST_SKIP() << "no sample tables here";
    int tried = 0;
    for (const auto& entry : fs::recursive_directory_iterator(samples)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".dbc") continue;
        SCOPED_TRACE(entry.path().string());
        TempDir dir;
        FieldDefinitionTable definitions;
        DbcLoadResult loaded = readDbcFile(entry.path(), definitions, dir.file("None.ini"));
        // Needs at least three data rows, so that the first, middle and last rows picked below
        // exist.
        if (!loaded.recognised || loaded.grid->dataRowCount() < 3) continue;
        TableGrid& grid = *loaded.grid;
        GridHistory history(grid);
        std::string before;
        try {
            before = buildDbcBytes(grid, definitions);
        } catch (const std::exception& e) {
            continue;  // a table that does not save as loaded (byte fields in the middle)
        }
        // Deletes the first, the middle and the last data row in turn. Each deletion is undone
        // before the next, so every one starts from the bytes in before.
        for (int row : {1, grid.dataRowCount() / 2, grid.dataRowCount()}) {
            {
                UndoStep step(grid);
                grid.removeRow(row);
            }
            ASSERT_NE(buildDbcBytes(grid, definitions), before);
            history.undo();
            ASSERT_EQ(buildDbcBytes(grid, definitions), before);
        }
        ++tried;
    }
    // More than five sample tables must have gone through the whole check.
    EXPECT_GT(tried, 5);
}

}  // namespace
}  // namespace rokkel
