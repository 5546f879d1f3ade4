#include "util/process.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/types.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#endif

namespace rokkel {

#ifdef _WIN32

void ignoreFileSizeSignal() {}

std::uint64_t currentProcessId() {
    return GetCurrentProcessId();
}

bool processIsRunning(std::uint64_t id) {
    if (id == 0 || id > 0xFFFFFFFFull) return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process, or not ours to see
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

#else

void ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    // The write that passes the limit then fails with EFBIG, which the writer reports.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

std::uint64_t currentProcessId() {
    return static_cast<std::uint64_t>(getpid());
}

bool processIsRunning(std::uint64_t id) {
    const auto pid = static_cast<pid_t>(id);
    if (id == 0 || static_cast<std::uint64_t>(pid) != id || pid < 0) return false;
    // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
    return kill(pid, 0) == 0 || errno != ESRCH;
}

#endif

}  // namespace rokkel
