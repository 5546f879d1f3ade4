/*
 * Builds the field settings window: a table of field rows (Index, Name, Kind, Hex and a hidden
 * Size) plus buttons. The buttons fill the table from the session's definitions, a CSV file, a
 * .dbd file or folder, or kind guesses, and OK writes the definition file. Rows pass in and out as
 * FieldRow texts through setRows and rows, and each cell remembers the bytes it was filled with.
 * Kind and Hex are edited through two combo boxes laid over the grid. They appear when such a cell
 * becomes current and are hidden on scrolling, wheel turns and refills.
 */
#include "fields/fieldsettingswindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/application.h"
#include "app/mainwindow.h"
#include "fields/dbdrows.h"
#include "fields/presetwindow.h"
#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "table/kindguess.h"
#include "util/error.h"
#include "util/files.h"

namespace rokkel {

namespace {

constexpr int kIndexColumn = 0;
constexpr int kKindColumn = 2;
constexpr int kHexColumn = 3;
constexpr int kSizeColumn = 4;
constexpr int kColumns = 5;
constexpr int kRowHeight = 21;  // the height of the kind list
// Each cell keeps the bytes it was filled with: a name the user did not retype goes back to the file as
// exactly those bytes.
constexpr int kBytesRole = Qt::UserRole + 1;

// The header and the Index cells draw their text in the cell shrunk by 2 pixels at the left and top and
// 5 at the right. QPainter never treats "&" as a mnemonic, so it shows as itself.
QRect textRect(const QRect& cell) {
    // A 50 by 21 cell at the origin gives a 43 by 19 rectangle starting at (2, 2).
    return cell.adjusted(2, 2, -5, 0);
}

// The header row: bold on the fixed-cell colour, centred and word-wrapped.
class FieldHeader final : public QHeaderView {
public:
    explicit FieldHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    // Paints the section by hand: a button-coloured fill, then mid-colour lines on the right and
    // bottom edges as grid lines, then the model's header text in bold. Save and restore keep the
    // pen and font changes out of later sections.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        painter->save();
        painter->fillRect(rect, palette().button());
        painter->setPen(palette().mid().color());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        QFont bold = font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(palette().buttonText().color());
        painter->drawText(textRect(rect), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                          model()->headerData(logicalIndex, Qt::Horizontal).toString());
        painter->restore();
    }
};

// The Index cells of the field rows: right-aligned.
class IndexDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the item's background and selection with the text cleared. The text is then
    // drawn by hand, right-aligned in textRect, in the highlighted colour when the cell is
    // selected.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        const QString text = background.text;
        background.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
        painter->save();
        painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
        painter->drawText(textRect(option.rect), Qt::AlignRight | Qt::AlignTop, text);
        painter->restore();
    }
};

QComboBox* pickList(QWidget* parent, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->addItems(items);
    list->setEditable(false);  // only its items, no typed text
    list->hide();
    return list;
}

}  // namespace

