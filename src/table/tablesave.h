#pragma once

#include "table/session.h"
#include "util/progress.h"

namespace rokkel {

// Rewrites the definition file of the session's current file from entries 1..N of its field definition
// table, N being the open table's field count.
void writeSessionDefinitions(const Session& session, Progress& progress = noProgress());

// File > Save without a window: the open table to the current file path, then its definition file. The
// table file is replaced only once the whole new file is made, so a cell that does not parse leaves both
// files as they were.
void saveSessionTable(const Session& session, char decimalSeparator, Progress& progress = noProgress());

}  // namespace rokkel
