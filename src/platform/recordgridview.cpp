/*
 * Shows a RecordDataset in a table view through a model that resets itself whenever the set's
 * change listener fires, so the grid reads the stored records anew instead of following single
 * edits. The view owns the model and detaches it before it is destroyed. A mouse press lets the
 * table handle the click first, then moves the set's cursor to the pressed record and keeps the
 * column.
 */
#include "platform/recordgridview.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>

#include "platform/qttext.h"
#include "platform/recorddataset.h"

namespace rokkel {

// The set's stored records as a read-only table; reset whenever the set reports a change.
class RecordDatasetModel final : public QAbstractTableModel {
public:
    explicit RecordDatasetModel(RecordDataset& dataset) : dataset_(dataset) {
        // The set and the grid go in either order at the end of the program.
        dataset_.setChangeListener([model = QPointer<RecordDatasetModel>(this)] {
            if (!model) return;
            model->beginResetModel();
            model->endResetModel();
        });
    }

    int rowCount(const QModelIndex& parent) const override {
        // An inactive set has no rows or columns, so data() is never asked for the cells of a
        // closed set.
        return parent.isValid() || !dataset_.active() ? 0 : dataset_.recordCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() || !dataset_.active() ? 0 : dataset_.fieldCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return toQt(dataset_.storedText(index.row(), index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= dataset_.fieldCount())
            return {};
        return toQt(dataset_.fieldSpec(section).name);
    }

private:
    RecordDataset& dataset_;
};

RecordGridView::RecordGridView(RecordDataset& dataset, QWidget* parent)
    : QTableView(parent), dataset_(dataset), model_(std::make_unique<RecordDatasetModel>(dataset)) {
    setModel(model_.get());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(17);
}

RecordGridView::~RecordGridView() {
    // model_ is destroyed before the QTableView base, so the view has to drop the model here or it
    // would keep pointing at a deleted one.
    setModel(nullptr);
}

void RecordGridView::pressCell(int recordIndex, int fieldIndex) {
    pressedColumn_ = fieldIndex;
    // The cursor moves first: a cursor change calls the listener, which resets the model and its
    // current index, so the index is set only afterwards.
    dataset_.moveTo(recordIndex);
    setCurrentIndex(model_->index(recordIndex, fieldIndex));
}

void RecordGridView::mousePressEvent(QMouseEvent* event) {
    // The cell is taken from the press position before the base handler runs.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    if (index.isValid()) pressCell(index.row(), index.column());
}

}  // namespace rokkel
