#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace rokkel {

class Dialogs;
struct ShellServices;

// The launcher of the outside texture converter: writes the batch file that runs it and starts that.
class TForm20 final : public QWidget {
    Q_OBJECT
public:
    // The batch file goes beside the program that shell names, and shell starts it.
    TForm20(Dialogs& dialogs, ShellServices& shell);

    void showWindow();

    // Handlers.
    void Button2Click();  // Do it...
    void Button1Click();  // Cancel

    QLineEdit* Edit1 = nullptr;  // source
    QLineEdit* Edit2 = nullptr;  // destination
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    Dialogs& dialogs_;
    ShellServices& shell_;
};

}  // namespace rokkel
