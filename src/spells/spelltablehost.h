#pragma once

#include <functional>

namespace rokkel {

class TableGrid;

// What the spell windows need of the main window: its open table, and a way to add rows to it that the
// table's view takes notice of.
class SpellTableHost {
public:
    virtual ~SpellTableHost() = default;
    // The open table; nullptr while none has been opened.
    virtual TableGrid* table() = 0;
    // Runs change, which appends count rows to the open table, and lets the view show them.
    virtual void appendRows(int count, const std::function<void()>& change) = 0;
};

}  // namespace rokkel
