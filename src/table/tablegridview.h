#pragma once

#include <QTableView>

namespace rokkel {

class TableGridModel;

// The view of the open table: fixed 17-pixel rows, the caption row as its header, column widths taken
// from a sample of rows so that opening a big table costs nothing extra.
class TableGridView final : public QTableView {
    Q_OBJECT
public:
    explicit TableGridView(QWidget* parent = nullptr);

    void setGridModel(TableGridModel* model);
    TableGridModel* gridModel() const { return model_; }

    // The grid's options; editing off while rows and cells are being picked.
    void setEditingAllowed(bool allowed);
    // Grid row and column of the current cell (row 0 when there is none).
    int currentGridRow() const;
    int currentGridColumn() const;
    void setCurrentCell(int column, int gridRow);
    // Whether a cell editor is open.
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    // The grid has no type-ahead search: a typed key that opens no editor goes nowhere.
    void keyboardSearch(const QString&) override {}

    void sizeColumnsFromSample();

    // The selected block of cells (grid columns and rows), or the current cell when nothing is selected;
    // false when there is neither.
    bool selectedBlock(int& firstColumn, int& firstRow, int& lastColumn, int& lastRow) const;

signals:
    void keyPressed(QKeyEvent* event, bool* handled);
    void keyReleased(QKeyEvent* event);
    void cellClicked(int column, int gridRow, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // A cell whose text is cut off shows it whole as a tooltip.
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFrozenColumn();

    TableGridModel* model_ = nullptr;
    // The row numbers, kept in view while the grid scrolls right: a view of column 0 laid over the grid.
    QTableView* frozen_ = nullptr;
};

}  // namespace rokkel
