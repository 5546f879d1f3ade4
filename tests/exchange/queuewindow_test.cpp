/*
 * Drives the export queue through the main form. The Row2 and Cell2 actions append patch lines for
 * the current record of the form's record set to the text edit of the queue form. Cell2 also needs
 * a column pressed on the record grid, and pressing a cell moves the current record as well. The
 * queue text is written with CR LF line ends to a file chosen in a save dialog, and the queue
 * stays as it was. The fixture fills two records before each test, and the dialog stub supplies
 * each file answer.
 */
#include "exchange/queuewindow.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "app/guifixture.h"
#include "platform/recorddataset.h"
#include "platform/recordgridview.h"
#include "support/recordsets.h"

namespace rokkel::test {
namespace {

// A record set in the queue's layout: a running number, then the fields ID, Name, File, Price of a table.
struct QueueFixture : GuiFixture {
    // Two records, so that a press on the second row shows the lines follow the current record
    // rather than the first.
    QueueFixture() {
        fillRecords(form().recordDataset(), {"#no", "#ID", "Name", "File", "#Price"},
                    {{"1", "25", "Hills, East", "File.blp", "120"}, {"2", "26", "West", "x.blp", "7"}});
    }
    TQueueForm& queue() { return app->queueForm(); }
    // The queue's whole text as the edit holds it, lines joined without a trailing break.
    std::string text() { return queue().queueText(); }
};

TEST(ExportQueue, RowAndCellAddTheirPatchLinesFromTheCurrentRecord) {
    QueueFixture gui;
    gui.form().Row2->trigger();
    // pressCell(row, column): row 1 is record 26, and column 4 is Price after the running number,
    // ID, Name and File, so table field 3.
    gui.form().recordGrid()->pressCell(1, 4);  // the second record's Price
    gui.form().Cell2->trigger();
    gui.form().Row2->trigger();
    // The second Row2 comes after the press and so takes record 26; lines are joined by CR LF with
    // none after the last.
    EXPECT_EQ(gui.text(), "25:1=\"Hills, East\",2=File.blp,3=120\r\n26:3=7\r\n26:1=West,2=x.blp,3=7");
    // Adding lines shows no dialog.
    EXPECT_TRUE(gui.dialogs.shown().empty());
}

TEST(ExportQueue, AMousePressOnTheRecordGridPicksTheRecordAndTheColumn) {
    QueueFixture gui;
    RecordGridView* grid = gui.form().recordGrid();
    grid->resize(600, 200);
    grid->show();
    const QModelIndex cell = grid->model()->index(0, 2);
    // A real click in the middle of cell (0, 2) must set the pressed column and the current
    // record, as pressCell does.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_EQ(grid->pressedColumn(), 2);
    EXPECT_EQ(gui.form().recordDataset().currentIndex(), 0);
    gui.form().Cell2->trigger();
    // Column 2 is Name, so table field 1 of record 25.
    EXPECT_EQ(gui.text(), "25:1=\"Hills, East\"");
}

TEST(ExportQueue, WithoutARecordOrAPressedColumnNothingIsAdded) {
    QueueFixture gui;
    gui.form().Cell2->trigger();  // no press on the record grid yet
    gui.form().recordGrid()->pressCell(0, 0);
    gui.form().Cell2->trigger();  // the running number is no table field
    gui.form().recordDataset().close();
    // With the set closed there is no current record, so Row2 adds nothing either.
    gui.form().Row2->trigger();
    EXPECT_EQ(gui.text(), "");
    EXPECT_TRUE(gui.dialogs.shown().empty());
}

TEST(ExportQueue, ExportWritesTheQueueWithCrLfAndKeepsIt) {
    QueueFixture gui;
    gui.form().ShowQueue1->trigger();
    ASSERT_TRUE(gui.queue().isVisible());
    EXPECT_EQ(gui.queue().windowTitle(), "Export Queue");
    EXPECT_EQ(gui.queue().SpeedButton2->text(), "Clear");
    EXPECT_EQ(gui.queue().SpeedButton1->text(), "Export to file ");
    gui.form().Row2->trigger();
    gui.form().Row2->trigger();  // a row added twice stands twice
    // Text typed straight into the edit belongs to the queue and is exported with the added lines.
    gui.queue().Memo1->appendPlainText("7:1=typed text");

    // The answer has no extension; the file written is queue.txt, so the default extension txt is
    // added to it.
    gui.dialogs.answerFile(gui.dir.file("queue").string());
    gui.queue().SpeedButton1->click();
    ASSERT_EQ(gui.dialogs.shown().size(), 1u);
    const FileDialogSpec& save = gui.dialogs.shown()[0].spec;
    EXPECT_EQ(gui.dialogs.shown()[0].kind, "save");
    EXPECT_EQ(save.title, "Export to DBC Patcher's format");
    EXPECT_EQ(save.filter, "*.txt|*.txt|All Files|*.*");
    EXPECT_EQ(save.defaultExtension, "txt");
    EXPECT_TRUE(save.overwritePrompt);
    const std::string row = "25:1=\"Hills, East\",2=File.blp,3=120\r\n";
    // In the file every line, the last one too, ends in CR LF, although the queue text itself has
    // no trailing break.
    EXPECT_EQ(gui.dir.read("queue.txt"), row + row + "7:1=typed text\r\n");

    gui.dialogs.answerFile(std::nullopt);  // Cancel writes nothing
    // The main form's ExporttoFile1 exports like the button; a cancelled dialog leaves the file as
    // it was.
    gui.form().ExporttoFile1->trigger();
    EXPECT_EQ(gui.dir.read("queue.txt"), row + row + "7:1=typed text\r\n");
    // Exporting never empties the queue.
    EXPECT_NE(gui.text(), "");
}

TEST(ExportQueue, ClearFromTheMenuOrTheButtonEmptiesTheQueue) {
    QueueFixture gui;
    // Both ways of clearing run in turn on the same fixture, each after a fresh row has been
    // added.
    for (auto clear : {+[](QueueFixture& g) { g.form().ClearQueue2->trigger(); },
                       +[](QueueFixture& g) { g.queue().SpeedButton2->click(); }}) {
        gui.form().Row2->trigger();
        clear(gui);
        EXPECT_EQ(gui.text(), "");
        gui.dialogs.answerFile(gui.dir.file("empty.txt").string());
        gui.form().ExporttoFile1->trigger();
        // An empty queue exports to an empty file, not to a lone line break.
        EXPECT_EQ(gui.dir.read("empty.txt"), "");
    }
}

TEST(ExportQueue, TheServerDataMenusStayHidden) {
    GuiFixture gui;
    // With no server data the queue and editor menus stay hidden, the record grid is hidden and
    // the record set is closed.
    EXPECT_FALSE(gui.form().ExportQueue1->menuAction()->isVisible());
    EXPECT_FALSE(gui.form().Editor1->menuAction()->isVisible());
    EXPECT_TRUE(gui.form().recordGrid()->isHidden());
    EXPECT_FALSE(gui.form().recordDataset().active());
    for (QAction* action : gui.form().PopupMenu1->actions()) action->trigger();  // they do nothing
    for (QAction* action : {gui.form().Items1, gui.form().GOs1, gui.form().Generateupdatedmodeldatfile1,
                            gui.form().Generateupdatedcreaturedatfile1, gui.form().GenerateupdatedGOdatfile1})
        action->trigger();
    EXPECT_TRUE(gui.dialogs.shown().empty());
    // The popup menu holds four actions, and triggering them above showed no dialog.
    EXPECT_EQ(gui.form().PopupMenu1->actions().size(), 4);
}

}  // namespace
}  // namespace rokkel::test
