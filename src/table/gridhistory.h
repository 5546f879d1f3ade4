#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel {

// The undo history of a table grid: at most kLimit steps, each one change the user made (a cell edit, a
// row inserted or deleted, a replace, an import, emptying the table). Once attached, the grid reports
// every change of its data cells and rows before making it, and the history keeps only what the change
// replaced: the old text of each changed cell, the old content of each emptied row, and deleted rows
// whole (their loaded record, texts and marks). Rows added are only counted. Undo and redo swap what is
// kept with what the grid holds, so the grid is never copied and redo costs no more than undo.
//
// Everything changed since the last endChange() forms one step; the grid's own endChange() ends it. A
// change made by code that never ends it still becomes a step of its own at the next end, undo or redo.
class GridHistory {
public:
    static constexpr int kLimit = 50;

    explicit GridHistory(TableGrid& grid);
    ~GridHistory();
    GridHistory(const GridHistory&) = delete;
    GridHistory& operator=(const GridHistory&) = delete;

    TableGrid& grid() { return grid_; }

    // Ends the change being recorded; an empty change makes no step.
    void endChange();

    // Where a step undone or redone took place: the cell to make current (column -1 when the step worked on
    // whole rows) and whether rows were added or removed, so that a view must be told of new rows.
    struct Place {
        int column = -1;
        int row = 0;
        bool rowsChanged = false;
    };
    std::optional<Place> undo();
    std::optional<Place> redo();
    void clear();

    int count() const { return static_cast<int>(steps_.size()); }
    bool canUndo() const { return done_ > 0 || !pending_.empty(); }
    bool canRedo() const { return pending_.empty() && done_ < steps_.size(); }
    // Whether the next undo or redo adds or removes rows (after the change being recorded has ended).
    bool undoChangesRows() const { return done_ > 0 && changesRows(steps_[done_ - 1]); }
    bool redoChangesRows() const { return done_ < steps_.size() && changesRows(steps_[done_]); }

private:
    friend class TableGrid;

    struct CellOp {
        int row;
        int column;
        std::optional<std::string> text;  // the cell's own text on the other side of the change
    };
    struct RowTextsOp {
        int row;
        std::int32_t record;
        std::uint32_t number;
        std::vector<std::pair<int, std::string>> texts;
    };
    struct RowOp {
        int row;
        bool present;         // whether the row is in the grid now
        TableGrid::Row kept;  // the row while it is out of the grid
    };
    using Op = std::variant<CellOp, RowTextsOp, RowOp>;
    using Step = std::vector<Op>;

    // Called by the grid before it changes.
    void cellChanging(int column, int row);
    void rowClearing(int row);
    void rowRemoving(int row);
    void rowAdded(int row);

    static bool changesRows(const Step& step);
    void swap(Op& op);
    static Place placeOf(const Op& op);
    void forgetWholeRows();

    TableGrid& grid_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are in effect; the rest were undone and can be redone
    Step pending_;          // the change being recorded
    // Rows of the pending change whose whole content is kept already (emptied or added by it): later
    // changes of their cells need nothing more.
    std::unordered_set<int> wholeRows_;
};

}  // namespace rokkel
