#pragma once

#include <memory>
#include <string>

#include "platform/processstart.h"
#include "platform/registry.h"

namespace rokkel {

// What the program asks of the operating system beyond files and windows, in one place so that tests can
// put recording stand-ins in.
struct ShellServices {
    std::unique_ptr<Registry> registry;
    std::unique_ptr<ProcessStarter> processes;
    std::string programPath;  // the program's own file, full path
};

}  // namespace rokkel
