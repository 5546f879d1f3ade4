// The main window's comforts around the open table: the unsaved-changes question, the status bar, Go to,
// opening a dropped file and the settings kept between runs.
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <filesystem>

#include "app/application.h"
#include "app/mainwindow.h"
#include "fields/fieldsettingswindow.h"
#include "platform/dialogs.h"
#include "platform/pause.h"
#include "platform/qtprogress.h"
#include "platform/qttext.h"
#include "table/kindguess.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"
#include "util/files.h"
#include "util/numbers.h"

namespace rokkel {

namespace {

// Returns only the last component of the path, so "data/Spell.dbc" gives "Spell.dbc". An empty
// path gives an empty name, and so does a path ending in a separator.
std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Settings keys. QSettings reads the slash as a group separator, so the size is stored under a
// "mainWindow" group and the folder under an "open" group.
const char* const kSettingsWindowSize = "mainWindow/size";
const char* const kSettingsOpenFolder = "open/folder";

}  // namespace

namespace {

// The program's own settings: the window's size and the Open dialog's folder.
QSettings editorSettings() {
    // Each call opens a new handle on the same per-user INI file. A value set through one handle
    // is written out no later than when that handle is destroyed, so callers keep the handle only
    // for the length of one read or write.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Rokkel", "Rokkel");
}

}  // namespace

// A table counts as modified in two cases: the grid object is a different one from the one
// recorded at the last save, or the same grid's revision has moved since then. With no table open
// it is never modified, so closing asks nothing.
bool TForm1::tableModified() const {
    if (!tableOpen()) return false;
    return session_->grid.get() != savedGrid_ || session_->grid->revision() != savedRevision_;
}

// Records the current grid and its revision as the saved state. With no grid the revision is
// recorded as 0. The status bar is refreshed so that "Modified" disappears at once.
void TForm1::markSaved() {
    savedGrid_ = session_->grid.get();
    savedRevision_ = session_->grid ? session_->grid->revision() : 0;
    updateStatusBar();
}

bool TForm1::confirmDiscardChanges() {
    if (!tableModified()) return true;
    const auto& args = app_.arguments();
    // The unattended job has nobody to answer the question, so its changes are given up without
    // asking.
    if (!args.empty() && args[0] == "/i") return true;
    const std::string name = fileNameOf(session_->currentFilePath);
    switch (app_.dialogs().askSaveChanges("Save changes to " + name + "?")) {
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
            return false;
        case SaveChoice::Save:
            // A failed save throws, which ends the command with the table still open; a refused one
            // leaves the table modified.
            MenuItemSaveClick();
            return !tableModified();
    }
    // Any answer outside the three choices is treated like Cancel.
    return false;
}

// Reads the current file again and drops every edit, so callers ask confirmDiscardChanges first.
void TForm1::reloadTable() {
    LoadDbc(session_->currentFilePath);
}

// The result label takes the stretch on the left. The cell, table and modified labels are
// permanent widgets at the right, which temporary status messages do not cover. All four labels
// are children of the bar, so Qt deletes them.
void TForm1::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    statusResult_ = new QLabel(bar);
    statusCell_ = new QLabel(bar);
    statusTable_ = new QLabel(bar);
    statusModified_ = new QLabel(bar);
    for (QLabel* label : {statusResult_, statusCell_, statusTable_, statusModified_})
        label->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(statusResult_, 1);
    bar->addPermanentWidget(statusCell_);
    bar->addPermanentWidget(statusTable_);
    bar->addPermanentWidget(statusModified_);
    updateStatusBar();
}

// statusResult_ is null until createStatusBar has run, so results set before then are dropped.
void TForm1::setLastResult(const std::string& text) {
    if (statusResult_) statusResult_->setText(toQt(text));
}

QString TForm1::lastResult() const {
    return statusResult_ ? statusResult_->text() : QString();
}