TFormFieldSettings::TFormFieldSettings(Application& app) : QWidget(nullptr), app_(app) {
    setWindowTitle("Fields Settings - WARNING All changes will be lost!!! Save DBC First");
    setFont(QFont("MS Sans Serif", 8));
    resize(618, 628);
    // The window is centred on the primary screen's available area; with no screen it keeps its
    // default place.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    sg = new QTableWidget(0, kColumns, this);
    sg->setHorizontalHeader(new FieldHeader(sg));
    sg->setHorizontalHeaderLabels({"Index", "Name", "Kind", "Hex", "Size"});
    sg->horizontalHeader()->setFixedHeight(kRowHeight);
    sg->horizontalHeader()->setSectionsClickable(false);
    sg->verticalHeader()->hide();  // no fixed column
    // Fixed rows of kRowHeight keep each row as tall as the pick lists laid over it.
    sg->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sg->verticalHeader()->setMinimumSectionSize(kRowHeight);
    sg->verticalHeader()->setDefaultSectionSize(kRowHeight);
    const int widths[] = {46, 352, 101, 79};
    for (int c = 0; c < 4; ++c) sg->setColumnWidth(c, widths[c]);
    // Each row's size (4, 2, u2, 1, u1 bytes) rides along unseen: a .dbd fills it, OK writes it.
    sg->setColumnHidden(kSizeColumn, true);
    sg->setItemDelegateForColumn(kIndexColumn, new IndexDelegate(sg));
    sg->setSelectionMode(QAbstractItemView::SingleSelection);
    sg->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);

    auto* panel = new QWidget(this);
    auto* buttons = new QHBoxLayout(panel);
    SpeedButton1 = new QPushButton("Load Preset", panel);
    SpeedButton2 = new QPushButton("Load from CSV", panel);
    ButtonGuessKinds = new QPushButton("Guess kinds", panel);
    BitBtn1 = new QPushButton("OK", panel);
    BitBtn2 = new QPushButton("Cancel", panel);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    // Both menu actions end in loadDbd, one with a chosen file and the other with a chosen folder.
    LoadDbdButton = new QPushButton(QString::fromUtf8("Load .dbd…"), panel);
    auto* dbdMenu = new QMenu(LoadDbdButton);
    connect(dbdMenu->addAction(QString::fromUtf8("File…")), &QAction::triggered, this,
            [this] { runCommand(app_.dialogs(), [this] { LoadDbdFileClick(); }); });
    connect(dbdMenu->addAction(QString::fromUtf8("Folder…")), &QAction::triggered, this,
            [this] { runCommand(app_.dialogs(), [this] { LoadDbdFolderClick(); }); });
    LoadDbdButton->setMenu(dbdMenu);
    buttons->addWidget(LoadDbdButton);
    buttons->addWidget(ButtonGuessKinds);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sg, 1);
    layout->addWidget(panel);

    // The pick lists are the window's children laid over the grid, not cell editors.
    cbInplaceComboBox = pickList(this, {kKindInteger, kKindString, kKindFloat});
    hexbox = pickList(this, {kHexTrue, kHexFalse});

    onClick(BitBtn1, &TFormFieldSettings::BitBtn1Click);
    onClick(BitBtn2, &TFormFieldSettings::BitBtn2Click);
    onClick(SpeedButton1, &TFormFieldSettings::SpeedButton1Click);
    onClick(SpeedButton2, &TFormFieldSettings::SpeedButton2Click);
    onClick(ButtonGuessKinds, &TFormFieldSettings::ButtonGuessKindsClick);
    // The signal gives a zero-based row, and sgSelectCell takes it one-based, so the first row
    // arrives as 1.
    connect(sg, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { sgSelectCell(column, row + 1); });
    connect(cbInplaceComboBox, &QComboBox::activated, this, &TFormFieldSettings::cbInplaceComboBoxClick);
    connect(hexbox, &QComboBox::activated, this, &TFormFieldSettings::hexboxClick);
    // Scrolling would leave a shown list over the wrong cell, so either scroll bar hides both
    // lists.
    connect(sg->verticalScrollBar(), &QScrollBar::valueChanged, this, &TFormFieldSettings::hidePickLists);
    connect(sg->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TFormFieldSettings::hidePickLists);
    // The filter sees wheel turns on the grid and over both pick lists.
    sg->viewport()->installEventFilter(this);
    cbInplaceComboBox->installEventFilter(this);
    hexbox->installEventFilter(this);
}

// Each button runs its member handler inside runCommand with the application's dialogs.
void TFormFieldSettings::onClick(QPushButton* button, void (TFormFieldSettings::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { runCommand(app_.dialogs(), [&] { (this->*handler)(); }); });
}

void TFormFieldSettings::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the window fills it; coming back from the taskbar does not.
    if (!event->spontaneous()) runCommand(app_.dialogs(), [this] { FormShow(); });
}

