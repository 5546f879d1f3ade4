/*
 * Checks and writes the talent editor's two-table SAVE. checkTalentSave reads each table with its
 * definition file, merges the list in and builds the file bytes, but writes nothing. writeInTurn
 * then writes the two files one after the other and gives the first file back its old bytes when
 * the second write throws.
 */
#include "talents/talentsave.h"

#include <memory>

#include "table/dbcreader.h"
#include "table/dbcwriter.h"
#include "table/tablepaths.h"
#include "talents/talenttree.h"
#include "util/error.h"
#include "util/files.h"

namespace rokkel {

namespace {

// Each file gets its own fresh definition table. The merged grid and built bytes are discarded;
// only a thrown Error matters here.
void checkOne(const std::string& path, const TextList& list, int keyCell, char decimalSeparator) {
    auto definitions = std::make_unique<FieldDefinitionTable>();
    DbcLoadResult loaded =
        readDbcFile(path, *definitions, definitionFilePath(path, ExtractBaseName(path)), decimalSeparator);
    if (!loaded.recognised) throw Error("\"" + path + "\" is not a DBC table; nothing was saved.");
    if (!loaded.problem.empty()) throw Error(loaded.problem);
    mergeIntoTable(list, keyCell, *loaded.grid, *definitions);
    buildDbcBytes(*loaded.grid, *definitions, decimalSeparator);
}

}  // namespace

void checkTalentSave(const std::string& tabPath, const TextList& tabs, const std::string& talentPath,
                     const TextList& talents, char decimalSeparator) {
    checkOne(tabPath, tabs, kTabNameCell, decimalSeparator);
    checkOne(talentPath, talents, kTalentIdCell, decimalSeparator);
}

void writeInTurn(const std::string& firstPath, const std::function<void()>& writeFirst,
                 const std::function<void()>& writeSecond) {
    const auto before = tryReadFileBytes(firstPath);
    writeFirst();
    try {
        writeSecond();
    } catch (...) {
        // Restores only when the file could be read before and now differs. A file that was
        // unreadable or absent beforehand keeps whatever writeFirst left.
        if (before && tryReadFileBytes(firstPath) != before) {
            try {
                writeFileSafely(firstPath, *before);
            } catch (...) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
}

}  // namespace rokkel
