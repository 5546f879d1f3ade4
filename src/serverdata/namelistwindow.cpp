/*
 * Hosts one name list generator per window. The base class holds the dialogs, the record set, the
 * kind and a target folder that defaults to the program's directory. It builds a red status label,
 * a progress bar sized to kNameListProgressMaximum and a Generate button. A click calls
 * generateNameList, with steps that update the label and pause, then shows a completion message
 * and closes. The three subclasses only pick the kind and adjust window flags and size before
 * centring.
 */
#include "serverdata/namelistwindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/pause.h"
#include "platform/qtprogress.h"
#include "platform/qttext.h"
#include "serverdata/namelist.h"

namespace rokkel {

NameListWindow::NameListWindow(Dialogs& dialogs, RecordDataset& dataset, const NameListKind& kind)
    : QWidget(nullptr),
      dialogs_(dialogs),
      dataset_(dataset),
      kind_(kind),
      programFolder_(pathFromQt(QCoreApplication::applicationDirPath())) {
    setWindowTitle(toQt(kind.caption));
    setFont(QFont("MS Sans Serif", 8));
    resize(350, 120);

    auto* layout = new QVBoxLayout(this);
    Label6 = new QLabel("Press Generate", this);
    Label6->setStyleSheet("color: red; font-weight: bold;");
    layout->addWidget(Label6);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, kNameListProgressMaximum);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    Button1 = new QPushButton("Generate", this);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    // Progress goes straight to the bar, whose 0 to 8500 range matches the cap gatherNameList
    // applies.
    progress_ = std::make_unique<ProgressBarProgress>(ProgressBar1);

    connect(Button1, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { Button1Click(); }); });
}

NameListWindow::~NameListWindow() = default;

void NameListWindow::Button1Click() {
    NameListSteps steps;
    steps.setStatus = [this](std::string_view status) {
        Label6->setText(toQt(status));
        if (Label6->isVisible()) Label6->repaint();  // the generation holds the event loop
    };
    // Runs between the "saving" status and the file write.
    steps.pauseBeforeSave = [] { pause(500); };
    generateNameList(dataset_, kind_, programFolder_, *progress_, steps);
    // Reached only when generation returns. If it throws, the message and close are skipped and
    // the window stays open.
    dialogs_.showMessage("GENARATION COMPLETE!!!");
    close();
}

namespace {

void centre(QWidget* window) {
    // Places the window's centre at the centre of the primary screen's available area. Nothing
    // moves if there is no primary screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

}  // namespace

TItemDat::TItemDat(Dialogs& dialogs, RecordDataset& dataset)
    : NameListWindow(dialogs, dataset, itemNameList()) {
    // The size is set before centring, so centring uses the final 345 by 87 size.
    setWindowFlag(Qt::Tool);
    resize(345, 87);
    centre(this);
}

TCreaturesDat::TCreaturesDat(Dialogs& dialogs, RecordDataset& dataset)
    : NameListWindow(dialogs, dataset, creatureNameList()) {
    centre(this);
}

TGODat::TGODat(Dialogs& dialogs, RecordDataset& dataset)
    : NameListWindow(dialogs, dataset, gameObjectNameList()) {
    centre(this);
}

}  // namespace rokkel
