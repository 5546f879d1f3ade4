/*
 * Connects the find and replace dialogs to the grid view and runs their searches. Each button
 * press asks the GridHost for the grid afresh, takes its start from startCell, searches with
 * findNext, makes the found cell current and records both the found cell and the cell the view
 * actually made current. The members lastFound_, currentAfterFind_ and restartFromBeginning_ carry
 * state from one press to the next. Replacing wraps each change in an UndoStep and then tells the
 * host which grid rows to repaint.
 */
#include "table/finddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"

namespace rokkel {

namespace {
// Where a search stands when the view has no current cell: the first cell of the first data row.
constexpr CellPos kTopLeft{0, 1};
}  // namespace

// ---- the host over the grid view ----

TableGrid* TableViewGridHost::grid() {
    TableGridView* view = view_();
    // Null when either the view or its model is missing, so the dialogs see no table in both
    // cases.
    return view && view->gridModel() ? &view->gridModel()->grid() : nullptr;
}

std::optional<CellPos> TableViewGridHost::currentCell() {
    TableGridView* view = view_();
    if (!view || !view->currentIndex().isValid()) return std::nullopt;
    return CellPos{view->currentGridColumn(), view->currentGridRow()};
}

void TableViewGridHost::setCurrentCell(CellPos cell) {
    TableGridView* view = view_();
    if (!view || !view->gridModel()) return;
    // Data rows (1 and up) can be made current directly.
    if (cell.row >= 1) {
        view->setCurrentCell(cell.column, cell.row);
        return;
    }
    // A caption: its column in the current row (the first when there is none), which scrolls it into sight.
    const int row = view->currentGridRow() >= 1 ? view->currentGridRow() : 1;
    // Only a row that exists in the grid is made current, so a grid with no data rows moves
    // nothing.
    if (row < view->gridModel()->grid().rowCount()) view->setCurrentCell(cell.column, row);
}

QRect TableViewGridHost::cellRectOnScreen(CellPos cell) {
    TableGridView* view = view_();
    if (!view || !view->gridModel()) return {};
    // Row 0 is drawn by the horizontal header, not the model, so its rectangle is the header
    // section mapped from the header's viewport.
    if (cell.row == 0) {
        const QHeaderView* header = view->horizontalHeader();
        const QRect section(header->sectionViewportPosition(cell.column), 0, header->sectionSize(cell.column),
                            header->height());
        return QRect(header->viewport()->mapToGlobal(section.topLeft()), section.size());
    }
    // Grid row r is model row r - 1, since row 0 of the grid is the captions.
    const QRect rect = view->visualRect(view->gridModel()->index(cell.row - 1, cell.column));
    if (rect.isEmpty()) return {};
    return QRect(view->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

void TableViewGridHost::cellsChanged(int gridRow) {
    TableGridView* view = view_();
    if (!view || !view->gridModel()) return;
    // Captions live in the header, so repainting its viewport is enough; data rows go through the
    // model.
    if (gridRow == 0)
        view->horizontalHeader()->viewport()->update();
    else
        view->gridModel()->cellsChanged(gridRow);
}

// ---- the shared part ----

GridSearchDialog::GridSearchDialog(GridHost& host, Dialogs& dialogs, const QString& title,
                                   std::vector<SearchScope> scopeOrder, QWidget* parent)
    : QDialog(parent), host_(host), dialogs_(dialogs) {
    setWindowTitle(title);
    setModal(false);

    auto* left = new QVBoxLayout;
    textRows_ = new QGridLayout;
    textToFind_ = addTextRow("Text to find");
    left->addLayout(textRows_);

    auto* direction = new QGroupBox("Direction");
    auto* directionLayout = new QVBoxLayout(direction);
    const std::pair<SearchDirection, const char*> directions[] = {
        {SearchDirection::TopToBottom, "Forward (top to bottom)"},
        {SearchDirection::LeftToRight, "Forward (left to right)"},
        {SearchDirection::BottomToTop, "Backward (bottom to top)"},
        {SearchDirection::RightToLeft, "Backward (right to left)"},
    };
    for (const auto& [value, caption] : directions) {
        auto* button = new QRadioButton(caption);
        directionLayout->addWidget(button);
        directionButtons_.emplace_back(value, button);
    }
    // Top to bottom, the first of the four, is checked at the start.
    directionButtons_.front().second->setChecked(true);

    auto* scope = new QGroupBox("Scope");
    auto* scopeLayout = new QVBoxLayout(scope);
    // The subclass gives the order: find lists the current row before the current column, replace
    // the reverse.
    for (SearchScope value : scopeOrder) {
        const char* caption = value == SearchScope::AllCells     ? "All cells"
                              : value == SearchScope::CurrentRow ? "Current row only"
                                                                 : "Current column only";
        auto* button = new QRadioButton(caption);
        scopeLayout->addWidget(button);
        scopeButtons_.emplace_back(value, button);
    }
    // All cells is checked when the subclass offers it.
    if (QRadioButton* all = scopeButton(SearchScope::AllCells)) all->setChecked(true);

    auto* groups = new QHBoxLayout;
    groups->addWidget(direction);
    groups->addWidget(scope);
    left->addLayout(groups);

    optionsColumn_ = new QVBoxLayout;
    caseSensitive_ = addOption("&Case sensitive");
    wholeWords_ = addOption("&Whole words only");
    fromFirstChar_ = addOption("&Match from first char");
    ignoreHtmlTags_ = addOption("&Ignore HTML tags");
    fixedCells_ = addOption("&Find in fixed cells");
    left->addLayout(optionsColumn_);

    buttonsColumn_ = new QVBoxLayout;
    okButton_ = addButton("Ok");
    okButton_->setDefault(true);
    cancelButton_ = addButton("Cancel");
    buttonsColumn_->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttonsColumn_);

    // Ok runs through runCommand with the dialogs; Cancel calls its handler directly.
    connect(okButton_, &QPushButton::clicked, this, [this] { runCommand(dialogs_, [this] { OkClick(); }); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { CancelClick(); });
}

QLineEdit* GridSearchDialog::addTextRow(const QString& label) {
    const int row = textRows_->rowCount();
    auto* edit = new QLineEdit;
    auto* caption = new QLabel(label);
    caption->setBuddy(edit);
    textRows_->addWidget(caption, row, 0);
    textRows_->addWidget(edit, row, 1);
    return edit;
}

QCheckBox* GridSearchDialog::addOption(const QString& caption) {
    auto* box = new QCheckBox(caption);
    optionsColumn_->addWidget(box);
    return box;
}

QPushButton* GridSearchDialog::addButton(const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setAutoDefault(false);
    // Before the stretch that keeps the buttons at the top, once it is there.
    const int at =
        buttonsColumn_->count() > 0 && buttonsColumn_->itemAt(buttonsColumn_->count() - 1)->spacerItem()
            ? buttonsColumn_->count() - 1
            : buttonsColumn_->count();
    buttonsColumn_->insertWidget(at, button);
    return button;
}

QRadioButton* GridSearchDialog::directionButton(SearchDirection direction) const {
    for (const auto& [value, button] : directionButtons_)
        if (value == direction) return button;
    return nullptr;
}

QRadioButton* GridSearchDialog::scopeButton(SearchScope scope) const {
    for (const auto& [value, button] : scopeButtons_)
        if (value == scope) return button;
    return nullptr;
}

SearchOptions GridSearchDialog::options() const {
    SearchOptions options;
    // The radio buttons of a group are exclusive, so at most one sets the value; with none checked
    // the SearchOptions default stays.
    for (const auto& [value, button] : directionButtons_)
        if (button->isChecked()) options.direction = value;
    for (const auto& [value, button] : scopeButtons_)
        if (button->isChecked()) options.scope = value;
    options.caseSensitive = caseSensitive_->isChecked();
    options.wholeWords = wholeWords_->isChecked();
    options.matchFromFirstChar = fromFirstChar_->isChecked();
    options.findInFixedCells = fixedCells_->isChecked();
    return options;
}

void GridSearchDialog::popUp() {
    show();
    raise();
    activateWindow();
    textToFind_->setFocus();
    textToFind_->selectAll();
}

void GridSearchDialog::CancelClick() {
    reject();
}

std::optional<CellPos> GridSearchDialog::startCell() const {
    const std::optional<CellPos> current = host_.currentCell();
    // A found caption at (c, 0) makes the view current at (c, row). While the view still stands at
    // (c, row), the search goes on from (c, 0), not from the data cell.
    if (lastFound_ && current == currentAfterFind_) return lastFound_;
    return current;
}

void GridSearchDialog::forgetLastFound() {
    lastFound_.reset();
    currentAfterFind_.reset();
}

std::optional<CellPos> GridSearchDialog::findNextCell() {
    const TableGrid* grid = host_.grid();
    if (!grid) return std::nullopt;
    const std::string text = fromQt(textToFind_->text());
    const SearchOptions searchOptions = options();
    const std::optional<CellPos> current = startCell();
    const CellPos start = current.value_or(kTopLeft);
    const SearchFrom from =
        restartFromBeginning_ || !current ? SearchFrom::Beginning : SearchFrom::AfterCurrent;
    restartFromBeginning_ = false;

    if (const auto found = findNext(*grid, text, searchOptions, start, from)) {
        host_.setCurrentCell(*found);
        // currentAfterFind_ is read back from the host because the view may not make the found
        // cell itself current.
        lastFound_ = found;
        currentAfterFind_ = host_.currentCell();
        return found;
    }
    forgetLastFound();
    // A second search from the beginning decides the message. If the text is elsewhere in the
    // scope, the next Ok wraps around to the start.
    if (from == SearchFrom::AfterCurrent &&
        findNext(*grid, text, searchOptions, start, SearchFrom::Beginning)) {
        restartFromBeginning_ = true;
        dialogs_.showMessage(kNoMoreMessage + text);
    } else {
        dialogs_.showMessage(kNotFoundMessage + text);
    }
    return std::nullopt;
}

// ---- find ----

GridFindDialog::GridFindDialog(GridHost& host, Dialogs& dialogs, QWidget* parent)
    : GridSearchDialog(host, dialogs, "Find text",
                       {SearchScope::AllCells, SearchScope::CurrentRow, SearchScope::CurrentColumn}, parent) {
    wildcards_ = addOption("Match with &wildcards");
}

SearchOptions GridFindDialog::options() const {
    SearchOptions options = GridSearchDialog::options();
    options.wildcards = wildcards_->isChecked();
    return options;
}

void GridFindDialog::OkClick() {
    const auto found = findNextCell();
    // The dialog moves only after a successful find, and only when placing beside the found cell
    // is on.
    if (found && placedBesideFound_) placeBeside(host_.cellRectOnScreen(*found));
}

void GridFindDialog::placeBeside(const QRect& cell) {
    // A cell not shown on screen leaves the dialog where it is.
    if (cell.isEmpty()) return;
    constexpr int kGap = 8;
    const QSize size = frameGeometry().size();
    const QScreen* screen = QGuiApplication::screenAt(cell.center());
    // With no screen at the cell's centre, room is empty and neither clamping nor the containment
    // test applies.
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // Slides the window along the side it sits on so that as much of it as possible is on the screen.
    auto fitX = [&](int x) {
        // For a room spanning 0 to 1919 and a window 400 wide, x = 1700 becomes 1520. When the
        // window is wider than the screen, std::max keeps the upper bound at or above the lower
        // one, so the window is pinned to the left edge.
        return room.isEmpty()
                   ? x
                   : std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - size.width()));
    };
    auto fitY = [&](int y) {
        return room.isEmpty()
                   ? y
                   : std::clamp(y, room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    };
    // Only the coordinate along the side is fitted; the other is fixed by the gap, so a candidate
    // can still fall off the screen and be skipped.
    const QPoint candidates[] = {
        {cell.right() + 1 + kGap, fitY(cell.top())},             // right
        {cell.left() - kGap - size.width(), fitY(cell.top())},   // left
        {fitX(cell.left()), cell.bottom() + 1 + kGap},           // below
        {fitX(cell.left()), cell.top() - kGap - size.height()},  // above
    };
    // The first candidate that fits wholly on the screen wins, in the order right, left, below,
    // above.
    for (const QPoint& candidate : candidates)
        if (room.isEmpty() || room.contains(QRect(candidate, size))) {
            move(candidate);
            return;
        }
    // A screen too small for any of them: below the cell, kept on the screen even if it covers the cell.
    move(fitX(cell.left()), fitY(cell.bottom() + 1 + kGap));
}

// ---- replace ----

GridReplaceDialog::GridReplaceDialog(GridHost& host, Dialogs& dialogs, QWidget* parent)
    : GridSearchDialog(host, dialogs, "Replace text",
                       {SearchScope::AllCells, SearchScope::CurrentColumn, SearchScope::CurrentRow}, parent) {
    textToReplace_ = addTextRow("Text to replace");
    prompt_ = addOption("&Prompt on replace");
    replaceAllButton_ = addButton("Replace all");
    connect(replaceAllButton_, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { ReplaceAllClick(); }); });
}

