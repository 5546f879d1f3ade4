#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "util/progress.h"

namespace rokkel::cli {

// A progress line on the error output, "reading Spell.dbc  45%", redrawn in place. It appears only once
// the command has run for a second, and only on a terminal, so that scripts and logs never see it.
class ProgressLine final : public Progress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // A line that is never shown when enabled is false.
    ProgressLine(std::FILE* stream, bool enabled, Clock clock = std::chrono::steady_clock::now);
    ~ProgressLine() override;
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // What the work from here on is; the percentage starts again.
    void phase(std::string label);
    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    // Takes the line away, before a message or at the end.
    void clear();

private:
    void draw(bool force);

    std::FILE* stream_;
    bool enabled_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_{};
    std::string label_;
    int maximum_ = 0;
    int position_ = 0;
    std::size_t shownWidth_ = 0;
};

}  // namespace rokkel::cli
