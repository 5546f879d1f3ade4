#pragma once

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rokkel {

class Dialogs;

// The hex converter: a 32-bit integer to hexadecimal digits and back.
class THexForm final : public QWidget {
    Q_OBJECT
public:
    explicit THexForm(Dialogs& dialogs);

    void showWindow();

    // Handlers.
    void Button1Click();  // Convert

    QLineEdit* Edit1 = nullptr;  // Value
    QLineEdit* Edit2 = nullptr;  // Result
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* integerToHex = nullptr;
    QRadioButton* hexToInteger = nullptr;
    QPushButton* Button1 = nullptr;

private:
    Dialogs& dialogs_;
};

}  // namespace rokkel
