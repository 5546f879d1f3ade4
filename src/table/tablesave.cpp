/*
 * Saves the session's open table to its current file, then rewrites its definition file, with both
 * writers reporting to one progress object.
 */
#include "table/tablesave.h"

#include "table/dbcwriter.h"
#include "util/error.h"

namespace rokkel {

void writeSessionDefinitions(const Session& session, Progress& progress) {
    WriteDefinitionFile(session.definitionFile(), definitionsOf(session.definitions, session.fieldCount()),
                        progress);
}

void saveSessionTable(const Session& session, char decimalSeparator, Progress& progress) {
    if (!session.grid) throw Error("There is no table to save.");
    SaveDbc(session.currentFilePath, *session.grid, session.definitions, decimalSeparator, progress);
    // Runs only after SaveDbc returns, so a throw from it leaves the definition file unwritten.
    writeSessionDefinitions(session, progress);
}

}  // namespace rokkel
