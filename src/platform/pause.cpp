/*
 * Sleeps the calling thread for the given milliseconds unless waits are switched off; zero or
 * negative waits return at once.
 */
#include "platform/pause.h"

#include <chrono>
#include <thread>

namespace rokkel {

namespace {
bool pausesEnabled = true;
}

void pause(int milliseconds) {
    if (pausesEnabled && milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void setPausesEnabled(bool enabled) {
    pausesEnabled = enabled;
}

}  // namespace rokkel
