#pragma once

#include <functional>

namespace rokkel {

class Dialogs;

// The boundary of every command: an error that escapes it is shown in the stop-icon box and the program
// goes on. Returns false when the command failed.
bool runCommand(Dialogs& dialogs, const std::function<void()>& command);

}  // namespace rokkel