// Column 0 of the grid holds row numbers, so it is not counted as a field. Without loaded records
// the size is taken as four bytes per field: 11 grid columns give 10 fields and "40 bytes a
// record". "byte fields" is added when fewer fields are four bytes wide than there are fields.
QString TForm1::statusTableText() const {
    if (!hasTable() || !tableRecognised_) return {};
    const TableGrid& grid = *session_->grid;
    const int fields = grid.columnCount() - 1;
    std::string text =
        groupedNumber(grid.dataRowCount()) + " records \u00d7 " + groupedNumber(fields) + " fields";
    if (const LoadedRecords* records = grid.loadedRecords()) {
        text += ", " + groupedNumber(static_cast<long long>(records->recordSize)) + " bytes a record";
        if (records->fourByteFields < fields) text += ", byte fields";
        if (!records->places.empty()) text += ", fields sized by the definitions";
    } else {
        text += ", " + groupedNumber(4LL * fields) + " bytes a record";
    }
    return QString::fromUtf8(text.c_str());
}

// Returns empty when there is no current row, and for the row-number column it names only the row.
// For other columns, definitions are indexed by grid column while field numbers start at 0. So
// grid column 3 shows as "field 2" with the name and kind of definitions[3].
QString TForm1::statusCellText() const {
    if (!hasTable() || !vsg_) return {};
    const int row = vsg_->currentGridRow();
    if (row < 1) return {};
    const int column = vsg_->currentGridColumn();
    QString text = QString("Row %1").arg(toQt(groupedNumber(row)));
    if (column == 0) return text + ", row number";
    const TFieldTypesRecord& field = session_->definitions[static_cast<std::size_t>(column)];
    return text + QString(", field %1 ").arg(column - 1) + toQt(field.Name) + " (" + toQt(field.Kind) + ")";
}

QString TForm1::statusModifiedText() const {
    return tableModified() ? QString("Modified") : QString();
}

// The four labels are created together, so one null check tells whether the status bar exists yet.
void TForm1::updateStatusBar() {
    if (!statusTable_) return;
    statusTable_->setText(statusTableText());
    statusCell_->setText(statusCellText());
    statusModified_->setText(statusModifiedText());
}

void TForm1::alignColumns() {
    // Numbers at the right, texts at the left; the row numbers are numbers.
    std::vector<bool> right(static_cast<std::size_t>(session_->grid->columnCount()), true);
    // The loop starts at 1, so the row-number column keeps its right alignment. Every kind other
    // than string counts as a number.
    for (std::size_t c = 1; c < right.size(); ++c) right[c] = session_->definitions[c].Kind != kKindString;
    model_->setRightAligned(std::move(right));
}

// The old view and grid go before the load, so a load that throws leaves no stale table behind.
// Reload-on-apply is cleared so that rewriteDefinitionFile does not load the file a second time.
// If LoadDbc throws, the definition rewrite and the remembered folder are skipped.
void TForm1::openChosenFile(const std::string& path) {
    AdvColumnGrid1->hide();
    discardTableView();
    session_->grid.reset();
    enableTableCommands();
    session_->setCurrentFile(path);
    session_->lastOpenedPath = path;
    setOpenedTitle();
    app_.formFieldSettings().setReloadOnApply(false);
    LoadDbc(path);
    paintPendingWindows();  // the table shows during the pause
    pause(1000);
    // A file that was not read as a table has no definitions of its own to write.
    if (tableRecognised_) rewriteDefinitionFile();
    QSettings settings = editorSettings();
    // Remembers the file's folder so the next Open dialog starts there.
    settings.setValue(kSettingsOpenFolder, pathToQt(displayPath(std::filesystem::path(path).parent_path())));
}

// Returns the data row to go to, or 0 for none. Without a leading '#', the text is first compared
// with field 0 (grid column 1) of every row, and the first match wins. Only then is it read as a
// row number. "12" finds a row whose key is 12 before it tries row 12. "#12" goes straight to row
// 12 if that many rows exist. "12a", "#" and "-3" all give 0.
int TForm1::findGoToRow(const std::string& text) const {
    if (!hasTable() || text.empty()) return 0;
    const TableGrid& grid = *session_->grid;
    const bool rowOnly = text[0] == '#';
    if (!rowOnly && grid.columnCount() > 1) {
        std::string cell;
        for (int r = 1; r <= grid.dataRowCount(); ++r) {
            cell.clear();
            grid.appendText(cell, 1, r);
            if (cell == text) return r;
        }
    }
    const std::string number = rowOnly ? text.substr(1) : text;
    int row = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), row);
    // from_chars must use up the whole text; otherwise a trailing letter, as in "12a", would still
    // give 12.
    if (error != std::errc() || end != number.data() + number.size()) return 0;
    return row >= 1 && row <= grid.dataRowCount() ? row : 0;
}

