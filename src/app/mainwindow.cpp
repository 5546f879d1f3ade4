#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>
#include <filesystem>

#include "app/aboutbox.h"
#include "app/appinfo.h"
#include "app/application.h"
#include "app/loadingwindow.h"
#include "fields/fieldsettingswindow.h"
#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/pause.h"
#include "platform/qtdialogs.h"
#include "platform/qtprogress.h"
#include "platform/qttext.h"
#include "platform/recorddataset.h"
#include "platform/recordgridview.h"
#include "table/dbcreader.h"
#include "table/finddialog.h"
#include "table/gridundo.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"
#include "table/unreadrecords.h"
#include "util/files.h"
#include "util/numbers.h"

namespace rokkel {

namespace {

// The user's decimal separator, as one 8-bit character.
char localeDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
}

}  // namespace

TForm1::TForm1(Application& app)
    : app_(app), session_(std::make_unique<Session>()), decimalSeparator_(localeDecimalSeparator()) {
    setWindowTitle(kInitialMainTitle);
    setFont(QFont("MS Sans Serif", 8));
    resize(763, 553);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* client = new QWidget(this);
    clientLayout_ = new QVBoxLayout(client);
    clientLayout_->setContentsMargins(0, 0, 0, 0);
    clientLayout_->setSpacing(0);

    Panel1 = new QWidget(client);
    Panel1->setFixedHeight(25);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(4, 2, 4, 2);
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->hide();
    panelLayout->addWidget(ProgressBar1);
    clientLayout_->addWidget(Panel1);
    mainProgress_ = std::make_unique<ProgressBarProgress>(ProgressBar1);

    AdvColumnGrid1 = new QTableWidget(1, 2, client);
    AdvColumnGrid1->setHorizontalHeaderLabels({QString(), QString()});
    AdvColumnGrid1->verticalHeader()->hide();
    clientLayout_->addWidget(AdvColumnGrid1, 1);
    setCentralWidget(client);

    // The record set and its grid, never shown.
    ClientDataSet1 = std::make_unique<RecordDataset>();
    DBGrid1 = new RecordGridView(*ClientDataSet1, client);
    DBGrid1->hide();

    createMenu();
    createStatusBar();
    restoreSettings();
    setAcceptDrops(true);

    // The find and replace dialogs live as long as the window and always work on the grid shown.
    gridHost_ = std::make_unique<TableViewGridHost>([this] { return vsg_; });
    AdvGridFindDialog1 = new GridFindDialog(*gridHost_, app_.dialogs(), this);
    AdvGridReplaceDialog1 = new GridReplaceDialog(*gridHost_, app_.dialogs(), this);
}

TForm1::~TForm1() {
    // The grid view goes before the members it reads: the base class closes the window afterwards, and
    // closing still lays out the children, which would ask a model already gone.
    discardTableView();
}