// Every wheel turn hides the lists first. A turn over a list is sent to the viewport and consumed,
// so the wheel never changes a list's item. That send passes through this filter again and takes
// the viewport branch to normal scrolling.
bool TFormFieldSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        hidePickLists();
        // The wheel scrolls the grid even when it is turned over a pick list.
        if (watched != sg->viewport()) {
            QCoreApplication::sendEvent(sg->viewport(), event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A cell returns its filled bytes while its shown text still equals their conversion; an edited
// cell returns the conversion of its text. An unedited name whose bytes do not survive the trip
// through QString is thus written back exactly. A missing item gives empty text.
std::vector<FieldRow> TFormFieldSettings::rows() const {
    auto text = [this](int row, int column) {
        const QTableWidgetItem* item = sg->item(row, column);
        if (!item) return std::string();
        const QVariant filled = item->data(kBytesRole);
        if (filled.isValid()) {
            const QByteArray bytes = filled.toByteArray();
            std::string original(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            if (toQt(original) == item->text()) return original;
        }
        return fromQt(item->text());
    };
    std::vector<FieldRow> out;
    out.reserve(static_cast<std::size_t>(sg->rowCount()));
    for (int r = 0; r < sg->rowCount(); ++r)
        out.push_back(FieldRow{text(r, 0), text(r, 1), text(r, 2), text(r, 3), text(r, kSizeColumn)});
    return out;
}

// The lists are hidden because the cells under them change. The row count follows the vector, so
// extra rows are dropped. Existing items are reused, and every cell stores its text and its bytes
// under kBytesRole.
void TFormFieldSettings::setRows(const std::vector<FieldRow>& rows) {
    hidePickLists();
    sg->setRowCount(static_cast<int>(rows.size()));
    auto put = [this](int row, int column, const std::string& text) {
        QTableWidgetItem* item = sg->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            sg->setItem(row, column, item);
        }
        item->setText(toQt(text));
        item->setData(kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    };
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const FieldRow& row = rows[static_cast<std::size_t>(r)];
        put(r, 0, row.index);
        put(r, 1, row.name);
        put(r, 2, row.kind);
        put(r, 3, row.hex);
        put(r, kSizeColumn, row.size);
    }
}

void TFormFieldSettings::FormShow() {
    Session& session = app_.form1().session();
    setRows(fieldRowsOf(session.definitions, session.fieldCount()));
}

// The rows are turned into definitions as an argument, before the file is written, so a bad Hex
// cell throws with nothing written.
void TFormFieldSettings::BitBtn1Click() {
    TForm1& form = app_.form1();
    if (!form.tableOpen()) throw Error(kNoTableOpenMessage);
    WriteDefinitionFile(form.session().definitionFile(), definitionsFromRows(rows()), form.mainProgress());
    // The definitions are written: the window is done with, even when the reload below fails.
    auto finish = [this] {
        close();
        reloadOnApply_ = false;
    };
    // finish runs on both paths: a failed reload still closes the window and clears
    // reloadOnApply_, then passes its error on.
    if (reloadOnApply_) {
        try {
            form.reloadTable();
        } catch (...) {
            finish();
            throw;
        }
    }
    finish();
}

void TFormFieldSettings::BitBtn2Click() {
    close();
}

void TFormFieldSettings::SpeedButton1Click() {
    TPresetForm& presets = app_.presetForm();
    presets.show();
    presets.raise();
    presets.activateWindow();
}

// This works on a copy of the rows. If the file has fewer lines than rows, the rows already filled
// are shown before the error goes on. Each row keeps its Size.
void TFormFieldSettings::SpeedButton2Click() {
    const FileDialogSpec csvDialog{
        "", "*.csv (Comma Delimited)|*.csv|*.txt (in comma delimited csv format!)|*.csv", "*.csv", "", false};
    const auto chosen = app_.dialogs().openFile(csvDialog);
    if (!chosen) return;
    const std::vector<std::string> lines = splitLines(readFileBytes(*chosen));
    std::vector<FieldRow> filled = rows();
    try {
        fillRowsFromCsvLines(filled, lines);
    } catch (...) {
        setRows(filled);  // the rows read before the file ran out keep their new contents
        throw;
    }
    setRows(filled);
}

void TFormFieldSettings::LoadDbdFileClick() {
    const FileDialogSpec dbdDialog{"Load .dbd", "Definitions (*.dbd)|*.dbd|All files (*.*)|*.*", "dbd", "",
                                   false};
    if (const auto chosen = app_.dialogs().openFile(dbdDialog)) loadDbd(*chosen);
}

void TFormFieldSettings::LoadDbdFolderClick() {
    if (const auto chosen = app_.dialogs().chooseFolder("Folder of .dbd files")) loadDbd(*chosen);
}

// The record size comes from the loaded records, or is four bytes per field for a table made here,
// so 10 fields give 40. With several fitting choices the user picks one, and cancelling changes
// nothing; otherwise choice 0 is used.
void TFormFieldSettings::loadDbd(const std::string& fileOrFolder) {
    Session& session = app_.form1().session();
    if (!session.grid) throw Error(kNoTableOpenMessage);
    const int n = session.fieldCount();
    // The record size the file was read with; a table made here has four-byte fields.
    const LoadedRecords* loaded = session.grid->loadedRecords();
    const auto recordSize =
        static_cast<std::uint32_t>(loaded ? loaded->recordSize : 4u * static_cast<unsigned>(n));
    const DbdLookup lookup = lookUpDbd(std::filesystem::path(fileOrFolder), session.currentBaseName,
                                       static_cast<std::uint32_t>(n), recordSize, std::nullopt);
    std::size_t chosen = 0;
    if (lookup.choices.size() > 1) {
        std::vector<std::string> labels;
        for (const DbdChoice& choice : lookup.choices) labels.push_back(choice.label());
        const auto item = app_.dialogs().chooseItem(
            "Load .dbd", "Several version blocks fit this table. Choose the builds of your client:", labels);
        if (!item) return;
        chosen = static_cast<std::size_t>(*item);
    }
    // Rows beyond the choice's fields keep their texts, and the whole result is set back in one
    // step.
    std::vector<FieldRow> filled = rows();
    fillRowsFromDbd(filled, lookup.choices[chosen]);
    setRows(filled);
}

// Guesses come only from loaded records. Row r, field r, takes guess r + 1, so guess 0 is never
// used, and rows past the end of the guesses get Integer.
void TFormFieldSettings::ButtonGuessKindsClick() {
    TForm1& form = app_.form1();
    if (!form.tableOpen()) throw Error(kNoTableOpenMessage);
    const LoadedRecords* records = form.session().grid->loadedRecords();
    if (!records) throw Error(kNothingToGuessFromMessage);
    const std::vector<GuessedKind> kinds = guessLoadedKinds(*records);
    // Only the kinds change; the names and hex flags stay as they are in the window. Nothing is written
    // until OK.
    hidePickLists();
    for (int r = 0; r < sg->rowCount(); ++r) {
        const auto column = static_cast<std::size_t>(r + 1);
        const char* kind = kindName(column < kinds.size() ? kinds[column] : GuessedKind::Integer);
        // Only the text changes. The old kBytesRole bytes stay, and rows then ignores them because
        // they no longer match the text.
        if (QTableWidgetItem* cell = sg->item(r, kKindColumn))
            cell->setText(kind);
        else
            sg->setItem(r, kKindColumn, new QTableWidgetItem(kind));
    }
}

void TFormFieldSettings::hidePickLists() {
    cbInplaceComboBox->hide();
    hexbox->hide();
}

// The row arrives one-based, and any column other than Kind or Hex only hides the lists.
void TFormFieldSettings::sgSelectCell(int column, int row) {
    hidePickLists();
    // The unseen fill that Open and Save run moves no list over the grid.
    if (!isVisible() || row < 1 || row > sg->rowCount()) return;
    if (column == kKindColumn) showPickList(cbInplaceComboBox, column, row);
    if (column == kHexColumn) showPickList(hexbox, column, row);
}

// The list is a child of the window, so the cell's place is mapped from the viewport; the list
// sits one pixel in and one pixel larger. The current item must match the cell text exactly and
// with case, and a text not in the list gives index -1. Focus goes to the list so keys choose in
// it.
void TFormFieldSettings::showPickList(QComboBox* list, int column, int row) {
    const QRect cell = sg->visualRect(sg->model()->index(row - 1, column));
    const QPoint at = sg->viewport()->mapTo(this, cell.topLeft());
    list->setGeometry(at.x() + 1, at.y() + 1, cell.width() + 1, cell.height() + 1);
    const QTableWidgetItem* item = sg->item(row - 1, column);
    list->setCurrentIndex(
        list->findText(item ? item->text() : QString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    list->show();
    list->raise();
    list->setFocus();
}

// Writes into the grid's current cell, the cell the list was shown for, since any cell change
// hides the list. An item of -1 writes nothing. Focus returns to the grid.
void TFormFieldSettings::pickListChosen(QComboBox* list, int item) {
    const int row = sg->currentRow();
    const int column = sg->currentColumn();
    if (row >= 0 && column >= 0 && item >= 0) {
        const QString text = list->itemText(item);
        if (QTableWidgetItem* cell = sg->item(row, column))
            cell->setText(text);
        else
            sg->setItem(row, column, new QTableWidgetItem(text));
    }
    list->hide();
    sg->setFocus();
}

void TFormFieldSettings::cbInplaceComboBoxClick(int item) {
    pickListChosen(cbInplaceComboBox, item);
}
void TFormFieldSettings::hexboxClick(int item) {
    pickListChosen(hexbox, item);
}

}  // namespace rokkel
