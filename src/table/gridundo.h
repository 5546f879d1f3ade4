#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

namespace rokkel {

// The history of cell edits made by the user, at most 50. Undo and redo both put a stored text back into
// its cell and make that cell current. Row deletions are followed so that later entries still find their
// cells; an entry whose row is gone is dropped.
class GridUndo final : public QObject {
    Q_OBJECT
public:
    static constexpr int kLimit = 50;
    // Puts text into the cell (grid column and row) and makes it current.
    using CellSetter = std::function<void(int column, int gridRow, const QString& text)>;

    explicit GridUndo(CellSetter setter, QObject* parent = nullptr);

    void recordEdit(int column, int gridRow, const QString& oldText, const QString& newText);
    void undo() { stack_.undo(); }
    void redo() { stack_.redo(); }
    void rowRemoved(int gridRow);
    void clear() { stack_.clear(); }

    int count() const { return stack_.count(); }
    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }

private:
    class CellEdit;
    QUndoStack stack_;
    CellSetter setter_;
};

}  // namespace rokkel
