/*
 * Tests editing a loaded table through real Qt events on the main window: Shift+click marks, pick
 * mode, Insert and Delete, undo and redo capped at fifty steps, Save, Save as and Reload, find and
 * replace, and the clipboard. Each test builds an EditingFixture, which writes a small DBC file
 * and its .ini into the fixture's folder, queues the file name for the open dialog and then
 * triggers the Open action, so every test starts on a loaded table. In grid coordinates, row 0
 * holds the field names, data rows count from 1 and column 0 shows row numbers, so field columns
 * start at 1. Dialog answers are queued before the action that shows them, and the tests read back
 * cells, marks, the undo count and dialog texts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <filesystem>

#include "app/guifixture.h"
#include "platform/qttext.h"
#include "support/dbcbuilder.h"
#include "table/finddialog.h"
#include "table/gridundo.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"
#include "util/files.h"

namespace rokkel::test {
namespace {

// A table of four fields (ID, Name, Value, Rate) and the given number of rows, opened from the File menu.
struct EditingFixture : GuiFixture {
    // Row i holds key i, name "Rowi", value i*10 and rate 0.5*i stored as float bits. With the
    // default three rows that gives values 10, 20, 30 and rates 0.5, 1, 1.5, which later checks
    // read back, such as "30" at grid row 3 and "0.5" in the last field of row 1.
    explicit EditingFixture(int rows = 3) {
        DbcBuilder dbc(4);
        for (int i = 1; i <= rows; ++i)
            dbc.record({static_cast<std::uint32_t>(i), dbc.string("Row" + std::to_string(i)),
                        static_cast<std::uint32_t>(i * 10), bitsOf(0.5f * static_cast<float>(i))});
        // The path is kept for rereading the bytes. The .ini beside the table names the four
        // fields and declares field 1 as a string and field 3 as a float, so Name reads as text
        // and Rate as a decimal.
        path = dir.write("Table.dbc", dbc.bytes()).string();
        dir.write("Table.ini",
                  "[Field name]\r\nField 0=ID\r\nField 1=Name\r\nField 2=Value\r\nField 3=Rate\r\n"
                  "[Field kind]\r\nField 1=ftString\r\nField 3=ftFloat\r\n");
        // The answer must be queued before the Open action fires, because the action asks for a
        // file name at once.
        dialogs.answerFile(path);
        form().MenuItemOpenDbc->trigger();
        form().show();
        // With focus on the view, key events sent by QTest reach the grid's own handlers.
        view()->setFocus();
    }

    TableGridView* view() { return form().tableView(); }
    // Grid rows count data from 1 and model rows from 0, so grid row 2 becomes model row 1; the
    // column passes through unchanged.
    QPoint centreOf(int column, int gridRow) {
        return view()->visualRect(view()->model()->index(gridRow - 1, column)).center();
    }
    // Shift is pressed and released around the click, so the view sees both the bare Shift press
    // that enters pick mode and the modifier on the click itself.
    void shiftClick(int column, int gridRow) {
        QTest::keyPress(view(), Qt::Key_Shift);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(column, gridRow));
        QTest::keyRelease(view(), Qt::Key_Shift, Qt::ShiftModifier);
    }
    void key(Qt::Key k) { QTest::keyClick(view(), k); }
    // Types into a cell through its editor, as a user does.
    void type(int column, int gridRow, const QString& text) {
        // The cell is made current and its editor opened, and the editor is found as the index
        // widget; selectAll makes the typed text replace the old content instead of adding to it.
        view()->setCurrentCell(column, gridRow);
        view()->edit(view()->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(view()->indexWidget(view()->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the editor hands its text over from the event loop
    }
    // This returns true only when every column, row numbers included, is marked, and it stops at
    // the first unmarked cell.
    bool rowMarked(int gridRow) {
        for (int c = 0; c < grid().columnCount(); ++c)
            if (!grid().isMarked(c, gridRow)) return false;
        return true;
    }

    std::string path;
};

// A Shift+click in column 1 toggles the whole row, and the session's selection list follows it.
TEST(Editing, ShiftClickInColumnOneMarksAndUnmarksTheRow) {
    EditingFixture gui;
    gui.shiftClick(1, 2);
    EXPECT_TRUE(gui.rowMarked(2));
    EXPECT_EQ(gui.form().session().selectedRows, std::vector<std::string>{"2"});
    gui.view()->setCurrentCell(0, 1);  // the current row is painted over marks
    // Model row 1 is grid row 2, which is marked but no longer current, so it shows the marked
    // colour, cyan.
    EXPECT_EQ(
        gui.form().tableModel()->data(gui.view()->model()->index(1, 0), Qt::BackgroundRole).value<QColor>(),
        QColor(0, 255, 255));

    gui.shiftClick(1, 2);
    EXPECT_FALSE(gui.grid().rowHasMarks(2));
    EXPECT_EQ(gui.form().session().selectedRows, std::vector<std::string>{""});  // blanked, never removed
}

// A click further right than column 1 toggles only that cell. In row 1 only column 3 loses its
// mark, and in row 3 column 2 is marked alone while column 1 stays unmarked.
TEST(Editing, ShiftClickFurtherRightTogglesOneCell) {
    EditingFixture gui;
    gui.shiftClick(1, 1);
    gui.shiftClick(3, 1);  // a cell of a marked row: only that cell is unmarked
    EXPECT_FALSE(gui.grid().isMarked(3, 1));
    EXPECT_TRUE(gui.grid().isMarked(2, 1));

    gui.shiftClick(2, 3);
    EXPECT_TRUE(gui.grid().isMarked(2, 3));
    EXPECT_FALSE(gui.grid().isMarked(1, 3));
    gui.shiftClick(2, 3);
    EXPECT_FALSE(gui.grid().isMarked(2, 3));
}

// Column 0 holds row numbers, so a Shift+click there does not mark, and neither does a plain click
// in column 2; row 2 stays unmarked and the list stays empty.
TEST(Editing, ShiftClickInRowNumbersOrWithoutShiftDoesNothing) {
    EditingFixture gui;
    gui.shiftClick(0, 2);
    QTest::mouseClick(gui.view()->viewport(), Qt::LeftButton, Qt::NoModifier, gui.centreOf(2, 2));
    EXPECT_FALSE(gui.grid().rowHasMarks(2));
    EXPECT_TRUE(gui.form().session().selectedRows.empty());
}

// Holding Shift alone enters pick mode and turns off every edit trigger, and releasing it brings
// them back.
TEST(Editing, PickModeSwitchesEditingAndHighlightOff) {
    EditingFixture gui;
    QTest::keyPress(gui.view(), Qt::Key_Shift);
    EXPECT_TRUE(gui.form().session().pickMode);
    EXPECT_EQ(gui.view()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QTest::keyRelease(gui.view(), Qt::Key_Shift);
    EXPECT_FALSE(gui.form().session().pickMode);
    EXPECT_NE(gui.view()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Insert appends after the three data rows, so the count becomes 5 with the header row. The new
// row shows "4" and blanks and becomes current. Deleting grid row 2 leaves 4 rows: Row3 moves up
// but keeps its number "3", and the next new row, grid row 4, is numbered "4" again.
TEST(Editing, InsertAddsNumberedRowAndDeleteRemovesCurrentRow) {
    EditingFixture gui;
    gui.key(Qt::Key_Insert);
    ASSERT_EQ(gui.grid().rowCount(), 5);
    EXPECT_EQ(gui.cell(0, 4), "4");
    EXPECT_EQ(gui.cell(1, 4), "");
    EXPECT_EQ(gui.view()->currentGridRow(), 4);

    gui.view()->setCurrentCell(2, 2);
    gui.key(Qt::Key_Delete);
    ASSERT_EQ(gui.grid().rowCount(), 4);
    EXPECT_EQ(gui.cell(0, 2), "3");  // not renumbered
    EXPECT_EQ(gui.cell(2, 2), "Row3");

    // The new row is numbered by its index, which may repeat a number still shown.
    gui.key(Qt::Key_Insert);
    EXPECT_EQ(gui.cell(0, 4), "4");
}

// Insert reaches the grid even while Shift holds pick mode, in which editing is otherwise off.
TEST(Editing, InsertWorksInPickMode) {
    EditingFixture gui;
    QTest::keyPress(gui.view(), Qt::Key_Shift);
    QTest::keyClick(gui.view(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyRelease(gui.view(), Qt::Key_Shift);
    EXPECT_EQ(gui.grid().rowCount(), 5);
}

// Undo restores the old value "10" in the Value field of row 1 and moves the current cell from row
// 3, column 0 back to the edited cell, row 1, column 3.
TEST(Editing, UndoAndRedoOfTypedCells) {
    EditingFixture gui;
    gui.type(3, 1, "77");
    EXPECT_EQ(gui.cell(3, 1), "77");
    gui.view()->setCurrentCell(0, 3);
    gui.form().Undo1->trigger();
    EXPECT_EQ(gui.cell(3, 1), "10");
    EXPECT_EQ(gui.view()->currentGridRow(), 1);
    EXPECT_EQ(gui.view()->currentGridColumn(), 3);
    gui.form().Redo1->trigger();
    EXPECT_EQ(gui.cell(3, 1), "77");
}

// Sixty edits write 101 to 160 into the Value cell of grid row 1. Only fifty steps are kept, so
// sixty undos stop after undoing edits 11 to 60, which leaves the text of edit 10, "110".
TEST(Editing, UndoKeepsTheLastFiftyEdits) {
    EditingFixture gui;
    auto* model = gui.form().tableModel();
    for (int i = 1; i <= 60; ++i) model->setData(model->index(0, 3), QString::number(100 + i), Qt::EditRole);
    for (int i = 0; i < 60; ++i) gui.form().Undo1->trigger();
    // The first ten edits fell out of the history: undo stops at the text of the tenth.
    EXPECT_EQ(gui.cell(3, 1), "110");
}

// The typed edit, the Delete and the Insert give three steps, while the Shift+click mark adds
// none. Undo runs from the newest step back.
TEST(Editing, DeleteAndInsertAreUndoneInOrderWithTheEdits) {
    EditingFixture gui;
    gui.type(3, 3, "99");
    gui.shiftClick(2, 1);
    gui.view()->setCurrentCell(0, 1);
    gui.key(Qt::Key_Delete);  // row 1 goes; the edited row moves up
    EXPECT_EQ(gui.cell(3, 2), "99");
    gui.key(Qt::Key_Insert);
    EXPECT_EQ(gui.grid().rowCount(), 4);
    EXPECT_EQ(gui.form().undoHistory()->count(), 3);

    gui.form().Undo1->trigger();  // the inserted row
    EXPECT_EQ(gui.grid().rowCount(), 3);
    gui.form().Undo1->trigger();  // the deleted row, in its place, with its mark, and current
    ASSERT_EQ(gui.grid().rowCount(), 4);
    EXPECT_EQ(gui.cell(2, 1), "Row1");
    EXPECT_TRUE(gui.grid().isMarked(2, 1));
    EXPECT_EQ(gui.view()->currentGridRow(), 1);
    EXPECT_EQ(gui.cell(3, 3), "99");
    gui.form().Undo1->trigger();
    EXPECT_EQ(gui.cell(3, 3), "30");

    // The first Redo reapplies the typed 99 and the second reapplies the Delete, so the count is
    // back to 3 and the edited row sits at grid row 2.
    gui.form().Redo1->trigger();
    gui.form().Redo1->trigger();  // row 1 goes again
    EXPECT_EQ(gui.grid().rowCount(), 3);
    EXPECT_EQ(gui.cell(3, 2), "99");
}

// Thirty edits, twenty inserts and ten deletes make sixty steps, and the history holds fifty.
// Undoing everything reverses all inserts and deletes, back to 4 rows counting the header, but
// only edits 11 to 30, which leaves "110".
TEST(Editing, FiftyStepsOfAnyKindAreKept) {
    EditingFixture gui;
    auto* model = gui.form().tableModel();
    for (int i = 1; i <= 30; ++i) model->setData(model->index(0, 3), QString::number(100 + i), Qt::EditRole);
    for (int i = 0; i < 20; ++i) gui.key(Qt::Key_Insert);
    for (int i = 0; i < 10; ++i) gui.key(Qt::Key_Delete);  // the inserted rows are current in turn
    EXPECT_EQ(gui.form().undoHistory()->count(), 50);
    for (int i = 0; i < 60; ++i) gui.form().Undo1->trigger();
    // The first ten edits fell out of the history.
    EXPECT_EQ(gui.grid().rowCount(), 4);
    EXPECT_EQ(gui.cell(3, 1), "110");
}

// Shift enters pick mode, yet a capital S opens the editor of the current cell instead of
// searching, so "Silvermoon" in row 3 is never reached. The Shift release goes to the editor, and
// afterwards pick mode is off while Shift+clicks still mark.
TEST(Editing, CapitalLetterTypedWithShiftEditsTheCurrentCell) {
    EditingFixture gui;
    gui.grid().setText(2, 3, "Silvermoon");  // where a type-ahead search for "S" would go
    gui.view()->setCurrentCell(2, 1);
    QTest::keyPress(gui.view(), Qt::Key_Shift);
    EXPECT_TRUE(gui.form().session().pickMode);
    QTest::keyClick(gui.view(), 'S', Qt::ShiftModifier);
    // The S opened the cell's editor, which takes the rest.
    QWidget* editor = gui.view()->indexWidget(gui.view()->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyRelease(editor, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClicks(editor, "tormwind");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(gui.cell(2, 1), "Stormwind");
    EXPECT_EQ(gui.cell(2, 3), "Silvermoon");
    EXPECT_EQ(gui.view()->currentGridRow(), 1);
    EXPECT_FALSE(gui.form().session().pickMode);
    // Clicks with Shift still pick.
    gui.shiftClick(3, 2);
    EXPECT_TRUE(gui.grid().isMarked(3, 2));
}

// A keyboard search for the text of row 3 leaves the current row at 1.
TEST(Editing, LettersNeverSearchTheGrid) {
    EditingFixture gui;
    gui.view()->setCurrentCell(2, 1);
    gui.view()->keyboardSearch("Row3");
    EXPECT_EQ(gui.view()->currentGridRow(), 1);
}

// With four rows, deleting grid row 2 keeps the current row index 2, now holding Row3, and only
// that row reports a background. Insert then makes the new grid row 4 current in the same column
// 2, and the highlight moves there.
TEST(Editing, AfterDeleteTheCurrentRowIsHighlightedAndInsertKeepsTheColumn) {
    EditingFixture gui(4);
    auto* model = gui.form().tableModel();
    auto highlighted = [&](int gridRow) {
        return model->data(model->index(gridRow - 1, 1), Qt::BackgroundRole).isValid();
    };
    gui.view()->setCurrentCell(2, 2);
    gui.key(Qt::Key_Delete);
    ASSERT_EQ(gui.view()->currentGridRow(), 2);
    EXPECT_EQ(gui.cell(2, 2), "Row3");
    EXPECT_TRUE(highlighted(2));
    EXPECT_FALSE(highlighted(3));

    gui.key(Qt::Key_Insert);
    EXPECT_EQ(gui.view()->currentGridRow(), 4);
    EXPECT_EQ(gui.view()->currentGridColumn(), 2);
    EXPECT_TRUE(highlighted(4));
    EXPECT_FALSE(highlighted(2));
}

// Opening a missing file reports one error. Save and Save as then each show the same message, a
// fixed sentence followed by that error, and no file is created.
TEST(Editing, SaveAfterAnOpenThatCouldNotReadTheFileSaysWhy) {
    GuiFixture gui;
    gui.dialogs.answerFile(gui.dir.file("Missing.dbc").string());
    gui.form().MenuItemOpenDbc->trigger();
    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    const std::string why =
        "There is no table to save: the file that was opened could not be read. " + gui.dialogs.errors()[0];
    gui.dialogs.clear();
    gui.form().MenuItemSave->trigger();
    gui.form().MenuItemSaveas->trigger();  // asks for no file name
    EXPECT_EQ(gui.dialogs.messages(), (std::vector<std::string>{why, why}));
    EXPECT_FALSE(gui.dir.exists("Missing.dbc"));
}

// Empty table on 500 rows followed by one Undo restores all 501 grid rows, the typed edit and the
// row numbers, so emptying is a single step. Redo empties the table again to the header and one
// blank row.
TEST(Editing, EmptyTableIsOneUndoStep) {
    EditingFixture gui(500);
    gui.type(2, 7, "Seven");
    gui.form().MenuItemEmptytable->trigger();
    gui.form().Undo1->trigger();
    ASSERT_EQ(gui.grid().rowCount(), 501);
    EXPECT_EQ(gui.cell(2, 7), "Seven");
    EXPECT_EQ(gui.cell(2, 500), "Row500");
    EXPECT_EQ(gui.cell(0, 1), "1");
    gui.form().Redo1->trigger();
    EXPECT_EQ(gui.grid().rowCount(), 2);
    EXPECT_EQ(gui.cell(2, 1), "");
}

// After Empty table, the one data row is blank in every column, row number included, while the
// header keeps the field names and the progress bar is hidden.
TEST(Editing, EmptyTableLeavesOneEmptyRow) {
    EditingFixture gui(500);
    gui.form().MenuItemEmptytable->trigger();
    ASSERT_EQ(gui.grid().rowCount(), 2);
    for (int c = 0; c < gui.grid().columnCount(); ++c) EXPECT_EQ(gui.cell(c, 1), "");
    EXPECT_EQ(gui.cell(2, 0), "Name");
    EXPECT_FALSE(gui.form().progressBar()->isVisible());

    // Saving right away stops at the first empty integer cell.
    gui.form().command([&] { gui.form().MenuItemSave->trigger(); });
}

// Saving an untouched table reproduces the file byte for byte. After typing a text and a float,
// Save followed by Reload reads both back, and other rows keep their values.
TEST(Editing, SaveWritesTheEditsAndTheDefinitionFile) {
    EditingFixture gui;
    const std::string before = gui.dir.read("Table.dbc");
    gui.form().MenuItemSave->trigger();
    EXPECT_EQ(gui.dir.read("Table.dbc"), before);  // untouched table: bit for bit

    gui.type(2, 2, "Renamed");
    gui.type(4, 3, "2.25");
    gui.form().MenuItemSave->trigger();
    gui.form().MenuItemReloadLastFile->trigger();
    EXPECT_EQ(gui.cell(2, 2), "Renamed");
    EXPECT_EQ(gui.cell(4, 3), "2.25");
    EXPECT_EQ(gui.cell(2, 1), "Row1");
}

// "twelve" in the integer Value field makes Save report it, and both the .dbc and the .ini keep
// their earlier bytes.
TEST(Editing, FailedSaveShowsTheMessageAndKeepsTheOldFile) {
    EditingFixture gui;
    const std::string before = gui.dir.read("Table.dbc");
    const std::string definitions = gui.dir.read("Table.ini");
    gui.type(3, 2, "twelve");
    gui.form().MenuItemSave->trigger();
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"'twelve' is not a valid integer value"});
    EXPECT_EQ(gui.dir.read("Table.dbc"), before);
    EXPECT_EQ(gui.dir.read("Table.ini"), definitions);
}

// The dialog offers the current base name with an overwrite prompt, and the answer "Copy" gets the
// .dbc extension. The table and a new .ini are written under the new name, the title shows it, and
// the session's path moves there so Reload reads Copy.dbc; the header "ID" shows its .ini was
// found.
TEST(Editing, SaveAsMovesTheTableToTheNewFile) {
    EditingFixture gui;
    const auto target = gui.dir.file("Copy.dbc").string();
    gui.dialogs.answerFile(gui.dir.file("Copy").string());  // the default extension is added
    gui.form().MenuItemSaveas->trigger();
    const auto& shown = gui.dialogs.shown().back();
    EXPECT_EQ(shown.spec.title, "Save as");
    EXPECT_EQ(shown.spec.filter, "*.dbc|*.dbc");
    EXPECT_EQ(shown.spec.fileName, "Table");
    EXPECT_TRUE(shown.spec.overwritePrompt);
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Copy");
    EXPECT_EQ(gui.dir.read("Copy.dbc"), gui.dir.read("Table.dbc"));
    EXPECT_TRUE(gui.dir.exists("Copy.ini"));

    // Reload after Save as reads the file Save as wrote.
    EXPECT_EQ(gui.form().session().currentFilePath, target);
    gui.form().MenuItemReloadLastFile->trigger();
    EXPECT_EQ(gui.cell(1, 0), "ID");
}

// Find opens a modeless dialog, and OK makes the first match, row 3 column 2, current. FindNext1
// opens the replace dialog, whose Replace all rewrites every Name cell as one undo step.
TEST(Editing, FindAndReplaceFromTheViewMenu) {
    EditingFixture gui;
    gui.form().Find1->trigger();
    GridFindDialog* find = gui.form().findDialog();
    ASSERT_TRUE(find->isVisible());
    EXPECT_FALSE(find->isModal());
    EXPECT_EQ(find->windowTitle().toStdString(), "Find text");
    find->textToFind()->setText("Row3");
    find->OkClick();
    EXPECT_EQ(gui.view()->currentGridRow(), 3);
    EXPECT_EQ(gui.view()->currentGridColumn(), 2);
    find->close();

    gui.form().FindNext1->trigger();
    GridReplaceDialog* replace = gui.form().replaceDialog();
    ASSERT_TRUE(replace->isVisible());
    EXPECT_EQ(replace->windowTitle().toStdString(), "Replace text");
    replace->textToFind()->setText("Row");
    replace->textToReplace()->setText("Line");
    replace->ReplaceAllClick();
    EXPECT_EQ(gui.cell(2, 1), "Line1");
    EXPECT_EQ(gui.cell(2, 3), "Line3");
    EXPECT_EQ(gui.form().undoHistory()->count(), 1);  // Replace all is one step
    gui.form().Undo1->trigger();
    EXPECT_EQ(gui.cell(2, 1), "Row1");
    EXPECT_EQ(gui.cell(2, 3), "Row3");
    replace->close();
}

// With no table loaded, none of these actions shows any dialog.
TEST(Editing, CommandsWithoutTableDoNothing) {
    GuiFixture gui;
    for (QAction* a : {gui.form().Undo1, gui.form().Redo1, gui.form().MenuItemEmptytable, gui.form().Find1,
                       gui.form().FindNext1, gui.form().MenuItemSave})
        a->trigger();
    EXPECT_TRUE(gui.dialogs.shown().empty());
}

}  // namespace
}  // namespace rokkel::test

namespace rokkel::test {
namespace {

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

// From row 1, column 1, Shift+Right and Shift+Down select columns 1 and 2 of rows 1 and 2 without
// marking. Copy joins cells with tabs and ends every line, the last included, with CRLF. A later
// Shift+click marks a cell but leaves the copied block unchanged.
TEST(Clipboard, CopyTakesTheSelectedBlockAsTabSeparatedLines) {
    EditingFixture gui;
    EXPECT_EQ(gui.form().Copy1->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(gui.form().Paste1->shortcut(), QKeySequence("Ctrl+V"));
    gui.view()->setCurrentCell(1, 1);
    QTest::keyClick(gui.view(), Qt::Key_Right, Qt::ShiftModifier);  // Shift+arrows stretch the block
    QTest::keyClick(gui.view(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(gui.view(), Qt::Key_Shift);
    EXPECT_FALSE(gui.grid().rowHasMarks(1));
    gui.form().Copy1->trigger();
    EXPECT_EQ(clipboardText(), "1\tRow1\r\n2\tRow2\r\n");

    // Shift+click marks a cell and leaves the block as it is.
    gui.shiftClick(3, 3);
    EXPECT_TRUE(gui.grid().isMarked(3, 3));
    gui.form().Copy1->trigger();
    EXPECT_EQ(clipboardText(), "1\tRow1\r\n2\tRow2\r\n");
}

// The two-by-two block pasted at row 2, column 2 fills columns 2 and 3 of rows 2 and 3. The
// non-ASCII bytes pass through toQt and come back unchanged in the cells, and the whole paste
// undoes in one step.
TEST(Clipboard, PasteIsOneUndoStepAndKeepsTheBytes) {
    EditingFixture gui;
    QGuiApplication::clipboard()->setText(toQt("A\xE9\t5\r\nB\xFF\t6\r\n"));
    gui.view()->setCurrentCell(2, 2);
    gui.form().Paste1->trigger();
    EXPECT_EQ(gui.cell(2, 2), "A\xE9");
    EXPECT_EQ(gui.cell(3, 3), "6");
    EXPECT_EQ(gui.form().undoHistory()->count(), 1);
    gui.form().Undo1->trigger();
    EXPECT_EQ(gui.cell(2, 2), "Row2");
    EXPECT_EQ(gui.cell(3, 3), "30");
}

// The form is made the active window so the Ctrl+C and Ctrl+V shortcuts fire from key events. Rows
// 1 and 2 of Name are copied and pasted from row 2, so Row1 lands in row 2 and Row2 in row 3.
TEST(Clipboard, CtrlCAndCtrlVOnTheGrid) {
    EditingFixture gui;
    gui.form().activateWindow();
    QApplication::setActiveWindow(&gui.form());
    gui.view()->setCurrentCell(2, 1);
    QTest::keyClick(gui.view(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(gui.view(), Qt::Key_Shift);
    QTest::keyClick(gui.view(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "Row1\r\nRow2\r\n");
    gui.view()->setCurrentCell(2, 2);
    QTest::keyClick(gui.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(gui.cell(2, 2), "Row1");
    EXPECT_EQ(gui.cell(2, 3), "Row2");
}

// A block two columns wide pasted at column 4, the last field, would need a fifth column. The
// paste is refused with the error, the cell keeps "0.5" and no undo step is added.
TEST(Clipboard, PasteOfABlockThatDoesNotFitChangesNothing) {
    EditingFixture gui;
    QGuiApplication::clipboard()->setText("a\tb\r\n");
    gui.view()->setCurrentCell(4, 1);  // the last field
    gui.form().Paste1->trigger();
    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    EXPECT_EQ(gui.dialogs.errors()[0],
              "The copied cells do not fit: they are 2 columns wide, but from the current cell the table has "
              "only 1 column. Nothing was pasted.");
    EXPECT_EQ(gui.cell(4, 1), "0.5");
    EXPECT_EQ(gui.form().undoHistory()->count(), 0);
}

// A real table: Delete and its undo leave nothing behind in the saved file.
TEST(UndoOnSamples, UndoOfDeleteSavesTheSameBytes) {
    // The test is skipped when the sample folder or file is absent, and it works on a copy so the
    // sample stays as it was.
    const std::filesystem::path sample = samplesDir() / "v1.12" / "Faction.dbc";
    if (samplesDir().empty() || !std::filesystem::exists(sample)) GTEST_SKIP() << "no sample tables here";
    GuiFixture gui;
    const std::string path = (gui.dir.path() / "Faction.dbc").string();
    std::filesystem::copy_file(sample, path);
    gui.dialogs.answerFile(path);
    gui.form().MenuItemOpenDbc->trigger();
    // Without a definition file its text columns still read as numbers: each Save warns first.
    gui.dialogs.answerSaveAnyway(true);
    gui.dialogs.answerSaveAnyway(true);
    gui.form().MenuItemSave->trigger();
    const std::string saved = readFileBytes(path);
    // Delete and Undo are tried on the first, the hundredth and the last data row, and each time
    // the current row returns to the deleted one; the next Save must match the first Save byte for
    // byte and report no error.
    for (int row : {1, 100, gui.grid().dataRowCount()}) {
        gui.form().tableView()->setCurrentCell(3, row);
        gui.form().vsgKeyDown(Qt::Key_Delete);
        gui.form().Undo1->trigger();
        EXPECT_EQ(gui.form().tableView()->currentGridRow(), row);
    }
    gui.form().MenuItemSave->trigger();
    EXPECT_EQ(readFileBytes(path), saved);
    EXPECT_TRUE(gui.dialogs.errors().empty());
}

}  // namespace
}  // namespace rokkel::test
