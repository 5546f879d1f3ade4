/*
 * A tool window for notes: a flat tool bar of Open, Save and Clear over a non-wrapping plain text
 * box. Open and Save ask for a file through Dialogs, then load or save lines through notesfile.
 * The text moves through lines() and setLines(), which turn the box's text into 8-bit lines and
 * back. Each button click runs its handler inside runCommand with the window's Dialogs, so a
 * failed load or save ends in that wrapper.
 */
#include "utilities/noteswindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "utilities/notesfile.h"

namespace rokkel {

namespace {

FileDialogSpec noteDialog(const char* title) {
    FileDialogSpec spec;
    spec.title = title;
    // The filter is written as description|pattern pairs: text files first, then all files.
    spec.filter = "Text File(*.txt)|*.txt|All Files (*.*)|*.*";
    spec.defaultExtension = "txt";
    // Saving over an existing file does not ask first.
    spec.overwritePrompt = false;
    return spec;
}

}  // namespace

TNotesForm::TNotesForm(Dialogs& dialogs) : QWidget(nullptr, Qt::Tool), dialogs_(dialogs) {
    setWindowTitle("Notes window");
    resize(349, 341);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QWidget(this);
    ToolBar1->setFixedHeight(23);
    layout->addWidget(ToolBar1);
    int x = 0;
    // Buttons are 57 pixels wide and placed left to right: Open at x = 0, Save at 57, Clear at
    // 114. Each click calls the given member handler through its pointer.
    auto addButton = [&](const char* caption, void (TNotesForm::*handler)()) {
        auto* button = new QPushButton(caption, ToolBar1);
        button->setFlat(true);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);  // tool bar buttons leave the focus in the text
        button->setGeometry(x, 0, 57, 23);
        x += 57;
        connect(button, &QPushButton::clicked, this,
                [this, handler] { runCommand(dialogs_, [this, handler] { (this->*handler)(); }); });
        return button;
    };
    SpeedButton1 = addButton("Open", &TNotesForm::SpeedButton1Click);
    SpeedButton2 = addButton("Save", &TNotesForm::SpeedButton2Click);
    SpeedButton3 = addButton("Clear", &TNotesForm::SpeedButton3Click);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);  // Tab moves on, as in the program's other text boxes
    layout->addWidget(Memo1);
}

void TNotesForm::showWindow() {
    show();
    raise();
    activateWindow();
}

std::vector<std::string> TNotesForm::lines() const {
    // The raw text keeps no-break spaces as they are; paragraphs end with the paragraph separator.
    QString text = Memo1->document()->toRawText();
    // Both separators become '\n', so noteBoxLines splits paragraphs and soft line breaks alike.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return noteBoxLines(fromQt(text));
}

void TNotesForm::setLines(const std::vector<std::string>& lines) {
    // Every line is followed by '\n', so a last empty line still shows in the box.
    Memo1->setPlainText(toQt(noteBoxText(lines)));
}

void TNotesForm::SpeedButton1Click() {
    // A cancelled dialog gives no file and leaves the text alone.
    const std::optional<std::string> file = dialogs_.openFile(noteDialog("Open Note"));
    if (!file) return;
    setLines(loadNoteLines(*file));  // a file that cannot be read leaves the text as it was
}

void TNotesForm::SpeedButton2Click() {
    const std::optional<std::string> file = dialogs_.saveFile(noteDialog("Save Note"));
    if (!file) return;
    // Saving writes each line followed by CR LF.
    saveNoteLines(*file, lines());
}

void TNotesForm::SpeedButton3Click() {
    Memo1->clear();
}

}  // namespace rokkel
