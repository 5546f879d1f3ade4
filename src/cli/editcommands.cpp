// export-csv, import-csv, apply-patch and apply-newpatch: the window's exchange commands on a file.
#include <string>

#include "cli/commands.h"
#include "exchange/csvexchange.h"
#include "exchange/newpatchformat.h"
#include "exchange/patcherformat.h"
#include "util/files.h"

namespace rokkel::cli {

namespace {

// The table to change, read whole or not at all.
OpenTable openForEdit(const Context& context, const std::string& path) {
    OpenTable table = openTable(context, path, context.options.ini);
    requireWhole(table, path);
    return table;
}

const std::string& target(const Context& context) {
    return context.options.output ? *context.options.output : context.options.arguments[0];
}

}  // namespace

int runExportCsv(const Context& context) {
    const std::string& path = context.options.arguments[0];
    // A part of a table would pass for the whole of it; nothing is written for a table not read whole.
    const OpenTable table = openForEdit(context, path);
    context.progress.phase("exporting " + path);
    if (context.options.output) {
        // The file takes the text as it is made, a piece at a time, instead of being handed all of it.
        SafeFile file(*context.options.output);
        exportAll(
            table.grid(), [&](std::string_view piece) { file.append(piece); }, context.progress);
        file.commit();
    } else {
        // Made whole first, so that the progress line on a terminal is gone before the text comes.
        const std::string text = exportAllText(table.grid(), context.progress);
        context.progress.clear();
        context.write(text);
    }
    return 0;
}

int runImportCsv(const Context& context) {
    const std::string& path = context.options.arguments[0];
    OpenTable table = openForEdit(context, path);
    // Read before the table is touched: a missing file changes nothing.
    const std::string text = readFileBytes(context.options.arguments[1]);
    context.progress.phase("importing " + context.options.arguments[1]);
    importCsvText(table.grid(), text, context.progress);
    saveTable(context, table, target(context));
    return 0;
}

int runApplyPatch(const Context& context) {
    const std::string& path = context.options.arguments[0];
    OpenTable table = openForEdit(context, path);
    context.progress.phase("applying " + context.options.arguments[1]);
    applyPatcherFile(table.grid(), context.options.arguments[1]);
    saveTable(context, table, target(context));
    return 0;
}

int runApplyNewPatch(const Context& context) {
    const std::string& path = context.options.arguments[0];
    OpenTable table = openForEdit(context, path);
    const std::string text = readFileBytes(context.options.arguments[1]);
    context.progress.phase("applying " + context.options.arguments[1]);
    importNewPatch(table.grid(), text, context.progress);
    saveTable(context, table, target(context));
    return 0;
}

}  // namespace rokkel::cli
