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
    // The load holds the event loop: the window must be on screen, painted, before it starts.
    showAndPaint(*this);
}

}  // namespace rokkel
