#include "app/loadingwindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/qtprogress.h"

namespace rokkel {

TLoadDbcShow::TLoadDbcShow(QWidget* parent)
    : QWidget(parent, Qt::Tool),
      ProgressBar1(new QProgressBar(this)),
      progress_(std::make_unique<ProgressBarProgress>(ProgressBar1)) {
    setWindowTitle("Loading dbc...");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Wait untill file is loaded...", this));
    layout->addWidget(ProgressBar1);
    resize(260, 80);
}

TLoadDbcShow::~TLoadDbcShow() = default;

void TLoadDbcShow::showLoading() {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // The load holds the event loop. Paint now, without running the event loop: a queued command must not
    // start in the middle of this load.
    repaint();
}

}  // namespace rokkel
