// The main window's side of the talent editor: the menu command and the host the editor works through.
#include "app/talentcommands.h"

#include "app/application.h"
#include "app/mainwindow.h"
#include "table/gridundo.h"
#include "table/tablegridmodel.h"
#include "talents/talenteditorwindow.h"

namespace rokkel {

void TForm1::alentEditor1Click() {
    app_.form17().showEditor();
}

void MainWindowTalentHost::openTable(const std::string& path) {
    form_.enableTableCommands();
    Session& session = form_.session();
    session.setCurrentFile(path);
    session.lastOpenedPath = path;
    form_.setOpenedTitle();
    form_.LoadDbc(path);
}

bool MainWindowTalentHost::tableReadWhole() const {
    return form_.lastLoadClean();
}

const TableGrid& MainWindowTalentHost::table() {
    return *form_.session().grid;
}

const FieldDefinitionTable& MainWindowTalentHost::definitions() {
    return form_.session().definitions;
}

void MainWindowTalentHost::changeTable(const std::function<void(TableGrid&)>& change) {
    TableGrid& grid = *form_.session().grid;
    TableGridModel* model = form_.tableModel();
    if (!model) return change(grid);
    model->resetGrid([&] { change(grid); });
    // Rows came and went under the history's feet.
    if (GridUndo* undo = form_.undoHistory()) undo->clear();
}

void MainWindowTalentHost::saveTable() {
    form_.MenuItemSaveClick();
}

char MainWindowTalentHost::decimalSeparator() const {
    return form_.decimalSeparator();
}

}  // namespace rokkel
