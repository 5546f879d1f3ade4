#pragma once

#include <QObject>
#include <functional>

#include "table/gridhistory.h"

namespace rokkel {

class TableGridModel;

// The window side of a grid's undo history (gridhistory.h): undo and redo tell the view what changed and
// make the place of the step current. At most 50 steps; every change of the grid's cells and rows is
// recorded, and whoever makes one ends it with TableGrid::endChange() so that it becomes one step.
class GridUndo final : public QObject {
    Q_OBJECT
public:
    static constexpr int kLimit = GridHistory::kLimit;
    // Makes a cell current; column -1 keeps the current column.
    using CurrentSetter = std::function<void(int column, int gridRow)>;

    GridUndo(TableGrid& grid, TableGridModel& model, CurrentSetter setCurrent, QObject* parent = nullptr);

    void undo();
    void redo();
    void clear() { history_.clear(); }

    GridHistory& history() { return history_; }
    int count() const { return history_.count(); }
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }

private:
    void show(const std::function<std::optional<GridHistory::Place>()>& step, bool rowsChange);

    GridHistory history_;
    TableGridModel& model_;
    CurrentSetter setCurrent_;
};

}  // namespace rokkel
