#pragma once

#include <QWidget>
#include <vector>

#include "fields/fieldrows.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace rokkel {

class Application;

// What "Fields..." and OK say when there is no table whose fields they could describe.
inline constexpr const char* kNoTableOpenMessage =
    "No table is open. Open a DBC file or make a new table first.";
inline constexpr const char* kNothingToGuessFromMessage =
    "The table was not read from a DBC file, so there are no values to guess the kinds from.";

// The field settings window: one row per field of the open table (index, name, kind, hex), written to
// the table's definition file by OK. The main window also runs its fill and OK unseen after every Open,
// Save and Save as.
class TFormFieldSettings final : public QWidget {
    Q_OBJECT
public:
    explicit TFormFieldSettings(Application& app);

    // Whether OK also reloads the table: set by "Fields...", cleared by Open, by the new table dialog's
    // Ok and by OK itself; Cancel leaves it.
    bool reloadOnApply() const { return reloadOnApply_; }
    void setReloadOnApply(bool on) { reloadOnApply_ = on; }

    // The rows as the grid holds them (the header row not counted).
    std::vector<FieldRow> rows() const;

    // Handlers.
    void FormShow();                         // fill from the field definition table
    void BitBtn1Click();                     // OK: apply
    void BitBtn2Click();                     // Cancel
    void SpeedButton1Click();                // Load Preset
    void SpeedButton2Click();                // Load from CSV
    void LoadDbdFileClick();                 // Load .dbd… > File…
    void LoadDbdFolderClick();               // Load .dbd… > Folder…
    // Guess kinds: every row's kind from the values the open table was loaded with.
    void ButtonGuessKindsClick();
    void sgSelectCell(int column, int row);  // row as the grid counts it, 1 for the first field
    void cbInplaceComboBoxClick(int item);
    void hexboxClick(int item);
    // The grid scrolled or the wheel turned over it.
    void hidePickLists();

    QTableWidget* sg = nullptr;
    QComboBox* cbInplaceComboBox = nullptr;
    QComboBox* hexbox = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* LoadDbdButton = nullptr;
    QPushButton* ButtonGuessKinds = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRows(const std::vector<FieldRow>& rows);
    // Fills names and kinds from the .dbd file for the table found at fileOrFolder.
    void loadDbd(const std::string& fileOrFolder);
    void showPickList(QComboBox* list, int column, int row);
    void pickListChosen(QComboBox* list, int item);
    // Connects a button to a handler through the command boundary.
    void onClick(QPushButton* button, void (TFormFieldSettings::*handler)());

    Application& app_;
    bool reloadOnApply_ = false;
};

}  // namespace rokkel
