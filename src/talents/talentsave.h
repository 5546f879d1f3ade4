#pragma once

#include <functional>
#include <string>

#include "talents/textlist.h"

namespace rokkel {

// Does everything SAVE does to the two tables except writing them: reads each file with its definition
// file, merges its list in and builds the new file. Throws the first problem, so that a SAVE that would
// fail on the second file fails before the first is written. A file that cannot be read whole is a
// problem too: writing it back would drop what was not read.
void checkTalentSave(const std::string& tabPath, const TextList& tabs, const std::string& talentPath,
                     const TextList& talents, char decimalSeparator);

// Runs writeFirst, which rewrites the file at firstPath, then writeSecond. When writeSecond fails, the file
// at firstPath gets back the bytes it had before, so the two files are never left half changed; the
// failure goes on to the caller.
void writeInTurn(const std::string& firstPath, const std::function<void()>& writeFirst,
                 const std::function<void()>& writeSecond);

}  // namespace rokkel
