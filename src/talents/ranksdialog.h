#pragma once

#include <QWidget>
#include <array>
#include <string>

class QLineEdit;

namespace rokkel {

class Dialogs;
class TForm17;

// The Ranks dialog: the five rank values of one talent of the talent editor. It has no buttons; closing it
// stores the values into the talent of the slot it is tied to.
class TForm18 final : public QWidget {
    Q_OBJECT
public:
    TForm18(TForm17& editor, Dialogs& dialogs);

    std::array<std::string, 5> ranks() const;
    void setRanks(const std::array<std::string, 5>& ranks);
    // Puts text into every empty box.
    void fillEmptyRanks(const QString& text);

    // The slot it serves (1 to 28), 0 for none.
    int tiedSlot() const { return tiedSlot_; }
    void tieTo(int slotNumber) { tiedSlot_ = slotNumber; }

    // Closes it as the window's close box does, storing the values.
    void closeDialog();
    void FormCloseQuery();

    std::array<QLineEdit*, 5> edits{};  // Edit1 to Edit5

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TForm17& editor_;
    Dialogs& dialogs_;
    int tiedSlot_ = 0;
};

}  // namespace rokkel
