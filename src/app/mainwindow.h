#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "table/session.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTableWidget;
class QVBoxLayout;

namespace rokkel {

class Application;
class Dialogs;
class GridUndo;
class GridFindDialog;
class GridReplaceDialog;
class TableViewGridHost;
class Progress;
class RecordDataset;
class RecordGridView;
class TableGridModel;
class TableGridView;

// The main window: the menu, the title, the one open table and its file state.
class TForm1 final : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(Application& app);
    ~TForm1() override;

    Session& session() { return *session_; }
    TableGridView* tableView() const { return vsg_; }
    TableGridModel* tableModel() const { return model_.get(); }
    QProgressBar* progressBar() const { return ProgressBar1; }
    // The main progress bar as long loops see it.
    Progress& mainProgress() { return *mainProgress_; }
    char decimalSeparator() const { return decimalSeparator_; }
    QTableWidget* placeholderGrid() const { return AdvColumnGrid1; }

    // Runs a handler at the command boundary: errors are shown, the program goes on.
    bool command(const std::function<void()>& handler);

    // Handlers.
    void Button1Click();  // the command line
    void MenuItemOpenDbcClick();
    void MenuItemReloadLastFileClick();
    void Exit1Click();
    void About1Click();
    void MenuItemSaveClick();
    void MenuItemSaveasClick();
    void Undo1Click();
    void Redo1Click();
    void Copy1Click();
    void Paste1Click();
    void Find1Click();
    void FindNext1Click();
    void MenuItemEmptytableClick();
    // Exchange: CSV (exchangecommands.cpp).
    void MenuItemExporttotxtClick();
    void ExportselectedlineClick();
    void ImportfromCSVCommaDelimited1Click();
    // Exchange: patch files and the unattended job (patchcommands.cpp).
    void ExportCell1Click();
    void ImportfromDBCPatchersformat1Click();
    void All1Click();
    void ImportfromnewPatchformat1Click();
    void runUnattendedPatchJob(const std::string& tablePath, const std::string& patchPath);
    // The export queue and the server data editors, on the record set (serverdatacommands.cpp).
    void Row2Click();
    void Cell2Click();
    void ShowQueue1Click();
    void ClearQueue2Click();
    void ExporttoFile1Click();
    void Items1Click();
    void Creatures1Click();
    void LootTemplates1Click();
    void Generateupdatedmodeldatfile1Click();
    void Generateupdatedcreaturedatfile1Click();
    void GenerateupdatedGOdatfile1Click();
    void PopCreatureClick();
    void PopQuestClick();
    // The record set behind the hidden record grid; nothing in the program opens or fills it.
    RecordDataset& recordDataset() { return *ClientDataSet1; }
    RecordGridView* recordGrid() const { return DBGrid1; }
    // Field definitions (fieldcommands.cpp).
    void MenuItemFieldsClick();
    void MenuItemNewTableClick();
    // Utilities: notes, hex converter, file association, converter launcher (utilitycommands.cpp).
    void NotesForm1Click();
    void HexConverter1Click();
    void MakethisadefaultprogramtoopenDBCFiles1Click();
    void BLPConverter1Click();
    // Tools (talentcommands.cpp).
    void alentEditor1Click();
    // The spell tools (spellcommands.cpp).
    void CopySpell1Click();
    void Compare1Click();
    // The grid's own events.
    void vsgClickCell(int column, int gridRow);
    // Returns whether the key was taken.
    bool vsgKeyDown(int key);
    // A key with text that the grid did not take: in pick mode a printable one starts typing instead.
    void typedWhilePicking(const QString& text);
    void vsgKeyUp(int key);

    // Reads a table into a new grid (the definition file first) and shows it.
    void LoadDbc(const std::string& path);
    // Whether the last load read a DBC table whole: its magic, header and every record, with no problem
    // shown.
    bool lastLoadClean() const { return lastLoadClean_; }
    // Places and shows the grid of the open table.
    void Button2Click();
    // Makes grid the open table, one to save like a table read from a file, and shows it (New table).
    void installNewTable(std::unique_ptr<TableGrid> grid);
    // Whether a table is open whose fields can be edited and saved: one read from a DBC file or made new.
    bool tableOpen() const { return hasTable() && tableRecognised_; }
    // Rewrites the definition file from the field definition table: the field settings window's fill and
    // OK, run without showing it.
    void rewriteDefinitionFile();

    // Writes the open table to path.
    void SaveDbc(const std::string& path);
    GridUndo* undoHistory() const { return AdvGridUndoRedo1; }
    GridFindDialog* findDialog() const { return AdvGridFindDialog1; }
    GridReplaceDialog* replaceDialog() const { return AdvGridReplaceDialog1; }
    QMenu* gridPopupMenu() const { return PopupMenu2; }

    void setOpenedTitle();
    void enableTableCommands();

