// The main window's CSV commands: export of the whole table or of its marked rows, and the import.
#include <QProgressBar>
#include <algorithm>
#include <filesystem>

#include "app/application.h"
#include "app/mainwindow.h"
#include "exchange/csvexchange.h"
#include "platform/dialogs.h"
#include "platform/qtprogress.h"
#include "table/gridundo.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"
#include "util/files.h"

namespace rokkel {

namespace {

// SaveDialogExportTxt, shared by both exports.
FileDialogSpec exportDialog() {
    return FileDialogSpec{"Export to", "*. csv|*.csv|*.txt|*.txt|All Files|*.*", "*.csv", "", true};
}

}  // namespace

void TForm1::MenuItemExporttotxtClick() {
    if (!hasTable()) return;
    ShownProgressBar shown(ProgressBar1);
    // The lines are made before the file is asked for.
    const std::string text = exportAllText(*session_->grid, *mainProgress_);
    if (auto chosen = app_.dialogs().saveFile(exportDialog())) writeFileSafely(*chosen, text);
}

void TForm1::ExportselectedlineClick() {
    if (!hasTable()) return;
    auto chosen = app_.dialogs().saveFile(exportDialog());
    if (!chosen) return;
    ShownProgressBar shown(ProgressBar1);
    TableGrid& grid = *session_->grid;
    try {
        const std::vector<std::string> lines = exportSelectedLines(grid, *mainProgress_);
        writeFileSafely(*chosen, joinLinesCrLf(lines));
        grid.clearAllMarks();
    } catch (...) {
        // The marks taken before a failed write stay taken; the view must show that too.
        model_->everythingChanged();
        throw;
    }
    model_->everythingChanged();
}

void TForm1::ImportfromCSVCommaDelimited1Click() {
    if (!hasTable()) return;
    // A missing file stops the import here, before the grid is touched.
    const std::string text = readFileBytes(std::filesystem::current_path() / kCsvImportFileName);
    ShownProgressBar shown(ProgressBar1);
    const int column = std::max(vsg_->currentGridColumn(), 0);
    const int row = vsg_->currentGridRow();
    {
        UndoStep step(*session_->grid);
        model_->resetGrid([&] { importCsvText(*session_->grid, text, *mainProgress_); });
    }
    if (row >= 1) vsg_->setCurrentCell(column, std::min(row, session_->grid->dataRowCount()));
    setLastResult("CSV imported: " + std::to_string(session_->grid->dataRowCount()) + " rows");
}

}  // namespace rokkel
