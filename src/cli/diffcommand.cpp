// diff: the rows and cells two tables differ in, and a DBC Patcher file that turns one into the other.
#include <string>
#include <unordered_set>

#include "cli/commands.h"
#include "cli/json.h"
#include "cli/tablediff.h"
#include "exchange/patcherformat.h"
#include "util/error.h"
#include "util/files.h"

namespace rokkel::cli {

namespace {

// At most this many keys are listed in a message; any further keys are shown only as a trailing ",
// ...".
constexpr std::size_t kKeysShown = 10;

// Field numbers count from 0, while the definitions count from 1, so field f uses entry f + 1. A
// field past A's field count is shown by its number instead of a name.
std::string fieldName(const OpenTable& table, int field) {
    if (field + 1 > table.session->fieldCount()) return std::to_string(field);
    return table.session->definitions[static_cast<std::size_t>(field + 1)].Name;
}

// With 12 keys, this gives the first 10 separated by commas, followed by ", ...".
std::string someKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size() && i < kKeysShown; ++i) text += (i ? ", " : "") + keys[i];
    if (keys.size() > kKeysShown) text += ", ...";
    return text;
}

}  // namespace

int runDiff(const Context& context) {
    const std::string& pathA = context.options.arguments[0];
    const std::string& pathB = context.options.arguments[1];
    OpenTable a = openTable(context, pathA, context.options.ini);
    requireWhole(a, pathA);
    // B is shown with A's definitions: the patch is for A, so B's cells must read as A's fields do.
    const std::filesystem::path definitions = a.definitionFile;
    // With --dbd, B is read with the .dbd file found for A.
    OpenTable b = context.options.dbd ? openTableWithDbd(context, pathB, definitions)
                                      : openTableWith(context, pathB, definitions);
    requireWhole(b, pathB);

    context.progress.phase("comparing");
    const TableDiff diff = diffTables(a.grid(), b.grid());
    int exitCode = 0;
    // Duplicate keys are only warned about, not fatal. The pointer comparison tells which of the
    // two lists is being reported.
    for (const auto* twice : {&diff.keysHeldTwiceA, &diff.keysHeldTwiceB})
        if (!twice->empty())
            context.message(std::string(twice == &diff.keysHeldTwiceA ? "A" : "B") +
                            " has keys held by more than one row; only the last row of each is compared: " +
                            someKeys(*twice));

    if (context.options.patch) {
        // A patch needs both tables to have the same field count; otherwise the command throws
        // before anything is written.
        if (diff.fieldsA != diff.fieldsB)
            throw Error("No patch was written: A has " + std::to_string(diff.fieldsA) + " fields and B " +
                        std::to_string(diff.fieldsB) + ", and a patch cannot change the fields of a table.");
        const PatchFile patch = patchFromDiff(diff, b.grid());
        // Written before it is checked, so a patch that fails the check below stays on disk and
        // the command then exits with 1.
        writeFileSafely(*context.options.patch, patch.text);

        // Proof by use: the patch applied to a fresh copy of A must give B, less the rows it cannot remove.
        context.progress.phase("checking the patch");
        // Rereads A from disk with the same definitions and applies the patch text. Then it drops
        // the rows found only in A, which the patch can only list as comments, so the result
        // should equal B.
        OpenTable check = context.options.dbd ? openTableWithDbd(context, pathA, definitions)
                                              : openTableWith(context, pathA, definitions);
        applyPatcherText(check.grid(), patch.text);
        std::unordered_set<std::string> removed(diff.onlyInA.begin(), diff.onlyInA.end());
        // Goes from the last row to the first, so that removing a row does not shift rows still to
        // be visited. Column 1 holds the key, which is field 0.
        for (int r = check.grid().dataRowCount(); r >= 1; --r)
            if (removed.contains(check.grid().text(1, r))) check.grid().removeRow(r);
        const std::string difference = firstDifference(check.grid(), b.grid());
        if (!patch.leftOut.empty())
            context.message(std::to_string(patch.leftOut.size()) +
                            " cells could not be written to the patch; they are listed in it as comments.");
        if (!difference.empty()) {
            context.message("The patch does not turn A into B exactly; the first difference is at " +
                            difference + ".");
            exitCode = 1;
        }
        if (!diff.onlyInA.empty())
            context.message(
                std::to_string(diff.onlyInA.size()) +
                " rows of A are not in B; a patch cannot remove rows, so they are listed in it as "
                "comments.");
    }

    // The report is written whether or not a patch was made; the exit code reflects only the patch
    // check.
    if (context.options.json) {
        JsonWriter json;
        json.beginObject().key("a").value(pathA).key("b").value(pathB);
        json.key("fields")
            .beginObject()
            .key("a")
            .value(diff.fieldsA)
            .key("b")
            .value(diff.fieldsB)
            .endObject();
        json.key("onlyInA").beginArray();
        for (const std::string& key : diff.onlyInA) json.value(key);
        json.endArray().key("onlyInB").beginArray();
        for (const std::string& key : diff.onlyInB) json.value(key);
        json.endArray().key("changes").beginArray();
        for (const TableDiff::CellChange& change : diff.changes) {
            json.beginObject().key("key").value(change.key).key("field").value(change.field);
            json.key("name").value(fieldName(a, change.field));
            json.key("old").value(change.oldText).key("new").value(change.newText).endObject();
        }
        json.endArray().endObject();
        context.write(json.text());
    } else {
        std::string text;
        if (diff.fieldsA != diff.fieldsB)
            text += "fields: A has " + std::to_string(diff.fieldsA) + ", B has " +
                    std::to_string(diff.fieldsB) + "; only the fields of both are compared\n";
        for (const std::string& key : diff.onlyInA) text += "only in A: " + key + "\n";
        for (const std::string& key : diff.onlyInB) text += "only in B: " + key + "\n";
        for (const TableDiff::CellChange& change : diff.changes)
            text += change.key + ", " + fieldName(a, change.field) + ", " + change.oldText + " → " +
                    change.newText + "\n";
        context.write(text);
    }
    return exitCode;
}

}  // namespace rokkel::cli
