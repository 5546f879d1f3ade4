#include "table/tablegridview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "table/tablegridmodel.h"

namespace rokkel {

namespace {
constexpr int kRowHeight = 17;
constexpr int kSampleRows = 12;
constexpr int kMinColumnWidth = 40;
constexpr int kMaxColumnWidth = 320;
}  // namespace

TableGridView::TableGridView(QWidget* parent) : QTableView(parent) {
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The view follows the scroll thumb while it is dragged.
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditingAllowed(true);
}

void TableGridView::setGridModel(TableGridModel* model) {
    model_ = model;
    setModel(model);
}

void TableGridView::setEditingAllowed(bool allowed) {
    if (model_) model_->setEditable(allowed);
    setEditTriggers(allowed ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                            : QAbstractItemView::NoEditTriggers);
}

int TableGridView::currentGridRow() const {
    QModelIndex index = currentIndex();
    return index.isValid() ? index.row() + 1 : 0;
}

int TableGridView::currentGridColumn() const {
    QModelIndex index = currentIndex();
    return index.isValid() ? index.column() : 0;
}

void TableGridView::setCurrentCell(int column, int gridRow) {
    if (!model_ || gridRow < 1) return;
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
    for (int r = 0; r < std::min(model_->rowCount(), kSampleRows); ++r) rows.push_back(r);
    for (int r = std::max(model_->rowCount() - kSampleRows, kSampleRows); r < model_->rowCount(); ++r)
        rows.push_back(r);
    for (int c = 0; c < model_->columnCount(); ++c) {
        int width = headerMetrics.horizontalAdvance(
            model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int r : rows)
            width = std::max(width, metrics.horizontalAdvance(
                                        model_->data(model_->index(r, c), Qt::DisplayRole).toString()));
        setColumnWidth(c, std::clamp(width + 12, kMinColumnWidth, kMaxColumnWidth));
    }
}

void TableGridView::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    emit keyPressed(event, &handled);
    if (!handled) QTableView::keyPressEvent(event);
}

void TableGridView::keyReleaseEvent(QKeyEvent* event) {
    emit keyReleased(event);
    QTableView::keyReleaseEvent(event);
}

void TableGridView::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton)
        emit cellClicked(index.column(), index.row() + 1, event->modifiers());
}

}  // namespace rokkel
