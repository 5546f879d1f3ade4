#pragma once

#include <filesystem>
#include <memory>

namespace rokkel {

// Starts a program file, a batch file included, with the system's default window state and does not wait
// for it. The result is the system's: a value below 32 means the file did not start.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    virtual int startProgram(const std::filesystem::path& file) = 0;
};

inline constexpr int kStartedProgram = 33;      // any value from 32 up
inline constexpr int kProgramFileNotFound = 2;  // the system's "file not found"
inline constexpr int kProgramDidNotStart = 0;

// Windows runs a batch file itself; here it is handed to the shell.
std::unique_ptr<ProcessStarter> makeSystemProcessStarter();

}  // namespace rokkel
