#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "spells/recordcompare.h"
#include "table/tablegrid.h"

class QGroupBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace rokkel {

class Dialogs;
class GridFindDialog;
class SpellTableHost;
class TableGridModel;
class TableGridView;
class TableViewGridHost;
class TPreviewForm;

// The compare spells window: the records whose IDs are typed (separated by commas) side by side in a
// read-only grid, whole or reduced to the fields in which they agree or differ; the comparison can be
// searched, previewed and printed. The open table is only read.
class TCompareForm final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kNoPrinterMessage = "There is no printer to print on.";

    // Where printing goes: the default printer, or nothing when the machine has none.
    using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;

    TCompareForm(SpellTableHost& host, Dialogs& dialogs);
    ~TCompareForm() override;

    void setPrinterSource(PrinterSource source) { printerSource_ = std::move(source); }

    // The comparison as the grid shows it (row 0 the captions).
    const TableGrid& comparison() const { return comparison_; }
    CompareMode chosenMode() const;

    GridFindDialog* findDialog() const { return findDialog_; }
    // The preview window, once "Preview" has been pressed.
    TPreviewForm* previewForm() const { return previewForm_; }

    // Handlers.
    void Button1Click();       // Compare
    void SpeedButton1Click();  // Find
    void SpeedButton2Click();  // Preview
    void SpeedButton3Click();  // Print

    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    std::vector<QRadioButton*> RadioGroup1Items;  // in the order of CompareMode
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    TableGridView* sg = nullptr;

private:
    // Connects a button to a handler through the command boundary.
    template <typename Button>
    void onClick(Button* button, void (TCompareForm::*handler)());

    SpellTableHost& host_;
    Dialogs& dialogs_;
    TableGrid comparison_;
    std::unique_ptr<TableGridModel> model_;
    std::unique_ptr<TableViewGridHost> gridHost_;
    GridFindDialog* findDialog_ = nullptr;
    TPreviewForm* previewForm_ = nullptr;
    PrinterSource printerSource_;
};

}  // namespace rokkel
