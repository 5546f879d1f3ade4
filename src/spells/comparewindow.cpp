/*
 * Builds the compare spells window and runs its four commands. Compare builds a new comparison
 * from the host's open table and swaps it into the grid model. Find opens the find dialog over the
 * view. Preview and Print paint the current comparison with GridPrinter. The printer is asked of
 * printerSource_ at each Print, and by default this is the system's default printer.
 */
#include "spells/comparewindow.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "spells/gridprinter.h"
#include "spells/previewwindow.h"
#include "spells/spelltablehost.h"
#include "table/finddialog.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"

namespace rokkel {

namespace {

// Null when the system has no default printer, which Print reports with kNoPrinterMessage.
// HighResolution makes the printer work at the device's own resolution.
std::unique_ptr<QPrinter> defaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

}  // namespace

template <typename Button>
void TCompareForm::onClick(Button* button, void (TCompareForm::*handler)()) {
    connect(button, &Button::clicked, this,
            [this, handler] { runCommand(dialogs_, [this, handler] { (this->*handler)(); }); });
}

TCompareForm::TCompareForm(SpellTableHost& host, Dialogs& dialogs)
    : QWidget(nullptr), host_(host), dialogs_(dialogs), comparison_(1, 1), printerSource_(defaultPrinter) {
    setWindowTitle("Compare Spells");
    setFont(QFont("MS Sans Serif", 8));
    resize(870, 640);
    // Centres the window on the primary screen's available area; this is skipped when there is no
    // primary screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The top panel: the IDs, Compare and the choice of what to show.
    auto* top = new QWidget(this);
    top->setFixedHeight(81);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(8, 4, 8, 4);
    topLayout->setSpacing(2);
    auto* label = new QLabel("Enter spell ID's here :     (example : 55,87,128,3,654,29)", top);
    Edit1 = new QLineEdit(top);
    Edit1->setFixedWidth(753);
    label->setBuddy(Edit1);
    Button1 = new QPushButton("Compare", top);
    Button1->setAutoDefault(false);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(Edit1);
    idRow->addWidget(Button1);
    idRow->addStretch();
    RadioGroup1 = new QGroupBox("Choose type :", top);
    auto* choices = new QHBoxLayout(RadioGroup1);
    choices->setContentsMargins(6, 0, 6, 0);
    for (const char* caption : {"Add entire rows ", "Show only same columns", "Show only diffrent columns"}) {
        auto* choice = new QRadioButton(caption, RadioGroup1);
        choices->addWidget(choice, 1);
        RadioGroup1Items.push_back(choice);
    }
    // The three buttons share RadioGroup1 as their parent, so Qt makes them exclusive. Checking
    // the first one makes EntireRows the starting mode.
    RadioGroup1Items.front()->setChecked(true);
    topLayout->addWidget(label);
    topLayout->addLayout(idRow);
    topLayout->addWidget(RadioGroup1);

    // The tool bar.
    auto* tools = new QWidget(this);
    tools->setFixedHeight(24);
    auto* toolsLayout = new QHBoxLayout(tools);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    toolsLayout->setSpacing(0);
    auto speedButton = [&](const char* caption) {
        auto* button = new QToolButton(tools);
        button->setText(caption);
        button->setAutoRaise(true);
        button->setFixedSize(65, 24);
        toolsLayout->addWidget(button);
        return button;
    };
    SpeedButton1 = speedButton("Find");
    SpeedButton2 = speedButton("Preview");
    SpeedButton3 = speedButton("Print");
    toolsLayout->addStretch();

    // The comparison: read-only, its caption row fixed, no fixed column.
    sg = new TableGridView(this);
    model_ = std::make_unique<TableGridModel>(comparison_);
    sg->setGridModel(model_.get());
    sg->setEditingAllowed(false);
    model_->setHighlightEnabled(false);
    // Keys typed into the grid do nothing: it has no search as you type.
    connect(sg, &TableGridView::keyPressed, this, [](QKeyEvent* event, bool* handled) {
        const QString text = event->text();
        // Only printable keys without Ctrl, Alt or Meta are swallowed. Arrows, shortcuts and other
        // non-printing keys still reach the view.
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            *handled = true;
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(tools);
    layout->addWidget(sg, 1);

    // The table grid's find dialog, over this grid; it stays where the user puts it.
    gridHost_ = std::make_unique<TableViewGridHost>([this] { return sg; });
    findDialog_ = new GridFindDialog(*gridHost_, dialogs_, this);
    findDialog_->setPlacedBesideFound(false);

    onClick(Button1, &TCompareForm::Button1Click);
    onClick(SpeedButton1, &TCompareForm::SpeedButton1Click);
    onClick(SpeedButton2, &TCompareForm::SpeedButton2Click);
    onClick(SpeedButton3, &TCompareForm::SpeedButton3Click);
}

TCompareForm::~TCompareForm() {
    // The windows over the grid go before it.
    delete findDialog_;
    delete previewForm_;
    delete sg;
}

// Maps the checked button's index through kModes, which relies on RadioGroup1Items being in
// CompareMode order. If no button is checked, the result is EntireRows.
CompareMode TCompareForm::chosenMode() const {
    constexpr CompareMode kModes[] = {CompareMode::EntireRows, CompareMode::SameColumns,
                                      CompareMode::DifferentColumns};
    for (std::size_t i = 0; i < RadioGroup1Items.size(); ++i)
        if (RadioGroup1Items[i]->isChecked()) return kModes[i];
    return CompareMode::EntireRows;
}

void TCompareForm::Button1Click() {
    // Before the first table is opened there is nothing to compare.
    const TableGrid* table = host_.table();
    if (!table) return;
    TableGrid result = compareRecords(*table, fromQt(Edit1->text()), chosenMode());
    // The swap happens inside the model's resetGrid callback rather than before it, so the model
    // wraps the change itself.
    model_->resetGrid([&] { comparison_ = std::move(result); });
    // A remembered find position belongs to the previous comparison and would not mean anything in
    // the new one.
    findDialog_->forgetLastFound();
    sg->sizeColumnsFromSample();
}

void TCompareForm::SpeedButton1Click() {
    findDialog_->popUp();
}

void TCompareForm::SpeedButton2Click() {
    // Created once and then reused. Its paint callback reads comparison_ when it runs, so it
    // always shows the latest Compare. Its print action goes through SpeedButton3Click.
    if (!previewForm_) {
        previewForm_ = new TPreviewForm(
            [this](QPrinter& printer) {
                QPainter painter(&printer);
                GridPrinter(comparison_, printer, font()).paint(painter, printer);
            },
            [this] { SpeedButton3Click(); }, dialogs_, this);
    }
    previewForm_->showPreview();
}

void TCompareForm::SpeedButton3Click() {
    // The printer is asked for anew on each press, so a printer added while the window is open is
    // found.
    const std::unique_ptr<QPrinter> printer = printerSource_();
    if (!printer) {
        dialogs_.showMessage(kNoPrinterMessage);
        return;
    }
    // printGrid throws when the printer cannot be started; the exception leaves through
    // runCommand.
    printGrid(comparison_, *printer, font());
}

}  // namespace rokkel
