// Unsaved changes, the status bar and Go to, through the main window's handlers with scripted dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "app/guifixture.h"
#include "fields/fieldsettingswindow.h"
#include "fields/newtabledialog.h"
#include "support/dbcbuilder.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"
#include "util/files.h"

namespace rokkel::test {
namespace {

// Table.dbc of three fields (ID, Name, Value); keys 7, 9, 7, 12 so that key 7 is there twice.
struct StatusFixture : GuiFixture {
    // Keys 7, 9, 7 and 12 sit at grid rows 1 to 4 with names T0 to T3 and values 0, 10, 20, 30.
    // The original bytes are kept to compare against the file after each command, and Other.dbc is
    // an identical copy used as a second file to open. The dialog log is cleared after opening, so
    // checks see only the test's own dialogs.
    StatusFixture() {
        DbcBuilder dbc(3);
        const std::uint32_t keys[] = {7, 9, 7, 12};
        for (std::uint32_t i = 0; i < 4; ++i)
            dbc.record({keys[i], dbc.string("T" + std::to_string(i)), i * 10});
        original = dbc.bytes();
        path = dir.write("Table.dbc", original).string();
        dir.write("Table.ini",
                  "[Field name]\r\nField 0=ID\r\nField 1=Name\r\n[Field kind]\r\nField 1=ftString\r\n");
        other = dir.write("Other.dbc", original).string();
        dialogs.answerFile(path);
        form().MenuItemOpenDbc->trigger();
        dialogs.clear();
    }
    // Model row 1, column 2 is the Name cell of grid row 2; any change there makes the table
    // modified.
    void edit() { form().tableModel()->setData(form().tableModel()->index(1, 2), "555", Qt::EditRole); }
    std::string fileBytes() { return readFileBytes(path); }
    // Counts only the dialogs of kind "save changes", so a test can check the question came
    // exactly once.
    int saveQuestions() {
        int n = 0;
        for (const auto& s : dialogs.shown()) n += s.kind == "save changes";
        return n;
    }

