#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel {

// The table grid as the view sees it: view row r is grid row r + 1 (grid row 0 is the horizontal header),
// view column c is grid column c. Texts are made only for the cells the view asks for.
class TableGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableGridModel(TableGrid& grid, QObject* parent = nullptr);

    static QColor markColour() { return QColor(0, 255, 255); }

    TableGrid& grid() { return grid_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void setEditable(bool editable) { editable_ = editable; }
    bool editable() const { return editable_; }
    // The current row painted in the highlight colour (grid row numbers; 0 for none).
    void setHighlightedRow(int gridRow);
    void setHighlightEnabled(bool enabled);
    // Columns whose texts are drawn at the right, as numbers are (grid columns).
    void setRightAligned(std::vector<bool> columns) { rightAligned_ = std::move(columns); }

    // Tell the view what the program changed behind its back.
    void cellsChanged(int gridRow);
    void everythingChanged();
    void removeGridRow(int gridRow);
    // Wraps a change that appends count rows to the grid.
    void appendRows(int count, const std::function<void()>& change);
    void resetGrid(const std::function<void()>& change);

signals:
    // A cell the user changed in its editor: grid column and row, its bytes before (nothing when it had no
    // text of its own and showed what was loaded) and after.
    void cellEdited(int column, int gridRow, const std::optional<std::string>& before,
                    const std::string& after);

private:
    void rowBackgroundChanged(int gridRow);

    TableGrid& grid_;
    bool editable_ = true;
    bool highlightEnabled_ = true;
    int highlightedRow_ = 0;
    QColor highlightColour_;
    std::vector<bool> rightAligned_;
};

}  // namespace rokkel
