// The main window's utility commands: the notes window, the hex converter, the ".dbc" file association and
// the converter launcher.
#include "app/application.h"
#include "app/mainwindow.h"
#include "platform/dialogs.h"
#include "platform/pause.h"
#include "platform/shellservices.h"
#include "utilities/blpconverterwindow.h"
#include "utilities/fileassociation.h"
#include "utilities/hexconverterwindow.h"
#include "utilities/noteswindow.h"

namespace rokkel {

void TForm1::NotesForm1Click() {
    app_.notesForm().showWindow();
}

void TForm1::HexConverter1Click() {
    app_.hexForm().showWindow();
}

void TForm1::MakethisadefaultprogramtoopenDBCFiles1Click() {
    ShellServices& shell = app_.shell();
    registerDbcFileType(*shell.registry, shell.programPath, [] { pause(1000); });
    app_.dialogs().showMessage(std::string(kAssociationDoneMessage));
}

void TForm1::BLPConverter1Click() {
    app_.form20().showWindow();
}

}  // namespace rokkel