void TForm1::GoTo1Click() {
    if (!hasTable()) return;
    const auto text = app_.dialogs().askText("Go to", "Key (field 0) or row number (#12 for the 12th row):");
    if (!text) return;
    const int row = findGoToRow(*text);
    if (row == 0) {
        app_.dialogs().showMessage("No row has the key or the row number \"" + *text + "\".");
        return;
    }
    // Keeps the current column, but at least column 1, so the cursor lands on a field rather than
    // on the row numbers.
    vsg_->setCurrentCell(std::max(vsg_->currentGridColumn(), 1), row);
    vsg_->setFocus();
}

// Only a single local file whose name ends in ".dbc", in any letter case, is offered for dropping.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls[0].isLocalFile() &&
        urls[0].toLocalFile().endsWith(".dbc", Qt::CaseInsensitive))
        event->acceptProposedAction();
}

// Qt delivers a drop only after dragEnterEvent accepted it, so the extension check made there
// still holds here.
void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile()) return;
    event->acceptProposedAction();
    const std::string path = pathFromQt(urls[0].toLocalFile());
    // Runs like a menu command, so unsaved changes are asked about and the status bar is refreshed
    // afterwards.
    command([&] { openDroppedFile(path); });
}

void TForm1::openDroppedFile(const std::string& path) {
    if (confirmDiscardChanges()) openChosenFile(path);
}

void TForm1::restoreSettings() {
    QSettings settings = editorSettings();
    const QSize size = settings.value(kSettingsWindowSize).toSize();
    // A missing key yields an invalid size. A stored size below 200×150 is also ignored, so the
    // window keeps the size set by the constructor.
    if (size.isValid() && size.width() >= 200 && size.height() >= 150) resize(size);
}

void TForm1::saveSettings() const {
    QSettings settings = editorSettings();
    settings.setValue(kSettingsWindowSize, size());
}

std::string TForm1::openDialogFolder() {
    const QString folder = editorSettings().value(kSettingsOpenFolder).toString();
    // Returns an empty string when no folder has been stored yet.
    return folder.isEmpty() ? std::string() : pathFromQt(folder);
}

std::vector<int> TForm1::integerColumnsHoldingTexts() const {
    std::vector<int> columns;
    if (!tableOpen()) return columns;
    const TableGrid& grid = *session_->grid;
    const LoadedRecords* records = grid.loadedRecords();
    // No column is checked when no records were loaded, or when the string block size is 1 or
    // less.
    if (!records || records->stringsSize <= 1) return columns;
    // A guess over the values the file holds, whatever was edited since.
    const std::vector<GuessedKind> kinds = guessLoadedKinds(*records);
    // Only columns present both in the grid and in the guess are checked. A column is reported
    // when it is defined as an integer but its loaded values were guessed to be strings.
    for (int c = 1; c < grid.columnCount() && static_cast<std::size_t>(c) < kinds.size(); ++c)
        if (kinds[static_cast<std::size_t>(c)] == GuessedKind::String &&
            session_->definitions[static_cast<std::size_t>(c)].Kind == kKindInteger)
            columns.push_back(c);
    return columns;
}

// Returns true when no column is affected; otherwise it returns the user's answer. Each column is
// listed by field number and name, so grid column 4 named "Name" appears as "3 (Name)".
bool TForm1::confirmSaveWithTextOffsets() {
    const std::vector<int> columns = integerColumnsHoldingTexts();
    if (columns.empty()) return true;
    std::string names;
    for (int c : columns) {
        if (!names.empty()) names += ", ";
        names += std::to_string(c - 1) + " (" + session_->definitions[static_cast<std::size_t>(c)].Name + ")";
    }
    return app_.dialogs().askSaveAnyway(
        "These integer fields hold what look like texts of the string block: " + names +
        ". The string block is written again from the text fields only, so saving cuts these texts loose "
        "and their numbers will point at other texts or at none. Set their kind to ftString in "
        "Edit > Fields... to keep them.");
}

}  // namespace rokkel
