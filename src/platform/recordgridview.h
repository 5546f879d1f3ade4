#pragma once

#include <QTableView>
#include <memory>

namespace rokkel {

class RecordDataset;
class RecordDatasetModel;

// The record grid: shows a record set, one row per record and one column per field, and follows its
// changes unless the set's controls are frozen. A mouse press on a cell makes that record the current one
// and records the column, which the export queue's "Cell" takes.
class RecordGridView final : public QTableView {
    Q_OBJECT
public:
    RecordGridView(RecordDataset& dataset, QWidget* parent = nullptr);
    ~RecordGridView() override;

    // The field under the current column at the last mouse press, or -1 before any press on a cell.
    int pressedColumn() const { return pressedColumn_; }
    // What a mouse press on the cell (record, field) does.
    void pressCell(int recordIndex, int fieldIndex);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    RecordDataset& dataset_;
    std::unique_ptr<RecordDatasetModel> model_;
    int pressedColumn_ = -1;
};

}  // namespace rokkel
