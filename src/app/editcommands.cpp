// The main window's editing of the open table: marks and pick mode, rows, undo, emptying and saving.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <algorithm>
#include <filesystem>

#include "app/application.h"
#include "app/mainwindow.h"
#include "platform/dialogs.h"
#include "platform/qtprogress.h"
#include "platform/qttext.h"
#include "table/dbcwriter.h"
#include "table/finddialog.h"
#include "table/gridclipboard.h"
#include "table/gridediting.h"
#include "table/gridundo.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"
#include "util/files.h"
#include "util/numbers.h"

namespace rokkel {

void TForm1::attachEditing() {
    PopupMenu2 = new QMenu(vsg_);
    PopupMenu2->addAction("Add row");
    PopupMenu2->addAction("Delete Row");
    vsg_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vsg_, &QWidget::customContextMenuRequested, PopupMenu2,
            [this](const QPoint& at) { PopupMenu2->popup(vsg_->viewport()->mapToGlobal(at)); });

    connect(vsg_, &TableGridView::cellClicked, this,
            [this](int column, int row, Qt::KeyboardModifiers modifiers) {
                // Shift let go while another window had the keyboard: pick mode ends with the next plain
                // click.
                if (session_->pickMode && !(modifiers & Qt::ShiftModifier)) return setPickMode(false);
                command([&] { vsgClickCell(column, row); });
            });
    connect(vsg_, &TableGridView::keyPressed, this, [this](QKeyEvent* event, bool* handled) {
        command([&] {
            *handled = vsgKeyDown(event->key());
            if (!*handled) typedWhilePicking(event->text());
        });
    });
    connect(vsg_, &TableGridView::keyReleased, this,
            [this](QKeyEvent* event) { command([&] { vsgKeyUp(event->key()); }); });

    AdvGridUndoRedo1 = new GridUndo(
        *session_->grid, *model_,
        [this](int column, int row) {
            vsg_->setCurrentCell(column >= 0 ? column : std::max(vsg_->currentGridColumn(), 0), row);
            model_->setHighlightedRow(vsg_->currentGridRow());
        },
        this);

    // A search goes on from the top of the new grid.
    AdvGridFindDialog1->forgetLastFound();
    AdvGridReplaceDialog1->forgetLastFound();
}

void TForm1::setPickMode(bool on) {
    session_->pickMode = on;
    if (!vsg_) return;
    vsg_->setEditingAllowed(!on);
    // Marks must stay visible while picking, so the current row is not painted over them.
    model_->setHighlightEnabled(!on);
}

void TForm1::typedWhilePicking(const QString& text) {
    // Shift is held to pick with the mouse, but a capital letter (or any other character) typed with it is
    // typing: pick mode ends and the key goes on to open the current cell's editor with that character.
    if (!session_->pickMode || !hasTable() || vsg_->editing()) return;
    if (text.isEmpty() || !text.front().isPrint()) return;
    setPickMode(false);
}

void TForm1::vsgClickCell(int column, int gridRow) {
    if (!session_->pickMode || !hasTable()) return;
    if (pickCell(*session_, column, gridRow)) model_->cellsChanged(gridRow);
}

bool TForm1::vsgKeyDown(int key) {
    if (!hasTable()) return false;
    switch (key) {
        case Qt::Key_Insert: {
            int row = 0;
            UndoStep step(*session_->grid);
            model_->appendRows(1, [&] { row = appendNumberedRow(*session_->grid); });
            vsg_->setCurrentCell(vsg_->currentGridColumn(), row);
            return true;
        }
        case Qt::Key_Delete: {
            const int row = vsg_->currentGridRow();
            if (row < 1 || session_->grid->dataRowCount() < 1) return true;
            const int column = vsg_->currentGridColumn();
            {
                // Undo brings the row back whole, where it was.
                UndoStep step(*session_->grid);
                model_->removeGridRow(row);
            }
            // The row that moved up into its place becomes current (the last row when it was the last).
            if (session_->grid->dataRowCount() > 0)
                vsg_->setCurrentCell(column, std::min(row, session_->grid->dataRowCount()));
            // The view moved its current cell while the row went; the highlight follows where it is now,
            // not the row number it had before the removal.
            model_->setHighlightedRow(vsg_->currentGridRow());
            return true;
        }
        case Qt::Key_Shift:
            setPickMode(true);
            return false;
        default:
            return false;
    }
}

void TForm1::vsgKeyUp(int key) {
    if (key == Qt::Key_Shift) setPickMode(false);
}

