/*
 * A QTableView for the open table. It has fixed-height rows with the vertical header hidden and
 * selects one block of cells at a time. A second table view showing only column 0 is laid over its
 * left edge, so that column stays in view while the grid scrolls right. The overlay shares the
 * grid's model and selection model, and its vertical scroll bar is tied to the grid's both ways.
 * placeFrozenColumn sizes and places it again whenever the grid or column 0 changes size. Grid
 * rows count from 1 and are always model row + 1, while columns keep the model's numbers. A key
 * press goes to the keyPressed signal first, whose handlers may claim it.
 */
#include "table/tablegridview.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <limits>
#include <vector>

#include "table/tablegridmodel.h"

namespace rokkel {

namespace {
// The header's resize mode is Fixed, so every row of the grid and of the overlay keeps this
// height.
constexpr int kRowHeight = 17;
// sizeColumnsFromSample measures at most this many rows from each end, so its cost does not grow
// with the table.
constexpr int kSampleRows = 12;
// Bounds for a sampled column width: a short text still gets 40 pixels, and a long one is cut at
// 320 and left to the tooltip.
constexpr int kMinColumnWidth = 40;
constexpr int kMaxColumnWidth = 320;
}  // namespace

TableGridView::TableGridView(QWidget* parent) : QTableView(parent) {
    // The vertical header is hidden, yet its default and minimum section sizes still set every
    // row's height.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A click on a caption selects the column, a drag over captions several.
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // One block of cells: dragged with the mouse, extended with Shift and the arrow keys (Shift+End and
    // Shift+Home to the ends of the rows). Shift+click marks cells instead; it leaves the block alone.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The view follows the scroll thumb while it is dragged.
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // model_ is still null here, so only the edit triggers are set; the model's editable flag is
    // left to a later call.
    setEditingAllowed(true);

    // As a child of the grid, the overlay is drawn over the grid and deleted with it.
    frozen_ = new QTableView(this);
    frozen_->setFocusPolicy(Qt::NoFocus);  // the keys stay with the grid
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    frozen_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    // Its width is copied from the grid's column 0, so its own header is not resizable.
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setSectionsClickable(false);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setSelectionMode(QAbstractItemView::SingleSelection);
    frozen_->setWordWrap(false);
    frozen_->setCornerButtonEnabled(false);
    // The overlay opens no editors itself; a double click is passed to the grid below.
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setFrameShape(QFrame::NoFrame);
    // The grid's viewport goes beneath the overlay, so the overlay paints on top of column 0.
    viewport()->stackUnder(frozen_);
    // The overlay stays hidden until a model with columns is set; placeFrozenColumn shows it.
    frozen_->hide();
    // Each vertical scroll bar drives the other, so both views show the same rows. The loop stops
    // because setValue emits valueChanged only when the value actually changes.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // Only column 0 is mirrored: when it is resized, the overlay takes the new width and is placed
    // again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section != 0) return;
        frozen_->setColumnWidth(0, size);
        placeFrozenColumn();
    });
    // The row numbers can still be edited: a double click there opens the grid's own editor.
    connect(frozen_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The index is from the shared model, so edit() opens the editor in the grid's own cell
        // under the overlay. Nothing opens while editing is switched off.
        if (editTriggers() != QAbstractItemView::NoEditTriggers) edit(index);
    });
}

void TableGridView::placeFrozenColumn() {
    // With no model, or a model with no columns, there is nothing to freeze.
    if (!model_ || model_->columnCount() == 0) return frozen_->hide();
    // It sits inside the frame, starting at the top of the header. It is as wide as column 0 and
    // as tall as header plus viewport, so it covers both the caption and the cells of column 0.
    frozen_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
    frozen_->show();
}

void TableGridView::resizeEvent(QResizeEvent* event) {
    // The base class lays out the viewport first, so the overlay's height uses the new viewport
    // height.
    QTableView::resizeEvent(event);
    placeFrozenColumn();
}

bool TableGridView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
        // A cell gets a tooltip only when its text is wider than the cell minus 6 pixels. Example:
        // a 100-pixel cell leaves 94, so 120 pixels of text shows a tooltip and 80 pixels hides
        // any open one.
        const int room = index.isValid() ? visualRect(index).width() - 6 : 0;
        if (!text.isEmpty() && viewport()->fontMetrics().horizontalAdvance(text) > room)
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        else
            QToolTip::hideText();
        // Tooltip events are consumed here in every case, so the base class's tooltip handling
        // never runs.
        return true;
    }
    return QTableView::viewportEvent(event);
}

void TableGridView::setGridModel(TableGridModel* model) {
    model_ = model;
    // setModel gives the grid a new selection model, so the overlay is handed it afterwards.
    // Sharing it keeps the row-number cells selected and current together with the grid.
    setModel(model);
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    // Hides the overlay's columns from 1 on, as many as the model has at this call.
    for (int c = 1; model && c < model->columnCount(); ++c) frozen_->setColumnHidden(c, true);
    // Later width changes of column 0, including those made by sizeColumnsFromSample, reach the
    // overlay through the sectionResized connection.
    frozen_->setColumnWidth(0, columnWidth(0));
    placeFrozenColumn();
}

