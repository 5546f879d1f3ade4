#pragma once

#include <chrono>

#include "util/progress.h"

class QProgressBar;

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

// The main progress bar, shown for the length of a command and hidden again however the command ends.
class ShownProgressBar {
public:
    explicit ShownProgressBar(QProgressBar* bar);
    ~ShownProgressBar();
    ShownProgressBar(const ShownProgressBar&) = delete;
    ShownProgressBar& operator=(const ShownProgressBar&) = delete;

private:
    QProgressBar* bar_;
};

}  // namespace rokkel
