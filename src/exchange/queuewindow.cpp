/*
 * Builds a tool window that holds an unwrapped plain-text editor and two buttons. Lines arrive
 * through addLine, and the user may edit them in place. Clear empties the text, and Export to file
 * writes the whole text to a chosen file. Both button handlers run through runCommand with the
 * window's dialogs.
 */
#include "exchange/queuewindow.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "platform/textareatext.h"
#include "util/files.h"

namespace rokkel {

// With no parent widget and the Qt::Tool flag, this is a window of its own.
TQueueForm::TQueueForm(Dialogs& dialogs) : QWidget(nullptr, Qt::Tool), dialogs_(dialogs) {
    setWindowTitle("Export Queue");
    setFont(QFont("MS Sans Serif", 8));
    resize(870, 640);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText("Clear");
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText("Export to file ");
    for (QToolButton* button : {SpeedButton2, SpeedButton1}) {
        button->setAutoRaise(true);
        bar->addWidget(button);
    }
    bar->addStretch(1);
    layout->addLayout(bar);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTabChangesFocus(true);  // Tab moves on, as in every text box of the program
    layout->addWidget(Memo1, 1);

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { SpeedButton2Click(); }); });
}

void TQueueForm::addLine(const std::string& line) {
    Memo1->appendPlainText(toQt(line));
}

std::string TQueueForm::queueText() const {
    return textAreaText(*Memo1->document());
}

void TQueueForm::SpeedButton1Click() {
    // The main window's dialog for DBC Patcher exports.
    auto chosen = dialogs_.saveFile(
        {"Export to DBC Patcher's format", "*.txt|*.txt|All Files|*.*", "txt", "", /*overwritePrompt=*/true});
    // A cancelled dialog writes nothing, and the queue text stays as it is.
    if (!chosen) return;
    // Splitting the text and joining it again puts CR LF between the lines in the file, whatever
    // separators queueText gives.
    writeFileSafely(*chosen, joinLinesCrLf(splitLines(queueText())));
}

void TQueueForm::SpeedButton2Click() {
    Memo1->clear();
}

}  // namespace rokkel