void TableGridView::setEditingAllowed(bool allowed) {
    // The model's editable flag and the edit triggers change together; without a model, only the
    // triggers change.
    if (model_) model_->setEditable(allowed);
    setEditTriggers(allowed ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                            : QAbstractItemView::NoEditTriggers);
}

int TableGridView::currentGridRow() const {
    QModelIndex index = currentIndex();
    // Model row r is grid row r + 1, e.g. model row 0 is grid row 1.
    return index.isValid() ? index.row() + 1 : 0;
}

int TableGridView::currentGridColumn() const {
    QModelIndex index = currentIndex();
    // Columns keep the model's numbering; with no current cell the result is also 0.
    return index.isValid() ? index.column() : 0;
}

void TableGridView::setCurrentCell(int column, int gridRow) {
    if (!model_ || gridRow < 1) return;
    // Grid row 3 becomes model row 2.
    QModelIndex index = model_->index(gridRow - 1, column);
    setCurrentIndex(index);
    scrollTo(index);
}

void TableGridView::sizeColumnsFromSample() {
    if (!model_) return;
    const QFontMetrics metrics(font());
    const QFontMetrics headerMetrics(horizontalHeader()->font());
    // The first and the last rows: IDs and row numbers grow towards the end of a table.
    std::vector<int> rows;
    // The first rows: 0 to 11, or every row of a shorter table.
    for (int r = 0; r < std::min(model_->rowCount(), kSampleRows); ++r) rows.push_back(r);
    // The last rows, never starting before row 12, so no row is measured twice. Example: 30 rows
    // give rows 0–11 and 18–29; 20 rows give 0–11 and 12–19; 10 rows give 0–9 and nothing here.
    for (int r = std::max(model_->rowCount() - kSampleRows, kSampleRows); r < model_->rowCount(); ++r)
        rows.push_back(r);
    for (int c = 0; c < model_->columnCount(); ++c) {
        // The caption is measured in the header's font, the cells in the grid's font.
        int width = headerMetrics.horizontalAdvance(
            model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int r : rows)
            width = std::max(width, metrics.horizontalAdvance(
                                        model_->data(model_->index(r, c), Qt::DisplayRole).toString()));
        // Adds 12 pixels of padding, then clamps. Examples: 20 px gives 32, raised to 40; 100 px
        // gives 112; 400 px gives 412, cut to 320.
        setColumnWidth(c, std::clamp(width + 12, kMinColumnWidth, kMaxColumnWidth));
    }
}

void TableGridView::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    // The flag is read right after the emit, so only slots that run during it (direct connections)
    // can claim the key. An unclaimed key gets the base class's navigation and edit triggers.
    emit keyPressed(event, &handled);
    if (!handled) QTableView::keyPressEvent(event);
}

void TableGridView::keyReleaseEvent(QKeyEvent* event) {
    // Releases are reported and always passed on; unlike presses, they cannot be claimed.
    emit keyReleased(event);
    QTableView::keyReleaseEvent(event);
}

void TableGridView::mousePressEvent(QMouseEvent* event) {
    // The cell is found before the base class handles the press, so cellClicked reports the cell
    // under the pointer.
    QModelIndex index = indexAt(event->position().toPoint());
    if (event->modifiers() & Qt::ShiftModifier) {
        // Shift+click picks the cell; it does not stretch the selection to it. The cell becomes current.
        if (index.isValid() && event->button() == Qt::LeftButton) {
            // NoUpdate moves the current cell and leaves the selected block unchanged.
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            emit cellClicked(index.column(), index.row() + 1, event->modifiers());
        }
        // A Shift press never reaches the base class, whatever the button, so it neither selects
        // nor starts a drag.
        return;
    }
    // A plain press goes to the base class first, so selection and current cell are already
    // updated when cellClicked is emitted.
    QTableView::mousePressEvent(event);
    if (index.isValid() && event->button() == Qt::LeftButton)
        emit cellClicked(index.column(), index.row() + 1, event->modifiers());
}

void TableGridView::mouseMoveEvent(QMouseEvent* event) {
    // A drag with Shift held would stretch the selection from wherever the last plain press was.
    if (event->modifiers() & Qt::ShiftModifier) return;
    QTableView::mouseMoveEvent(event);
}

bool TableGridView::selectedBlock(int& firstColumn, int& firstRow, int& lastColumn, int& lastRow) const {
    // Ranges, not indexes: a whole big table selected is one range, not millions of cells.
    const QItemSelection selected = selectionModel() ? selectionModel()->selection() : QItemSelection{};
    if (selected.isEmpty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) return false;
        firstColumn = lastColumn = current.column();
        // Model row 4 is reported as grid row 5.
        firstRow = lastRow = current.row() + 1;
        return true;
    }
    // Starts from values any range beats and widens to the bounding box of all ranges. Example:
    // columns 2–3 over model rows 0–4 plus column 5 at row 7 give columns 2–5 and grid rows 1–8.
    firstColumn = firstRow = std::numeric_limits<int>::max();
    lastColumn = lastRow = -1;
    for (const QItemSelectionRange& range : selected) {
        firstColumn = std::min(firstColumn, range.left());
        lastColumn = std::max(lastColumn, range.right());
        firstRow = std::min(firstRow, range.top() + 1);
        lastRow = std::max(lastRow, range.bottom() + 1);
    }
    return true;
}

}  // namespace rokkel
