// The main window's patch commands: DBC Patcher lines and the new patch format, and the unattended job.
#include <QProgressBar>
#include <algorithm>
#include <filesystem>

#include "app/application.h"
#include "app/mainwindow.h"
#include "exchange/newpatchformat.h"
#include "exchange/patcherformat.h"
#include "fields/presets.h"
#include "platform/dialogs.h"
#include "platform/pause.h"
#include "platform/qtprogress.h"
#include "table/tablegridmodel.h"
#include "table/tablepaths.h"
#include "util/error.h"
#include "util/files.h"
#include "util/numbers.h"

namespace rokkel {

namespace {

// Tells the view that cell texts and marks changed once the command is done with them, also when it stops
// half-way: what it changed before the failure stays changed and must show.
class ViewRefresh {
public:
    explicit ViewRefresh(TableGridModel& model) : model_(model) {}
    ~ViewRefresh() { model_.everythingChanged(); }
    ViewRefresh(const ViewRefresh&) = delete;
    ViewRefresh& operator=(const ViewRefresh&) = delete;

private:
    TableGridModel& model_;
};

// The reader on the open table; every row it appends is announced to the view as it comes.
void applyPatchFileToView(TableGrid& grid, TableGridModel& model, const std::string& path) {
    ViewRefresh refresh(model);
    UndoStep step(grid);
    applyPatcherFile(grid, path, [&] { model.appendRows(1, [&] { grid.appendRow(); }); });
}

const char* const kPresetForUnattendedJob = "Spell.ini";
const char* const kNoTableForUnattendedJob =
    "No table file was given: /i must be followed by the table file and the patch file.";
constexpr int kSpellPreset = 0;  // "Spell.dbc (1.8.x)"

// The full path of a file, for messages that say which file was written and which was not.
std::string fullPath(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return displayPath(ec ? path : full);
}

// The unattended job saved the table, then could not rewrite its definition file.
std::string definitionsNotRewrittenMessage(const std::filesystem::path& table,
                                           const std::filesystem::path& definitions,
                                           const std::string& reason) {
    return "The patch was applied and the table \"" + fullPath(table) +
           "\" was saved, but its definition file \"" + fullPath(definitions) +
           "\" was not rewritten and is as it was before the save. " + reason;
}

}  // namespace

// Without an open table the four commands do nothing, as Undo, Find and Empty table do.

void TForm1::ExportCell1Click() {
    if (!hasTable()) return;
    auto chosen = app_.dialogs().saveFile(
        {"Export to DBC Patcher's format", "*.txt|*.txt|All Files|*.*", "txt", "", /*overwritePrompt=*/true});
    if (!chosen) return;
    TableGrid& grid = *session_->grid;
    ViewRefresh refresh(*model_);
    ShownProgressBar shown(ProgressBar1);
    const std::string lines = exportPatcherLines(grid, *mainProgress_);
    writeFileSafely(*chosen, lines);
    grid.clearAllMarks();
}

void TForm1::ImportfromDBCPatchersformat1Click() {
    if (!hasTable()) return;
    auto chosen = app_.dialogs().openFile(
        {"Import from DBC Patcher's format", "DBCPatcher's Import File(*.txt)|*.txt", "", "", false});
    if (!chosen) return;
    const std::uint64_t revision = session_->grid->revision();
    const int rowsBefore = session_->grid->dataRowCount();
    applyPatchFileToView(*session_->grid, *model_, *chosen);
    setLastResult(patchAppliedMessage(revision, rowsBefore));
}

std::string TForm1::patchAppliedMessage(std::uint64_t revision, int rowsBefore) const {
    const TableGrid& grid = *session_->grid;
    return "Patch applied: " + groupedNumber(grid.rowsChangedSince(revision, rowsBefore)) + " rows changed, " +
           groupedNumber(std::max(grid.dataRowCount() - rowsBefore, 0)) + " added";
}

void TForm1::All1Click() {
    if (!hasTable()) return;
    auto chosen = app_.dialogs().saveFile(
        {"Export to New Patch Format File", "Txt Files|*.txt", "*.txt", "", /*overwritePrompt=*/false});
    if (!chosen) return;
    TableGrid& grid = *session_->grid;
    ViewRefresh refresh(*model_);
    ShownProgressBar shown(ProgressBar1);
    const std::string ini = exportNewPatch(grid, *mainProgress_);
    writeFileSafely(*chosen, ini);
    grid.clearAllMarks();
}

void TForm1::ImportfromnewPatchformat1Click() {
    if (!hasTable()) return;
    auto chosen =
        app_.dialogs().openFile({"Import from New Patch Format", "*.txt|*.txt", "*.txt", "", false});
    if (!chosen) return;
    const std::string text = readFileBytes(*chosen);
    const std::uint64_t revision = session_->grid->revision();
    const int rowsBefore = session_->grid->dataRowCount();
    {
        ViewRefresh refresh(*model_);
        ShownProgressBar shown(ProgressBar1);
        UndoStep step(*session_->grid);
        importNewPatch(*session_->grid, text, *mainProgress_);
    }
    setLastResult(patchAppliedMessage(revision, rowsBefore));
}

void TForm1::runUnattendedPatchJob(const std::string& tablePath, const std::string& patchPath) {
    // Without a table there is no folder for the preset: the job would only replace a "Spell.ini" in
    // whatever folder the program was started from before failing to open "".
    if (tablePath.empty()) throw Error(kNoTableForUnattendedJob);
    enableTableCommands();
    session_->setCurrentFile(tablePath);
    setOpenedTitle();
    // Whatever the table is called; it is the table's own definition file only for Spell.dbc.
    writeFileSafely(folderOf(tablePath) / kPresetForUnattendedJob, presetText(kSpellPreset));
    pause(1000);
    LoadDbc(tablePath);
    // A file that was not read whole must not be written back from what little of it was read.
    if (!lastLoadClean())
        throw Error("The patch was not applied and \"" + tablePath +
                    "\" was left as it was, because it could not be read whole as a DBC table.");
    pause(1000);
    applyPatchFileToView(*session_->grid, *model_, patchPath);
    pause(500);
    // Save, in its two steps: once the table is written, a failure of the definition file rewrite must
    // not read as if nothing had been saved.
    SaveDbc(session_->currentFilePath);
    try {
        rewriteDefinitionFile();
    } catch (const Error& error) {
        throw Error(definitionsNotRewrittenMessage(session_->currentFilePath, session_->definitionFile(),
                                                   error.what()));
    }
    pause(500);
    // Closing the main window ends the program.
    close();
}

}  // namespace rokkel
