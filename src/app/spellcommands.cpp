// The Spell.dbc menu: the copy and compare windows, and their way to the open table.
#include "app/application.h"
#include "app/mainwindow.h"
#include "app/mainwindowtablehost.h"
#include "spells/comparewindow.h"
#include "spells/copyspellwindow.h"
#include "table/tablegridmodel.h"

namespace rokkel {

namespace {

void bringUp(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

TableGrid* MainWindowTableHost::table() {
    return form_.session().grid.get();
}

void MainWindowTableHost::appendRows(int count, const std::function<void()>& change) {
    TableGridModel* model = form_.tableModel();
    // The copies are one undo step.
    if (form_.session().grid) form_.session().grid->endChange();
    if (model && &model->grid() == form_.session().grid.get())
        model->appendRows(count, change);
    else
        change();
    if (form_.session().grid) form_.session().grid->endChange();
}

void TForm1::CopySpell1Click() {
    bringUp(app_.copySpell());
}

void TForm1::Compare1Click() {
    bringUp(app_.compareForm());
}

}  // namespace rokkel
