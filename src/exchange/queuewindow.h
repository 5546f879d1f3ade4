#pragma once

#include <QWidget>
#include <string>

class QPlainTextEdit;
class QToolButton;

namespace rokkel {

class Dialogs;

// The export queue: DBC Patcher lines collected one by one in an editable text, written to one patch file
// at the end. Closing only hides it; the text stays until it is cleared.
class TQueueForm final : public QWidget {
    Q_OBJECT
public:
    explicit TQueueForm(Dialogs& dialogs);

    // Adds a line at the end of the queue text.
    void addLine(const std::string& line);
    // The queue text's bytes, lines separated by CR LF.
    std::string queueText() const;

    // Handlers.
    void SpeedButton1Click();  // Export to file
    void SpeedButton2Click();  // Clear

    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

private:
    Dialogs& dialogs_;
};

}  // namespace rokkel