bool TForm1::command(const std::function<void()>& handler) {
    const bool done = runCommand(app_.dialogs(), handler);
    updateStatusBar();
    return done;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (commandLineHandled_) return;
    commandLineHandled_ = true;
    // Let the window appear first; the command line may load a big table or end the program.
    QTimer::singleShot(0, this, [this] {
        // Run once: a caller may have run it already, and a load lets paints through while this waits.
        if (commandLineRun_) return;
        const bool done = command([this] { Button1Click(); });
        // Run by a script without a display, a failed unattended job ends the program with an error code
        // (its message went to the error output) instead of waiting for a click nobody can give.
        const auto& args = app_.arguments();
        if (!done && !args.empty() && args[0] == "/i" && runningHeadless()) QCoreApplication::exit(1);
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, whatever other windows are open, once unsaved changes
    // were saved or given up.
    bool goOn = false;
    command([&] { goOn = confirmDiscardChanges(); });
    if (!goOn) return event->ignore();
    const auto& args = app_.arguments();
    if (args.empty() || args[0] != "/i") saveSettings();  // the unattended job leaves no trace of its own
    session_->selectedRows.clear();
    event->accept();
    QCoreApplication::quit();
}

void TForm1::setOpenedTitle() {
    setWindowTitle(kOpenedTitlePrefix + toQt(session_->currentBaseName));
}

void TForm1::enableTableCommands() {
    for (QAction* action : {MenuItemSave, MenuItemSaveas, MenuItemReloadLastFile, MenuItemExporttotxt,
                            Exportselectedline, ExportforDBCPatcher1->menuAction()})
        action->setEnabled(true);
}

void TForm1::Button1Click() {
    commandLineRun_ = true;
    const auto& args = app_.arguments();
    const std::string p1 = args.size() > 0 ? args[0] : std::string();
    if (p1.empty()) return;
    if (p1 == "/i") {
        runUnattendedPatchJob(args.size() > 1 ? args[1] : std::string(),
                              args.size() > 2 ? args[2] : std::string());
        return;
    }
    ClientDataSet1->close();
    enableTableCommands();
    session_->setCurrentFile(p1);
    setOpenedTitle();
    paintPendingWindows();  // the new title shows during the pause
    pause(1000);
    LoadDbc(p1);
}

void TForm1::MenuItemOpenDbcClick() {
    if (!confirmDiscardChanges()) return;
    FileDialogSpec spec{"Open dbc file", "*.dbc|*.dbc|all files|*.*", "", "", false};
    spec.folder = openDialogFolder();
    auto chosen = app_.dialogs().openFile(spec);
    if (!chosen) return;
    openChosenFile(*chosen);
}

void TForm1::MenuItemReloadLastFileClick() {
    if (!confirmDiscardChanges()) return;
    reloadTable();
}

void TForm1::Exit1Click() {
    close();
}

void TForm1::About1Click() {
    app_.aboutBox().show();
}

void TForm1::rewriteDefinitionFile() {
    // With the reload-on-apply flag still set ("Fields..." then Cancel) this also reloads the table.
    TFormFieldSettings& fields = app_.formFieldSettings();
    fields.FormShow();
    fields.BitBtn1Click();
}

void TForm1::discardTableView() {
    // The marks, the current row and the undo history belong to the grid and go with it.
    delete AdvGridUndoRedo1;
    AdvGridUndoRedo1 = nullptr;
    if (vsg_) {
        clientLayout_->removeWidget(vsg_);
        delete vsg_;
        vsg_ = nullptr;
    }
    model_.reset();
}

void TForm1::LoadDbc(const std::string& path) {
    discardTableView();
    session_->grid.reset();
    tableRecognised_ = false;
    lastLoadClean_ = false;
    lastLoadError_.clear();
    TLoadDbcShow& loading = app_.loadDbcShow();
    loading.showLoading();
    DbcLoadResult result;
    try {
        result = readDbcFile(path, session_->definitions, session_->definitionFile(), decimalSeparator_,
                             loading.progress());
    } catch (const std::exception& error) {
        lastLoadError_ = error.what();
        setLastResult(lastLoadError_);
        loading.hide();
        // The table area stays empty: a blank grid that is never shown.
        session_->grid = std::make_unique<TableGrid>(5, 10);
        throw;
    } catch (...) {
        loading.hide();
        session_->grid = std::make_unique<TableGrid>(5, 10);
        throw;
    }
    session_->grid = std::move(result.grid);
    tableRecognised_ = result.recognised;
    lastLoadClean_ = result.recognised && result.problem.empty();
    unreadRecords_ = result.recognised ? recordsNotRead(*session_->grid) : 0;
    // Reloading such a table keeps one suffix, not one more per load.
    if (result.byteFields && !windowTitle().endsWith(kByteFieldsTitleSuffix))
        setWindowTitle(windowTitle() + kByteFieldsTitleSuffix);
    // A reload with sizes that place every field reads no byte fields: the title says so no longer.
    if (!result.byteFields && windowTitle().endsWith(kByteFieldsTitleSuffix))
        setWindowTitle(windowTitle().chopped(static_cast<int>(std::strlen(kByteFieldsTitleSuffix))));
    loading.hide();
    if (!result.recognised && result.problem.empty())
        setLastResult("Not a DBC file: it does not start with WDBC");
    else if (!result.problem.empty())
        setLastResult(result.problem);
    else
        setLastResult("Opened " + groupedNumber(session_->grid->dataRowCount()) + " records from " +
                      std::filesystem::path(path).filename().string());
    if (!result.problem.empty()) app_.dialogs().showMessage(result.problem);
    if (!result.notice.empty()) app_.dialogs().showMessage(result.notice);
    Button2Click();
    markSaved();
}

void TForm1::installNewTable(std::unique_ptr<TableGrid> grid) {
    discardTableView();  // the view and model hold on to the grid they show
    session_->grid = std::move(grid);
    tableRecognised_ = true;
    unreadRecords_ = 0;
    Button2Click();
    markSaved();
    setLastResult("New table " + session_->currentBaseName);
}

void TForm1::Button2Click() {
    discardTableView();
    model_ = std::make_unique<TableGridModel>(*session_->grid);
    vsg_ = new TableGridView(centralWidget());
    vsg_->setGridModel(model_.get());
    attachEditing();
    connect(vsg_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                model_->setHighlightedRow(current.isValid() ? current.row() + 1 : 0);
                updateStatusBar();
            });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_.get(), signal, this, &TForm1::updateStatusBar);
    connect(model_.get(), &QAbstractItemModel::dataChanged, this, &TForm1::updateStatusBar);
    connect(model_.get(), &QAbstractItemModel::modelReset, this, &TForm1::updateStatusBar);
    alignColumns();

    AdvColumnGrid1->hide();
    clientLayout_->addWidget(vsg_, 1);
    vsg_->sizeColumnsFromSample();
    vsg_->show();
    vsg_->setCurrentCell(0, 1);
    vsg_->setFocus();
}

}  // namespace rokkel
