/*
 * Records the grid's changes as undo steps and replays them. The grid calls the hooks
 * (cellChanging, rowClearing, rowRemoving, rowAdded) before each change, and each one appends an
 * operation to pending_. endChange turns pending_ into a step, and undo or redo swap each
 * operation of a step with what the grid holds. wholeRows_ stops cells of rows that are already
 * kept whole from being recorded again within the same change.
 */
#include "table/gridhistory.h"

#include <algorithm>

namespace rokkel {

GridHistory::GridHistory(TableGrid& grid) : grid_(grid) {
    // The grid reports its changes through this pointer.
    grid_.history_ = this;
}

GridHistory::~GridHistory() {
    // The pointer is cleared only while it still points here, so a history attached to the same
    // grid later stays attached.
    if (grid_.history_ == this) grid_.history_ = nullptr;
}

void GridHistory::cellChanging(int column, int row) {
    if (wholeRows_.contains(row)) return;
    std::optional<std::string> before;
    // When the cell has no text of its own, before stays empty, and undo then removes the entry
    // rather than setting an empty text.
    if (const std::string* text = TableGrid::editedText(grid_.row(row), column)) before = *text;
    pending_.emplace_back(CellOp{row, column, std::move(before)});
}

void GridHistory::rowClearing(int row) {
    // When a row is emptied a second time in one change, the first and oldest content is the one
    // kept.
    if (!wholeRows_.insert(row).second) return;
    TableGrid::Row& rw = grid_.row(row);
    RowTextsOp op{row, rw.record, rw.number, {}};
    if (rw.extra) op.texts = std::move(rw.extra->texts);
    // The clear leaves the moved-from vector in a known empty state.
    if (rw.extra) rw.extra->texts.clear();
    pending_.emplace_back(std::move(op));
}

void GridHistory::rowRemoving(int row) {
    // Rows after it move up: the rows remembered as kept whole are no longer where they were.
    forgetWholeRows();
    pending_.emplace_back(RowOp{row, false, std::move(grid_.row(row))});
}

void GridHistory::rowAdded(int row) {
    pending_.emplace_back(RowOp{row, true, {}});
    // An added row has no old content, so later edits of its cells need no record.
    wholeRows_.insert(row);
}

void GridHistory::forgetWholeRows() {
    if (!wholeRows_.empty()) wholeRows_.clear();
}

void GridHistory::endChange() {
    forgetWholeRows();
    if (pending_.empty()) return;
    // A new change ends what could be redone.
    steps_.resize(done_);
    steps_.push_back(std::move(pending_));
    pending_.clear();
    // Past kLimit the oldest step goes: 51 steps become 50, and done_ becomes 50.
    if (steps_.size() > static_cast<std::size_t>(kLimit)) steps_.erase(steps_.begin());
    done_ = steps_.size();
}

void GridHistory::clear() {
    steps_.clear();
    pending_.clear();
    forgetWholeRows();
    done_ = 0;
}

void GridHistory::swap(Op& op) {
    ++grid_.revision_;  // an undone change is a change of the table too
    if (auto* cell = std::get_if<CellOp>(&op)) {
        TableGrid::Row& rw = grid_.row(cell->row);
        auto& texts = grid_.extraOf(rw).texts;
        auto it = std::lower_bound(texts.begin(), texts.end(), cell->column,
                                   [](const auto& entry, int c) { return entry.first < c; });
        const bool present = it != texts.end() && it->first == cell->column;
        // The exchange makes the same operation serve for both undo and redo. When neither the
        // cell nor the operation holds a text, nothing happens.
        if (present && cell->text) {
            std::swap(it->second, *cell->text);
        } else if (present) {
            cell->text = std::move(it->second);
            texts.erase(it);
        } else if (cell->text) {
            texts.emplace(it, cell->column, std::move(*cell->text));
            cell->text.reset();
        }
    } else if (auto* texts = std::get_if<RowTextsOp>(&op)) {
        TableGrid::Row& rw = grid_.row(texts->row);
        std::swap(rw.record, texts->record);
        std::swap(rw.number, texts->number);
        std::swap(grid_.extraOf(rw).texts, texts->texts);
    } else {
        auto& row = std::get<RowOp>(op);
        // Grid row 1 is rows_[0].
        auto at = grid_.rows_.begin() + (row.row - 1);
        if (row.present) {
            row.kept = std::move(*at);
            grid_.rows_.erase(at);
        } else {
            grid_.rows_.insert(at, std::move(row.kept));
            row.kept = {};
        }
        row.present = !row.present;
    }
}

bool GridHistory::changesRows(const Step& step) {
    return std::any_of(step.begin(), step.end(),
                       [](const Op& op) { return std::holds_alternative<RowOp>(op); });
}

GridHistory::Place GridHistory::placeOf(const Op& op) {
    if (const auto* cell = std::get_if<CellOp>(&op)) return {cell->column, cell->row, false};
    if (const auto* texts = std::get_if<RowTextsOp>(&op)) return {-1, texts->row, false};
    return {-1, std::get<RowOp>(op).row, true};
}

std::optional<GridHistory::Place> GridHistory::undo() {
    // An unfinished change becomes a step first, so it is the one undone. In redo, the same call
    // drops the steps that could be redone, and redo then finds nothing.
    endChange();
    if (done_ == 0) return std::nullopt;
    Step& step = steps_[--done_];
    // Undo ends at the earliest change of the step, so that change gives the place; redo takes the
    // last one.
    Place place = placeOf(step.front());
    // The operations are undone in reverse order, so indexes stay right: a cell edited after its
    // row was inserted is restored before that row is removed.
    for (auto op = step.rbegin(); op != step.rend(); ++op) {
        place.rowsChanged = place.rowsChanged || std::holds_alternative<RowOp>(*op);
        swap(*op);
    }
    return place;
}

std::optional<GridHistory::Place> GridHistory::redo() {
    endChange();
    if (done_ >= steps_.size()) return std::nullopt;
    Step& step = steps_[done_++];
    Place place = placeOf(step.back());
    for (auto& op : step) {
        place.rowsChanged = place.rowsChanged || std::holds_alternative<RowOp>(op);
        swap(op);
    }
    return place;
}

}  // namespace rokkel
