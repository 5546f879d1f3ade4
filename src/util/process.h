#pragma once

#include <cstdint>

namespace rokkel {

// A file-size limit (ulimit -f) must end a save with "Cannot create file ... File too large", not kill the
// program halfway through the write: programs call this once at start. Nothing to do where there is no
// such signal (Windows).
void ignoreFileSizeSignal();

// This process's id, as other processes see it.
std::uint64_t currentProcessId();

// Whether a process with this id runs now. When that cannot be told, the answer is yes, so that nothing
// another process may still use is taken from it.
bool processIsRunning(std::uint64_t id);

}  // namespace rokkel