void GridReplaceDialog::OkClick() {
    const auto found = findNextCell();
    if (!found) return;
    // Declining leaves the text unchanged but keeps lastFound_, so the next Ok searches on past
    // this cell.
    if (prompt_->isChecked() && !dialogs_.askYesNo(kPromptQuestion)) return;
    TableGrid* grid = host_.grid();
    // The grid is non-null here because findNextCell returns a cell only when the host had a grid.
    UndoStep step(*grid);
    // The row is repainted only when replaceInCell reports that it changed the text.
    if (replaceInCell(*grid, *found, fromQt(textToFind()->text()), fromQt(textToReplace_->text()), options()))
        host_.cellsChanged(found->row);
}

void GridReplaceDialog::ReplaceAllClick() {
    TableGrid* grid = host_.grid();
    if (!grid) return;
    const std::string text = fromQt(textToFind()->text());
    const std::string replacement = fromQt(textToReplace_->text());
    const bool prompt = prompt_->isChecked();
    int matched = 0;
    // However many cells it changes, one Replace all is taken back by one undo.
    UndoStep step(*grid);
    // The callback runs for each match and counts it. Its return value decides whether that cell
    // is replaced; with prompting, the cell is made current first so the user can see it.
    const auto changed =
        replaceAll(*grid, text, replacement, options(), startCell().value_or(kTopLeft), [&](CellPos cell) {
            ++matched;
            if (!prompt) return true;
            host_.setCurrentCell(cell);
            return dialogs_.askYesNo(kPromptQuestion);
        });
    // Prompting may have moved the current cell, so the next Ok starts from the view, not from an
    // older find.
    forgetLastFound();
    std::set<int> rows;
    // A set collects each changed row once, so a row with several replaced cells is repainted a
    // single time.
    for (const CellPos& cell : changed) rows.insert(cell.row);
    for (int row : rows) host_.cellsChanged(row);
    // The "not found" message depends on matches, not changes, so declining every prompt shows
    // nothing.
    if (matched == 0) dialogs_.showMessage(kNotFoundMessage + text);
}

}  // namespace rokkel
