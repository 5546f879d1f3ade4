/*
 * Keeps progress bars and windows painted while long work holds the event loop.
 * ProgressBarProgress thins out updates by position step and by time and repaints the bar
 * directly; ShownProgressBar keeps a bar visible for its own lifetime. paintPendingWindows and
 * showAndPaint let queued layout and paint events run while user input and socket notifications
 * stay queued for later.
 */
#include "platform/qtprogress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressBar>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace rokkel {

void ProgressBarProgress::setMaximum(int maximum) {
    maximum_ = std::max(maximum, 0);
    shown_ = -1;
    bar_->setRange(0, maximum_);
}

void ProgressBarProgress::setPosition(int position) {
    // An update is skipped while it moves less than a two-hundredth of the maximum, except the
    // first one after setMaximum and the final position; for a maximum of 1000 the step is 5.
    const int step = std::max(maximum_ / 200, 1);
    if (shown_ >= 0 && position != maximum_ && std::abs(position - shown_) < step) return;
    shown_ = position;
    bar_->setValue(std::clamp(position, 0, maximum_));
    const auto now = std::chrono::steady_clock::now();
    // The value is set on every accepted update, but a direct repaint happens at most once every
    // 40 ms.
    if (bar_->isVisible() && now - lastPaint_ > std::chrono::milliseconds(40)) {
        lastPaint_ = now;
        bar_->repaint();
    }
}

ShownProgressBar::ShownProgressBar(QProgressBar* bar) : bar_(bar) {
    bar_->show();
    // On screen before the work holds the event loop: laid out by the waiting events, then painted.
    paintPendingWindows();
    if (bar_->isVisible()) bar_->repaint();
}
ShownProgressBar::~ShownProgressBar() { bar_->hide(); }

namespace {

constexpr QEventLoop::ProcessEventsFlags kPaintOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;

bool onScreen(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle && handle->isExposed();
}

}  // namespace

void paintPendingWindows() {
    QCoreApplication::processEvents(kPaintOnly);
}

void showAndPaint(QWidget& window, std::chrono::milliseconds patience) {
    window.show();
    QElapsedTimer waited;
    waited.start();
    // The window system tells when the window is mapped; its first paint follows that news.
    paintPendingWindows();
    // Polls every 2 ms, letting paint events through each time, until the window is exposed or the
    // patience runs out.
    while (!onScreen(window) && waited.elapsed() < patience.count()) {
        QThread::msleep(2);
        paintPendingWindows();
    }
    if (onScreen(window)) window.repaint();
}

}  // namespace rokkel

