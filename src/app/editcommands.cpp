// The main window's editing of the open table: marks and pick mode, rows, undo, emptying and saving.
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <filesystem>

#include "app/application.h"
#include "app/mainwindow.h"
#include "platform/dialogs.h"
#include "platform/qtprogress.h"
#include "table/dbcwriter.h"
#include "table/finddialog.h"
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
        [this](int column, int row, const std::optional<std::string>& text) {
            if (row < 1 || row > session_->grid->dataRowCount()) return;
            if (text)
                session_->grid->setText(column, row, *text);
            else
                session_->grid->clearText(column, row);
            model_->cellsChanged(row);
            vsg_->setCurrentCell(column, row);
        },
        this);
    connect(model_.get(), &TableGridModel::cellEdited, AdvGridUndoRedo1, &GridUndo::recordEdit);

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
            model_->appendRows(1, [&] { row = appendNumberedRow(*session_->grid); });
            vsg_->setCurrentCell(vsg_->currentGridColumn(), row);
            return true;
        }
        case Qt::Key_Delete: {
            const int row = vsg_->currentGridRow();
            if (row < 1 || session_->grid->dataRowCount() < 1) return true;
            model_->removeGridRow(row);
            AdvGridUndoRedo1->rowRemoved(row);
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
        model_->resetGrid([&] { emptyTable(*session_->grid, *mainProgress_); });
    }
    AdvGridUndoRedo1->clear();
    vsg_->setCurrentCell(0, 1);
    setLastResult("Table emptied");
}

void TForm1::SaveDbc(const std::string& path) {
    rokkel::SaveDbc(path, *session_->grid, session_->definitions, decimalSeparator_);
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
    if (!confirmSaveWithTextOffsets()) return;
    SaveDbc(session_->currentFilePath);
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