    // Unsaved changes (editorstatus.cpp). The open table differs from what was last read or saved.
    bool tableModified() const;
    // What the table holds now is what its file holds.
    void markSaved();
    // Asks "Save changes to X.dbc?" when the table was changed; true when the command may go on (saved,
    // discarded, or nothing to ask). The unattended job never asks.
    bool confirmDiscardChanges();
    // Reloads the table from its file without asking (the field settings and preset windows).
    void reloadTable();
    // A file dropped on the window: a ".dbc" file opens as Open does, after the unsaved-changes question.
    void openDroppedFile(const std::string& path);
    // Opens path as Open does once the file is chosen.
    void openChosenFile(const std::string& path);
    // View > Go to: a key (field 0) or a row number; the first matching row becomes current.
    void GoTo1Click();
    // The grid row that text names: the first row whose field 0 is text, else "#N" or N as the Nth row;
    // 0 when none.
    int findGoToRow(const std::string& text) const;
    // The status bar: the result of the last command, and the table, cell and modified state.
    void setLastResult(const std::string& text);
    QString lastResult() const;
    QString statusTableText() const;
    QString statusCellText() const;
    QString statusModifiedText() const;
    void updateStatusBar();
    // "Saved 50,000 records to Spell.dbc".
    std::string savedMessage() const;
    // "Patch applied: 812 rows changed, 3 added", for a change made since revision to a table of rowsBefore.
    std::string patchAppliedMessage(std::uint64_t revision, int rowsBefore) const;
    // Integer fields whose values all look like texts of the string block (grid columns).
    std::vector<int> integerColumnsHoldingTexts() const;
    // Before a save from the window: warns when such columns would lose their texts; true to go on.
    bool confirmSaveWithTextOffsets();
    QAction* GoTo1 = nullptr;
    // The folder the Open dialog starts in: the one of the file opened last, in any run.
    static std::string openDialogFolder();

    // Menu items, named as the handlers that use them.
    QAction* MenuItemNewTable = nullptr;
    QAction* MenuItemOpenDbc = nullptr;
    QMenu* Recent1 = nullptr;
    QAction* MenuItemReloadLastFile = nullptr;
    QAction* MenuItemSave = nullptr;
    QAction* MenuItemSaveas = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* MenuItemFields = nullptr;
    QAction* MenuItemEmptytable = nullptr;
    QAction* Find1 = nullptr;
    QAction* FindNext1 = nullptr;
    QAction* NotesForm1 = nullptr;
    QAction* HexConverter1 = nullptr;
    QAction* CopySpell1 = nullptr;
    QAction* Compare1 = nullptr;
    QAction* Autoreloadonfieldschange1 = nullptr;
    QAction* MakeDefaultProgram1 = nullptr;
    QAction* Enablesorting1 = nullptr;
    QMenu* Use1 = nullptr;
    QAction* ClientDataSet2 = nullptr;
    QAction* RxMemory1 = nullptr;
    QAction* ImportfromDBCPatchersformat1 = nullptr;
    QAction* ImportfromCSVCommaDelimited1 = nullptr;
    QAction* Dashes1 = nullptr;
    QAction* ImportfromnewPatchformat1 = nullptr;
    QMenu* ExporttoCSV1 = nullptr;
    QAction* MenuItemExporttotxt = nullptr;
    QAction* Exportselectedline = nullptr;
    QMenu* ExportforDBCPatcher1 = nullptr;
    QAction* ExportCell1 = nullptr;
    QMenu* ExporttoNewPatchFormat1 = nullptr;
    QAction* All1 = nullptr;
    QMenu* ExportQueue1 = nullptr;
    QAction* Row2 = nullptr;
    QAction* Cell2 = nullptr;
    QAction* ShowQueue1 = nullptr;
    QAction* ClearQueue2 = nullptr;
    QAction* ExporttoFile1 = nullptr;
    QAction* TalentEditor1 = nullptr;
    QAction* BLPConverter1 = nullptr;
    QMenu* Editor1 = nullptr;
    QAction* Items1 = nullptr;
    QAction* Creatures1 = nullptr;
    QAction* GOs1 = nullptr;
    QAction* LootTemplates1 = nullptr;
    QAction* Generateupdatedmodeldatfile1 = nullptr;
    QAction* Generateupdatedcreaturedatfile1 = nullptr;
    QAction* GenerateupdatedGOdatfile1 = nullptr;
    // The context menu of the server data editors, attached to no control.
    QMenu* PopupMenu1 = nullptr;
    QAction* About1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenu();
    QAction* addCommand(QMenu* menu, const QString& caption, void (TForm1::*handler)() = nullptr,
                        const QKeySequence& shortcut = {});
    void discardTableView();
    // The editing set-up that every new grid gets before it is shown.
    void attachEditing();
    void setPickMode(bool on);
    // Commands that need a table do nothing without one.
    bool hasTable() const { return session_->grid && vsg_; }
    // Save and Save as need a table that was read from a file or made with New.
    bool checkTableToSave();

    Application& app_;
    std::unique_ptr<Session> session_;
    bool commandLineHandled_ = false;
    bool commandLineRun_ = false;  // Button1Click has started (the first show then leaves it alone)
    bool tableRecognised_ = false;  // the last load read a table's header and definitions
    bool lastLoadClean_ = false;
    std::string lastLoadError_;  // why the last load read nothing, when it failed
    std::uint64_t unreadRecords_ = 0;  // records of the loaded file the table lacks; Save asks first
    // Unsaved changes: the grid and its revision when it last matched its file.
    const TableGrid* savedGrid_ = nullptr;
    std::uint64_t savedRevision_ = 0;
    void createStatusBar();
    void restoreSettings();
    void saveSettings() const;
    void alignColumns();
    QLabel* statusResult_ = nullptr;
    QLabel* statusCell_ = nullptr;
    QLabel* statusTable_ = nullptr;
    QLabel* statusModified_ = nullptr;

    QWidget* Panel1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTableWidget* AdvColumnGrid1 = nullptr;
    QVBoxLayout* clientLayout_ = nullptr;
    TableGridView* vsg_ = nullptr;
    std::unique_ptr<TableGridModel> model_;
    GridUndo* AdvGridUndoRedo1 = nullptr;
    std::unique_ptr<TableViewGridHost> gridHost_;
    GridFindDialog* AdvGridFindDialog1 = nullptr;
    GridReplaceDialog* AdvGridReplaceDialog1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    char decimalSeparator_ = '.';
    std::unique_ptr<Progress> mainProgress_;
    std::unique_ptr<RecordDataset> ClientDataSet1;
    RecordGridView* DBGrid1 = nullptr;
};

}  // namespace rokkel
