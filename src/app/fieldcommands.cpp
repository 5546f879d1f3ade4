// The main window's field definition commands: the field settings window and the new table dialog.
#include "app/application.h"
#include "app/mainwindow.h"
#include "fields/fieldsettingswindow.h"
#include "fields/newtabledialog.h"
#include "platform/dialogs.h"

namespace rokkel {

void TForm1::MenuItemFieldsClick() {
    // The window lists the fields of the open table; without one it would describe nothing real.
    if (!tableOpen()) {
        app_.dialogs().showMessage(kNoTableOpenMessage);
        return;
    }
    TFormFieldSettings& fields = app_.formFieldSettings();
    fields.show();
    fields.raise();
    fields.activateWindow();
    fields.setReloadOnApply(true);
}

void TForm1::MenuItemNewTableClick() {
    if (!confirmDiscardChanges()) return;
    TFormCreateNewDialog& dialog = app_.formCreateNewDialog();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

}  // namespace rokkel
