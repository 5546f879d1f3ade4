#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace rokkel {

class Dialogs;
class SpellTableHost;

// The copy spell window: appends a copy of every record whose ID (the text of the first field) is the one
// typed, under the new ID typed. The table gains the rows; nothing is saved and nothing is said.
class TCopySpell final : public QWidget {
    Q_OBJECT
public:
    TCopySpell(SpellTableHost& host, Dialogs& dialogs);

    // Handlers.
    void Button1Click();  // Copy
    void Button2Click();  // Exit

    QLineEdit* Edit1 = nullptr;  // the ID to copy
    QLineEdit* Edit2 = nullptr;  // the ID the copy gets
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    SpellTableHost& host_;
};

}  // namespace rokkel
