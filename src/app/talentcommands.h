#pragma once

#include "talents/talenttablehost.h"

namespace rokkel {

class TForm1;

// The talent editor's way into the main window: its tables are opened, changed and saved there.
class MainWindowTalentHost final : public TalentTableHost {
public:
    explicit MainWindowTalentHost(TForm1& form) : form_(form) {}

    void openTable(const std::string& path) override;
    bool tableReadWhole() const override;
    const TableGrid& table() override;
    const FieldDefinitionTable& definitions() override;
    void changeTable(const std::function<void(TableGrid&)>& change) override;
    void saveTable() override;
    char decimalSeparator() const override;

private:
    TForm1& form_;
};

}  // namespace rokkel
