#include "table/gridundo.h"

namespace rokkel {

class GridUndo::CellEdit final : public QUndoCommand {
public:
    CellEdit(GridUndo& owner, int column, int gridRow, QString oldText, QString newText)
        : owner_(owner), column_(column), row_(gridRow), old_(std::move(oldText)), new_(std::move(newText)) {}

    // The edit has already happened in the cell editor when it is recorded.
    void redo() override {
        if (isObsolete()) return;
        if (firstRedo_) {
            firstRedo_ = false;
            return;
        }
        owner_.setter_(column_, row_, new_);
    }
    void undo() override {
        if (!isObsolete()) owner_.setter_(column_, row_, old_);
    }

    // Returns false when the command's row is the removed one.
    bool followRemoval(int removedRow) {
        if (row_ == removedRow) return false;
        if (row_ > removedRow) --row_;
        return true;
    }

private:
    GridUndo& owner_;
    int column_;
    int row_;
    QString old_;
    QString new_;
    bool firstRedo_ = true;
};

GridUndo::GridUndo(CellSetter setter, QObject* parent) : QObject(parent), setter_(std::move(setter)) {
    stack_.setUndoLimit(kLimit);
}

void GridUndo::recordEdit(int column, int gridRow, const QString& oldText, const QString& newText) {
    stack_.push(new CellEdit(*this, column, gridRow, oldText, newText));
}

void GridUndo::rowRemoved(int gridRow) {
    for (int i = 0; i < stack_.count(); ++i) {
        // The stack hands out const commands; they are ours, and only their row number changes here.
        auto* edit = const_cast<CellEdit*>(static_cast<const CellEdit*>(stack_.command(i)));
        if (!edit->followRemoval(gridRow)) edit->setObsolete(true);
    }
}

}  // namespace rokkel
