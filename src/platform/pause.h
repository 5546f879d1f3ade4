#pragma once

namespace rokkel {

// The fixed waits of some commands; they block the calling thread. Tests switch them off.
void pause(int milliseconds);
void setPausesEnabled(bool enabled);

}  // namespace rokkel
