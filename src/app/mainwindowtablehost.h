#pragma once

#include "spells/spelltablehost.h"

namespace rokkel {

class TForm1;

// The spell windows' way to the main window's open table and its view.
class MainWindowTableHost final : public SpellTableHost {
public:
    explicit MainWindowTableHost(TForm1& form) : form_(form) {}

    TableGrid* table() override;
    void appendRows(int count, const std::function<void()>& change) override;

private:
    TForm1& form_;
};

}  // namespace rokkel
