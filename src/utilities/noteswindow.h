#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace rokkel {

class Dialogs;

// The notes window: a scratch pad beside the table, loaded from and saved to text files.
class TNotesForm final : public QWidget {
    Q_OBJECT
public:
    explicit TNotesForm(Dialogs& dialogs);

    void showWindow();
    // The text as lines of 8-bit text.
    std::vector<std::string> lines() const;
    void setLines(const std::vector<std::string>& lines);

    // Handlers.
    void SpeedButton1Click();  // Open
    void SpeedButton2Click();  // Save
    void SpeedButton3Click();  // Clear

    QWidget* ToolBar1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

private:
    Dialogs& dialogs_;
};

}  // namespace rokkel
