/*
 * Presents a TableGrid to Qt views, shifting rows by one because grid row 0 holds the captions,
 * which go to the horizontal header. Texts are made from the grid for each request. User edits
 * come through setData, which makes each edit its own undo step and reports it through cellEdited.
 * Row insertions, removals and resets done by the program should go through appendRows,
 * removeGridRow or resetGrid, so that the view's begin and end notices surround the grid change;
 * other changes are announced with cellsChanged and everythingChanged.
 */
#include "table/tablegridmodel.h"

#include <QApplication>
#include <QPalette>

#include "platform/qttext.h"

namespace rokkel {

// The highlight colour is taken from the palette once, at construction.
TableGridModel::TableGridModel(TableGrid& grid, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      highlightColour_(QApplication::palette().color(QPalette::ToolTipBase)) {}

// A flat table: any valid parent has no children.
int TableGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.dataRowCount();
}

int TableGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.columnCount();
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int gridRow = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return toQt(grid_.text(index.column(), gridRow));
        case Qt::TextAlignmentRole: {
            const auto column = static_cast<std::size_t>(index.column());
            // Columns beyond rightAligned_ are left-aligned.
            const bool right = column < rightAligned_.size() && rightAligned_[column];
            return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
        }
        case Qt::BackgroundRole:
            // The highlight takes precedence over marks.
            if (highlightEnabled_ && gridRow == highlightedRow_) return highlightColour_;
            if (grid_.isMarked(index.column(), gridRow)) return markColour();
            return {};
        default:
            return {};
    }
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // There is no vertical header; the row numbers are grid column 0.
    if (orientation == Qt::Horizontal) return toQt(grid_.text(section, 0));
    return {};
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // editable_ applies to every cell, the row-number column included.
    if (editable_) f |= Qt::ItemIsEditable;
    return f;
}

bool TableGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int gridRow = index.row() + 1;
    const int column = index.column();
    // Compared as bytes: an editor closed without retyping leaves the cell exactly as it was.
    std::string after = fromQt(value.toString());
    std::string old = grid_.text(column, gridRow);
    // An unchanged text emits nothing and records no undo step.
    if (after == old) return false;
    std::optional<std::string> before;
    // before stays empty when the cell showed its loaded value, as cellEdited promises.
    if (grid_.isEdited(column, gridRow)) before = std::move(old);
    // The edit is one undo step of its own.
    grid_.endChange();
    grid_.setText(column, gridRow, after);
    grid_.endChange();
    emit dataChanged(index, index);
    emit cellEdited(column, gridRow, before, after);
    return true;
}

void TableGridModel::setHighlightedRow(int gridRow) {
    // While highlighting is off, only the stored row changes and no repaint is asked for.
    if (gridRow == highlightedRow_) return;
    int old = highlightedRow_;
    highlightedRow_ = gridRow;
    if (!highlightEnabled_) return;
    rowBackgroundChanged(old);
    rowBackgroundChanged(gridRow);
}

void TableGridModel::setHighlightEnabled(bool enabled) {
    if (enabled == highlightEnabled_) return;
    highlightEnabled_ = enabled;
    // Only the highlighted row's background depends on this flag.
    rowBackgroundChanged(highlightedRow_);
}

void TableGridModel::rowBackgroundChanged(int gridRow) {
    // Row 0 (none) and rows outside the grid are ignored.
    if (gridRow < 1 || gridRow > grid_.dataRowCount()) return;
    emit dataChanged(index(gridRow - 1, 0), index(gridRow - 1, grid_.columnCount() - 1),
                     {Qt::BackgroundRole});
}

void TableGridModel::cellsChanged(int gridRow) {
    if (gridRow < 1 || gridRow > grid_.dataRowCount()) return;
    emit dataChanged(index(gridRow - 1, 0), index(gridRow - 1, grid_.columnCount() - 1));
}

void TableGridModel::everythingChanged() {
    // An empty grid has no valid index, so nothing is emitted, not even the header change.
    if (grid_.dataRowCount() == 0) return;
    emit dataChanged(index(0, 0), index(grid_.dataRowCount() - 1, grid_.columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, grid_.columnCount() - 1);
}

void TableGridModel::appendRows(int count, const std::function<void()>& change) {
    // Nothing is inserted: the change still runs, without notices.
    if (count <= 0) return change();
    const int at = grid_.dataRowCount();
    beginInsertRows({}, at, at + count - 1);
    change();
    endInsertRows();
}

void TableGridModel::removeGridRow(int gridRow) {
    // gridRow must be a valid data row; the view is told before and after the grid erases it.
    beginRemoveRows({}, gridRow - 1, gridRow - 1);
    grid_.removeRow(gridRow);
    endRemoveRows();
}

void TableGridModel::resetGrid(const std::function<void()>& change) {
    // The whole model is reset, so the change may alter rows and columns in any way.
    beginResetModel();
    change();
    endResetModel();
}

}  // namespace rokkel
