/*
 * Ties the grid's undo history to the table model and the current cell: each undo or redo first
 * closes any open change, then applies the step inside a model reset when rows change, or signals
 * a full change otherwise.
 */
#include "table/gridundo.h"

#include <algorithm>

#include "table/tablegridmodel.h"

namespace rokkel {

GridUndo::GridUndo(TableGrid& grid, TableGridModel& model, CurrentSetter setCurrent, QObject* parent)
    : QObject(parent), history_(grid), model_(model), setCurrent_(std::move(setCurrent)) {}

void GridUndo::undo() {
    history_.endChange();
    show([this] { return history_.undo(); }, history_.undoChangesRows());
}

void GridUndo::redo() {
    history_.endChange();
    show([this] { return history_.redo(); }, history_.redoChangesRows());
}

void GridUndo::show(const std::function<std::optional<GridHistory::Place>()>& step, bool rowsChange) {
    std::optional<GridHistory::Place> place;
    if (rowsChange)
        model_.resetGrid([&] { place = step(); });
    else {
        place = step();
        if (place) model_.everythingChanged();
    }
    if (!place) return;
    const int rows = history_.grid().dataRowCount();
    // The place's row may no longer exist, so it is clamped into the data rows: place row 9 with 5
    // rows left makes row 5 current.
    if (rows > 0) setCurrent_(place->column, std::clamp(place->row, 1, rows));
}

}  // namespace rokkel
