/*
 * Shows progress on one line, rewritten in place after a carriage return. phase and setPosition
 * both go through draw, which stays silent when disabled or within kQuietTime of construction, and
 * limits redraws from setPosition to one per kRedrawEvery. shownWidth_ keeps the widest line
 * written so that shorter lines and clear can blank it.
 */
#include "cli/progressline.h"

#include <algorithm>

namespace rokkel::cli {

namespace {
constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
}  // namespace

ProgressLine::ProgressLine(std::FILE* stream, bool enabled, Clock clock)
    : stream_(stream), enabled_(enabled), clock_(std::move(clock)), start_(clock_()) {}

ProgressLine::~ProgressLine() {
    clear();
}

void ProgressLine::phase(std::string label) {
    label_ = std::move(label);
    maximum_ = 0;
    position_ = 0;
    draw(true);
}

void ProgressLine::setMaximum(int maximum) {
    maximum_ = maximum;
}

void ProgressLine::setPosition(int position) {
    position_ = position;
    draw(false);
}

void ProgressLine::draw(bool force) {
    if (!enabled_) return;
    const auto now = clock_();
    if (now - start_ < kQuietTime) return;
    if (!force && now - lastDrawn_ < kRedrawEvery) return;
    lastDrawn_ = now;
    std::string line = label_;
    if (maximum_ > 0) {
        // Position 45 of 200 gives 22; the 64-bit product avoids overflow, and out-of-range
        // positions are held to 0..100.
        const long long percent = std::clamp(100LL * position_ / maximum_, 0LL, 100LL);
        line += "  " + std::to_string(percent) + "%";
    }
    const std::size_t width = line.size();
    // Blanks over whatever a longer line before left.
    if (width < shownWidth_) line.append(shownWidth_ - width, ' ');
    std::fputc('\r', stream_);
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fflush(stream_);
    shownWidth_ = std::max(width, shownWidth_);
}

void ProgressLine::clear() {
    // Nothing was drawn, so nothing is written.
    if (shownWidth_ == 0) return;
    std::string blank(shownWidth_, ' ');
    std::fputc('\r', stream_);
    std::fwrite(blank.data(), 1, blank.size(), stream_);
    std::fputc('\r', stream_);
    std::fflush(stream_);
    shownWidth_ = 0;
}

}  // namespace rokkel::cli
