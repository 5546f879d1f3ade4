#include "table/gridundo.h"

namespace rokkel {

GridUndo::GridUndo(CellSetter setter, QObject* parent) : QObject(parent), setter_(std::move(setter)) {}

void GridUndo::recordEdit(int column, int gridRow, const std::optional<std::string>& before,
                          const std::string& after) {
    // A new edit ends what could be redone.
    entries_.resize(done_);
    entries_.push_back(Entry{column, gridRow, before, after});
    if (entries_.size() > static_cast<std::size_t>(kLimit)) entries_.erase(entries_.begin());
    done_ = entries_.size();
}

void GridUndo::undo() {
    if (!canUndo()) return;
    const Entry& entry = entries_[--done_];
    setter_(entry.column, entry.row, entry.before);
}

void GridUndo::redo() {
    if (!canRedo()) return;
    const Entry& entry = entries_[done_++];
    setter_(entry.column, entry.row, entry.after);
}

void GridUndo::rowRemoved(int gridRow) {
    std::vector<Entry> kept;
    kept.reserve(entries_.size());
    std::size_t done = done_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.row == gridRow) {
            if (i < done_) --done;
            continue;
        }
        if (entry.row > gridRow) --entry.row;
        kept.push_back(std::move(entry));
    }
    entries_ = std::move(kept);
    done_ = done;
}

void GridUndo::clear() {
    entries_.clear();
    done_ = 0;
}

}  // namespace rokkel