    std::string original, path, other;
};

// Editing sets the modified flag and the status text, and Save clears both with a result message
// that counts the records.
TEST(UnsavedChanges, EveryChangeMarksTheTableAndOpenReloadAndSaveClearIt) {
    StatusFixture f;
    EXPECT_FALSE(f.form().tableModified());
    EXPECT_EQ(f.form().statusModifiedText(), "");
    f.edit();
    EXPECT_TRUE(f.form().tableModified());
    EXPECT_EQ(f.form().statusModifiedText(), "Modified");
    f.form().MenuItemSaveClick();
    EXPECT_FALSE(f.form().tableModified());
    EXPECT_EQ(f.form().lastResult(), "Saved 4 records to Table.dbc");

    // Insert and Delete are changes; marks are not.
    f.form().session().pickMode = true;
    // A click in pick mode only marks, so the flag stays clear. Insert, Delete and Empty table
    // each set it, and Reload after answering Discard clears it.
    f.form().vsgClickCell(1, 1);
    f.form().session().pickMode = false;
    EXPECT_FALSE(f.form().tableModified());
    f.form().vsgKeyDown(Qt::Key_Insert);
    EXPECT_TRUE(f.form().tableModified());
    f.dialogs.answerSaveChanges(SaveChoice::Discard);
    f.form().MenuItemReloadLastFileClick();
    EXPECT_FALSE(f.form().tableModified());
    f.form().tableView()->setCurrentCell(1, 2);
    f.form().vsgKeyDown(Qt::Key_Delete);
    EXPECT_TRUE(f.form().tableModified());
    f.dialogs.answerSaveChanges(SaveChoice::Discard);
    f.form().MenuItemReloadLastFileClick();
    f.form().MenuItemEmptytableClick();
    EXPECT_TRUE(f.form().tableModified());
}

// What each guarded command leaves: opened again (Open, Reload, New), or the window closed (Exit).
struct GuardedCommand {
    const char* name;
    std::function<void(StatusFixture&)> scriptAfterQuestion;  // the command's own dialogs once it goes on
    // Triggers the command through its action, or closes the window for Close.
    std::function<void(StatusFixture&)> run;
    // Tells whether the command went past the question: Open switched the path to Other.dbc,
    // Reload cleared the flag, New showed the create dialog, and Exit or Close hid the window.
    std::function<bool(StatusFixture&)> wentOn;
};

std::vector<GuardedCommand> guardedCommands() {
    return {
        {"Open", [](StatusFixture& f) { f.dialogs.answerFile(f.other); },
         [](StatusFixture& f) { f.form().MenuItemOpenDbc->trigger(); },
         [](StatusFixture& f) { return f.form().session().currentFilePath == f.other; }},
        {"Reload", [](StatusFixture&) {},
         [](StatusFixture& f) { f.form().MenuItemReloadLastFile->trigger(); },
         [](StatusFixture& f) { return !f.form().tableModified(); }},
        {"New", [](StatusFixture&) {}, [](StatusFixture& f) { f.form().MenuItemNewTable->trigger(); },
         [](StatusFixture& f) { return f.app->formCreateNewDialog().isVisible(); }},
        {"Exit", [](StatusFixture&) {}, [](StatusFixture& f) { f.form().Exit1->trigger(); },
         [](StatusFixture& f) { return !f.form().isVisible(); }},
        {"Close", [](StatusFixture&) {}, [](StatusFixture& f) { f.form().close(); },
         [](StatusFixture& f) { return !f.form().isVisible(); }},
    };
}

// Every command is run with each answer on a fresh, edited fixture. The command's own dialogs are
// scripted only when the answer lets it go on, so with Cancel nothing after the question is
// queued, and allAnswersUsed checks that every queued answer was taken.
TEST(UnsavedChanges, EachGuardedCommandAsksAndHonoursSaveDiscardAndCancel) {
    for (const GuardedCommand& command : guardedCommands()) {
        for (SaveChoice choice : {SaveChoice::Save, SaveChoice::Discard, SaveChoice::Cancel}) {
            SCOPED_TRACE(std::string(command.name) + " " + std::to_string(static_cast<int>(choice)));
            StatusFixture f;
            f.form().show();
            f.edit();
            f.dialogs.answerSaveChanges(choice);
            if (choice != SaveChoice::Cancel) command.scriptAfterQuestion(f);
            command.run(f);
            ASSERT_EQ(f.saveQuestions(), 1);
            EXPECT_EQ(f.dialogs.shown().front().text, "Save changes to Table.dbc?");
            EXPECT_TRUE(f.dialogs.errors().empty());
            EXPECT_EQ(command.wentOn(f), choice != SaveChoice::Cancel);
            // Only Save writes the file; Discard and Cancel leave it as it was.
            EXPECT_EQ(f.fileBytes() != f.original, choice == SaveChoice::Save);
            if (choice == SaveChoice::Cancel) {
                EXPECT_TRUE(f.form().tableModified());
            }
            EXPECT_TRUE(f.dialogs.allAnswersUsed());
        }
    }
}

// Without edits, Reload and Open ask nothing. The open dialog is answered with no file, which
// leaves the table as it was.
TEST(UnsavedChanges, NothingIsAskedWithoutChanges) {
    StatusFixture f;
    f.form().MenuItemReloadLastFile->trigger();
    f.dialogs.answerFile(std::nullopt);
    f.form().MenuItemOpenDbc->trigger();
    EXPECT_EQ(f.saveQuestions(), 0);
}

// Putting a folder where the table was makes the Save fail. Each command then shows one error,
// does not go on, and leaves the table modified with its path unchanged.
TEST(UnsavedChanges, ASaveThatFailsKeepsTheTableOpenAndModified) {
    for (const GuardedCommand& command : guardedCommands()) {
        SCOPED_TRACE(command.name);
        StatusFixture f;
        f.form().show();
        f.edit();
        // A folder where the table was: the save cannot write it.
        std::filesystem::remove(f.path);
        std::filesystem::create_directory(f.path);
        f.dialogs.answerSaveChanges(SaveChoice::Save);
        command.run(f);
        EXPECT_EQ(f.dialogs.errors().size(), 1u);
        EXPECT_FALSE(command.wentOn(f));
        EXPECT_TRUE(f.form().tableModified());
        EXPECT_EQ(f.form().session().currentFilePath, f.path);
    }
}

// Three 4-byte fields give 12 bytes a record. Column 2 is reported as field 1, since field numbers
// start at 0 in column 1, and column 0 as the row number. A file with different leading bytes
// opens blank, clears the table text and leaves the table unmodified.
TEST(StatusBar, SaysTheTableTheCellAndWhatTheLastCommandDid) {
    StatusFixture f;
    EXPECT_EQ(f.form().lastResult(), "Opened 4 records from Table.dbc");
    EXPECT_EQ(f.form().statusTableText(), QString::fromUtf8("4 records \u00d7 3 fields, 12 bytes a record"));
    f.form().tableView()->setCurrentCell(2, 3);
    EXPECT_EQ(f.form().statusCellText(), "Row 3, field 1 Name (ftString)");
    f.form().tableView()->setCurrentCell(0, 3);
    EXPECT_EQ(f.form().statusCellText(), "Row 3, row number");

    // A file without the magic opens blank, and the status bar says why.
    const std::string wrong = f.dir.write("Wrong.dbc", "WDBX" + std::string(40, '\0')).string();
    f.dialogs.answerFile(wrong);
    f.form().MenuItemOpenDbc->trigger();
    EXPECT_EQ(f.form().lastResult(), "Not a DBC file: it does not start with WDBC");
    EXPECT_EQ(f.form().statusTableText(), "");
    EXPECT_FALSE(f.form().tableModified());
}

// A 9-byte record with three fields holds two 4-byte values and one byte, which the status reports
// as byte fields, and 1200 records are shown grouped as "1,200".
TEST(StatusBar, BigCountsAreGroupedAndByteFieldsNamed) {
    GuiFixture f;
    DbcBuilder dbc(3);
    dbc.recordSize(9);
    for (int i = 0; i < 1200; ++i) {
        std::string bytes;
        appendU32(bytes, static_cast<std::uint32_t>(i));
        appendU32(bytes, 5);
        bytes += '\x01';
        dbc.rawRecord(bytes);
    }
    f.dialogs.answerFile(f.dir.write("Bytes.dbc", dbc.bytes()).string());
    f.form().MenuItemOpenDbc->trigger();
    EXPECT_EQ(f.form().statusTableText(),
              QString::fromUtf8("1,200 records \u00d7 3 fields, 9 bytes a record, byte fields"));
    EXPECT_EQ(f.form().lastResult(), "Opened 1,200 records from Bytes.dbc");
}

// The result counts one changed and one added row, and the import marks the table modified.
TEST(StatusBar, PatchImportSaysRowsChangedAndAdded) {
    StatusFixture f;
    // Row 2 (key 9) changed, row with key 30 added.
    const std::string patch = f.dir.write("p.txt", "9:2=77\r\n30:2=5\r\n").string();
    f.dialogs.answerFile(patch);
    f.form().ImportfromDBCPatchersformat1->trigger();
    ASSERT_TRUE(f.dialogs.errors().empty()) << f.dialogs.errors().front();
    EXPECT_EQ(f.form().lastResult(), "Patch applied: 1 rows changed, 1 added");
    EXPECT_TRUE(f.form().tableModified());
}

// Reads the labels that are actually on the status bar after events are processed. If ROKKEL_GRAB
// is set, a picture of the window is saved to that path.
TEST(StatusBar, IsOnTheRealWindow) {
    StatusFixture f;
    f.form().show();
    f.edit();
    f.form().tableView()->setCurrentCell(2, 2);
    QApplication::processEvents();
    QStringList texts;
    for (QLabel* label : f.form().statusBar()->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Modified"));
    EXPECT_TRUE(texts.contains("Row 2, field 1 Name (ftString)"));
    if (const char* out = std::getenv("ROKKEL_GRAB")) f.form().grab().save(out);
}

// Keys are tried before row numbers: "7" gives row 1, the first of its two rows, and "3", which is
// no key, gives row number 3. "#2" asks for a row number, while "#9" exceeds the four rows. "5"
// matches neither a key nor a row, "07" matches no key, and empty or letter texts give 0.
TEST(GoTo, FindsTheFirstRowWithTheKeyThenRowNumbers) {
    StatusFixture f;
    struct Case {
        const char* text;
        int row;
    } cases[] = {{"7", 1},  {"9", 2}, {"12", 4}, {"3", 3}, {"#2", 2},
                 {"#9", 0}, {"5", 0}, {"07", 0}, {"", 0},  {"x", 0}};
    for (const Case& c : cases) EXPECT_EQ(f.form().findGoToRow(c.text), c.row) << c.text;
}

// Go to moves only the row and keeps the current column 2. A text that matches nothing shows a
// message and leaves the current row where it was.
TEST(GoTo, MakesTheRowCurrentOrSaysNothingMatches) {
    StatusFixture f;
    f.form().tableView()->setCurrentCell(2, 1);
    f.dialogs.answerText("12");
    f.form().GoTo1->trigger();
    EXPECT_EQ(f.form().tableView()->currentGridRow(), 4);
    EXPECT_EQ(f.form().tableView()->currentGridColumn(), 2);
    f.dialogs.answerText("7");
    f.form().GoTo1->trigger();
    EXPECT_EQ(f.form().tableView()->currentGridRow(), 1);
    f.dialogs.answerText("99");
    f.form().GoTo1->trigger();
    EXPECT_EQ(f.dialogs.messages().back(), "No row has the key or the row number \"99\".");
    EXPECT_EQ(f.form().tableView()->currentGridRow(), 1);
    EXPECT_EQ(f.form().GoTo1->shortcut(), QKeySequence("Ctrl+G"));
}

}  // namespace
}  // namespace rokkel::test

namespace rokkel::test {
namespace {

// The alignment is masked to its horizontal bits. Row numbers and the integer ID are
// right-aligned, and the Name text is left-aligned.
TEST(Comforts, NumbersAtTheRightTextsAtTheLeft) {
    StatusFixture f;
    TableGridModel& model = *f.form().tableModel();
    auto alignment = [&](int column) {
        return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0), Qt::AlignRight);  // row numbers
    EXPECT_EQ(alignment(1), Qt::AlignRight);  // ID
    EXPECT_EQ(alignment(2), Qt::AlignLeft);   // Name
}

// Four 400-pixel columns force a horizontal scroll. The child QTableView stays at the left frame
// edge, showing only column 0 at the same width and hiding column 1.
TEST(Comforts, TheRowNumbersStayInViewWhenTheGridScrollsRight) {
    StatusFixture f;
    f.form().show();
    TableGridView* view = f.form().tableView();
    for (int c = 0; c < 4; ++c) view->setColumnWidth(c, 400);
    QApplication::processEvents();
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(view->horizontalScrollBar()->value(), 0);
    QTableView* frozen = view->findChild<QTableView*>();
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->x(), view->frameWidth());
    EXPECT_EQ(frozen->columnWidth(0), 400);
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_TRUE(frozen->isColumnHidden(1));
    if (const char* out = std::getenv("ROKKEL_GRAB_SCROLLED")) f.form().grab().save(out);
}

// With unsaved edits, a dropped file goes through the save question: Cancel keeps Table.dbc open,
// while Discard opens Other.dbc and leaves Table.dbc unchanged.
TEST(Comforts, ADroppedDbcFileOpensThroughTheQuestion) {
    StatusFixture f;
    f.edit();
    f.dialogs.answerSaveChanges(SaveChoice::Cancel);
    f.form().openDroppedFile(f.other);
    EXPECT_EQ(f.form().session().currentFilePath, f.path);
    f.dialogs.answerSaveChanges(SaveChoice::Discard);
    f.form().openDroppedFile(f.other);
    EXPECT_EQ(f.form().session().currentFilePath, f.other);
    EXPECT_EQ(f.fileBytes(), f.original);
    EXPECT_TRUE(f.dialogs.allAnswersUsed());
}

// The first fixture lives in an inner scope, so its window is closed and the fixture gone before
// the second starts. The new window comes back at 900 by 640, and its open dialog starts in the
// earlier folder.
TEST(Comforts, TheWindowSizeAndTheOpenFolderAreRemembered) {
    std::string folder;
    {
        StatusFixture f;
        folder = f.dir.path().string();
        f.form().show();
        f.form().resize(900, 640);
        f.form().close();
    }
    GuiFixture g;
    EXPECT_EQ(g.form().size(), QSize(900, 640));
    g.dialogs.answerFile(std::nullopt);
    g.form().MenuItemOpenDbc->trigger();
    EXPECT_EQ(g.dialogs.shown().back().spec.folder, folder);
}

}  // namespace
}  // namespace rokkel::test
