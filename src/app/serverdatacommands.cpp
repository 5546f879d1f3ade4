// The main window's commands on the record set: the export queue and the server data editors. Their menus
// are part of the menu structure but not shown.
#include "app/application.h"
#include "app/mainwindow.h"
#include "exchange/queuelines.h"
#include "exchange/queuewindow.h"
#include "platform/dialogs.h"
#include "platform/recorddataset.h"
#include "platform/recordgridview.h"
#include "serverdata/creatureeditorwindow.h"
#include "serverdata/questeditorwindow.h"

namespace rokkel {

namespace {

const char* const kCreaturesBaseName = "Creatures";
const char* const kOpenCreaturesFirst = "You must open Creatures.dbc to use Creature Editor!!!";

}  // namespace

// With no current record to read, the Add commands add nothing.

void TForm1::Row2Click() {
    if (auto line = queueRowLine(*ClientDataSet1)) app_.queueForm().addLine(*line);
}

void TForm1::Cell2Click() {
    if (auto line = queueCellLine(*ClientDataSet1, DBGrid1->pressedColumn())) app_.queueForm().addLine(*line);
}

void TForm1::ShowQueue1Click() {
    app_.queueForm().show();
}

void TForm1::ClearQueue2Click() {
    app_.queueForm().SpeedButton2Click();
}

void TForm1::ExporttoFile1Click() {
    app_.queueForm().SpeedButton1Click();
}

void TForm1::Items1Click() {}

void TForm1::Creatures1Click() {
    if (session_->currentBaseName != kCreaturesBaseName) {
        app_.dialogs().showMessage(kOpenCreaturesFirst);
        return;
    }
    app_.form5().show();
}

void TForm1::LootTemplates1Click() {
    app_.form8().show();
}

void TForm1::Generateupdatedmodeldatfile1Click() {}
void TForm1::Generateupdatedcreaturedatfile1Click() {}
void TForm1::GenerateupdatedGOdatfile1Click() {}
void TForm1::PopCreatureClick() {}
void TForm1::PopQuestClick() {}

}  // namespace rokkel
