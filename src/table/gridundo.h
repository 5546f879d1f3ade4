#pragma once

#include <QObject>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rokkel {

// The history of cell edits made by the user, at most 50. Undo puts the cell's old bytes back (or, for a
// cell that showed what was loaded, lets it show that again), redo the new ones, and either makes the
// cell current. Row deletions are followed so that later entries still find their cells; an entry whose
// row is gone is dropped from the history at once, so it neither takes an undo nor counts toward the 50.
class GridUndo final : public QObject {
    Q_OBJECT
public:
    static constexpr int kLimit = 50;
    // Puts text into the cell (grid column and row), or with nothing lets it show what was loaded, and
    // makes it current.
    using CellSetter = std::function<void(int column, int gridRow, const std::optional<std::string>& text)>;

    explicit GridUndo(CellSetter setter, QObject* parent = nullptr);

    // An edit that has already happened: before is nothing when the cell had no text of its own.
    void recordEdit(int column, int gridRow, const std::optional<std::string>& before,
                    const std::string& after);
    void undo();
    void redo();
    void rowRemoved(int gridRow);
    void clear();

    int count() const { return static_cast<int>(entries_.size()); }
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < entries_.size(); }

private:
    struct Entry {
        int column;
        int row;
        std::optional<std::string> before;
        std::string after;
    };
    std::vector<Entry> entries_;
    std::size_t done_ = 0;  // entries_[0, done_) are in effect; the rest were undone and can be redone
    CellSetter setter_;
};

}  // namespace rokkel
