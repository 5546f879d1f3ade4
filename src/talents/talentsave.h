#pragma once

#include <string>

#include "talents/textlist.h"

namespace rokkel {

// Does everything SAVE does to the two tables except writing them: reads each file with its definition
// file, merges its list in and builds the new file. Throws the first problem, so that a SAVE that would
// fail on the second file fails before the first is written. A file that cannot be read whole is a
// problem too: writing it back would drop what was not read.
void checkTalentSave(const std::string& tabPath, const TextList& tabs, const std::string& talentPath,
                     const TextList& talents, char decimalSeparator);

}  // namespace rokkel
