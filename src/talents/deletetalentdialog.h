#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace rokkel {

class Dialogs;
class TalentTableHost;
class TForm17;

// Removes every record with a given talent ID from Talent.dbc and saves it.
class TForm19 final : public QWidget {
    Q_OBJECT
public:
    TForm19(TForm17& editor, TalentTableHost& host, Dialogs& dialogs);

    void Button1Click();  // Delete
    void Button2Click();  // Cancel

    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    TForm17& editor_;
    TalentTableHost& host_;
    Dialogs& dialogs_;
};

}  // namespace rokkel