void TForm1::Undo1Click() {
    if (hasTable()) AdvGridUndoRedo1->undo();
}

void TForm1::Redo1Click() {
    if (hasTable()) AdvGridUndoRedo1->redo();
}

void TForm1::Copy1Click() {
    if (!hasTable()) return;
    int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
    if (!vsg_->selectedBlock(firstColumn, firstRow, lastColumn, lastRow)) return;
    QGuiApplication::clipboard()->setText(
        toQt(copyCellBlock(*session_->grid, firstColumn, firstRow, lastColumn, lastRow)));
}

void TForm1::Paste1Click() {
    if (!hasTable() || vsg_->editing()) return;
    const CellBlock block = parseCellBlock(fromQt(QGuiApplication::clipboard()->text()));
    if (block.empty()) return;
    // At the top left of the selected block, which is the current cell when one cell is selected.
    int column = 0, row = 0, lastColumn = 0, lastRow = 0;
    if (!vsg_->selectedBlock(column, row, lastColumn, lastRow)) return;
    {
        UndoStep step(*session_->grid);
        pasteCellBlock(*session_->grid, column, row, block);
    }
    model_->everythingChanged();
}

void TForm1::Find1Click() {
    if (hasTable()) AdvGridFindDialog1->popUp();
}

void TForm1::FindNext1Click() {
    if (hasTable()) AdvGridReplaceDialog1->popUp();
}

void TForm1::MenuItemEmptytableClick() {
    if (!hasTable()) return;
    {
        ShownProgressBar shown(ProgressBar1);
        UndoStep step(*session_->grid);
        model_->resetGrid([&] { emptyTable(*session_->grid, *mainProgress_); });
    }
    vsg_->setCurrentCell(0, 1);
    setLastResult("Table emptied");
}

void TForm1::SaveDbc(const std::string& path) {
    // A big table takes a while to write: the main progress bar shows how far it got.
    ShownProgressBar shown(ProgressBar1);
    rokkel::SaveDbc(path, *session_->grid, session_->definitions, decimalSeparator_, *mainProgress_);
}

bool TForm1::checkTableToSave() {
    if (!hasTable()) {
        // Save is only offered once a file was opened; when reading it failed, there is nothing to write
        // and the user is told so rather than left wondering whether anything was saved.
        if (!lastLoadError_.empty())
            app_.dialogs().showMessage(
                "There is no table to save: the file that was opened could not be read. " + lastLoadError_);
        return false;
    }
    if (!tableRecognised_) {
        // What is shown is not a table read from a DBC file; writing it would replace that file with an
        // invented one.
        app_.dialogs().showMessage("There is no table to save: the file that was opened is not a DBC table.");
        return false;
    }
    return true;
}

void TForm1::MenuItemSaveClick() {
    if (!checkTableToSave()) return;
    if (unreadRecords_ > 0) {
        // The file still holds records the table could not read; saving over it drops them for good.
        const std::string count = std::to_string(unreadRecords_) + (unreadRecords_ == 1 ? " record" : " records");
        if (!app_.dialogs().askYesNo("\"" + session_->currentFilePath + "\" was not read whole: " + count +
                                     " of the file are not in the table and would be lost. Save over it anyway?"))
            return;
    }
    if (!confirmSaveWithTextOffsets()) return;
    SaveDbc(session_->currentFilePath);
    unreadRecords_ = 0;
    markSaved();
    const std::string saved = savedMessage();
    rewriteDefinitionFile();
    setLastResult(saved);
}

void TForm1::MenuItemSaveasClick() {
    if (!checkTableToSave()) return;
    FileDialogSpec spec{"Save as", "*.dbc|*.dbc", "dbc", session_->currentBaseName, true};
    if (!confirmSaveWithTextOffsets()) return;
    auto chosen = app_.dialogs().saveFile(spec);
    if (!chosen) return;
    session_->setCurrentFile(*chosen);
    setOpenedTitle();
    SaveDbc(*chosen);
    unreadRecords_ = 0;  // later Saves go to the new file, which holds this very table
    markSaved();
    const std::string saved = savedMessage();
    rewriteDefinitionFile();
    setLastResult(saved);
}

std::string TForm1::savedMessage() const {
    return "Saved " + groupedNumber(session_->grid->dataRowCount()) + " records to " +
           std::filesystem::path(session_->currentFilePath).filename().string();
}

}  // namespace rokkel
