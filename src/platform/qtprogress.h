#pragma once

#include <chrono>

#include "util/progress.h"

class QProgressBar;
class QWidget;

namespace rokkel {

// Moves a progress bar from a long loop. The bar is repainted at once (the loop holds the event loop),
// but at most every few hundredths of a second, however long the loop is.
class ProgressBarProgress final : public Progress {
public:
    explicit ProgressBarProgress(QProgressBar* bar) : bar_(bar) {}
    void setMaximum(int maximum) override;
    void setPosition(int position) override;

private:
    QProgressBar* bar_;
    int maximum_ = 0;
    int shown_ = -1;
    std::chrono::steady_clock::time_point lastPaint_{};
};

// The main progress bar, shown for the length of a command (and painted before the command goes on) and
// hidden again however the command ends.
class ShownProgressBar {
public:
    explicit ShownProgressBar(QProgressBar* bar);
    ~ShownProgressBar();
    ShownProgressBar(const ShownProgressBar&) = delete;
    ShownProgressBar& operator=(const ShownProgressBar&) = delete;

private:
    QProgressBar* bar_;
};

// Long work holds the event loop, and a window is painted only from the event loop: these let what is
// waiting to be shown reach the screen first (a new title, a window or bar just shown, a grid taken away).
// Input stays queued for after the work, so no command starts in the middle of it.
void paintPendingWindows();
// Shows the window and waits until it is on screen and painted, but no longer than `patience` (a
// minimised program may never show it).
void showAndPaint(QWidget& window, std::chrono::milliseconds patience = std::chrono::milliseconds(250));

}  // namespace rokkel
