/*
 * A fixed-size window that launches the outside texture converter, with a picture, two line edits
 * for the source and destination, three note labels and two buttons. "Do it..." writes a batch
 * file holding the typed texts into the program's "extra" folder through writeConverterBatch, then
 * asks the shell's process service to start it. Both button clicks run their handler inside
 * runCommand with the window's Dialogs, so a thrown failure, such as the batch file not being
 * created, ends in that wrapper.
 */
#include "utilities/blpconverterwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "platform/shellservices.h"
#include "utilities/blpconverter.h"

namespace rokkel {

TForm20::TForm20(Dialogs& dialogs, ShellServices& shell)
    : QWidget(nullptr), dialogs_(dialogs), shell_(shell) {
    setWindowTitle("BLP Converter");
    setFixedSize(428, 241);

    // The picture: the program's own icon.
    auto* picture = new QLabel(this);
    picture->setGeometry(8, 8, 64, 64);
    // The icon is drawn at 48 by 48 inside a 64 by 64 label, and centred there.
    picture->setPixmap(windowIcon().pixmap(48, 48));
    picture->setAlignment(Qt::AlignCenter);

    auto* sourceLabel = new QLabel("Source File :", this);
    sourceLabel->setGeometry(84, 8, 330, 16);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(84, 24, 330, 21);
    auto* destinationLabel = new QLabel("Destination File :", this);
    destinationLabel->setGeometry(84, 52, 330, 16);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(84, 68, 330, 21);
    sourceLabel->setBuddy(Edit1);
    destinationLabel->setBuddy(Edit2);

    const char* notes[] = {
        "NOTE : I did NOT made image conveter, someone else did...",
        "What this form does is runs BLPConverter.exe with params typed here...",
        "Also note that BLPConverter.exe needs to be  located in this program dir \\extra"};
    // The notes stack 20 pixels apart, at y = 104, 124 and 144, above the buttons at y = 204.
    int y = 104;
    for (const char* note : notes) {
        auto* label = new QLabel(note, this);
        label->setGeometry(8, y, 412, 16);
        y += 20;
    }

    Button2 = new QPushButton("Do it...", this);
    Button2->setGeometry(250, 204, 80, 25);
    Button1 = new QPushButton("Cancel", this);
    Button1->setGeometry(336, 204, 80, 25);
    for (QPushButton* button : {Button1, Button2}) button->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { Button2Click(); }); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { Button1Click(); }); });
}

// Raising and activating as well as showing brings a window that is already open to the front.
void TForm20::showWindow() {
    show();
    raise();
    activateWindow();
}

void TForm20::Button2Click() {
    // The batch goes beside the program that shell names. The texts go in exactly as typed and
    // replace the previous batch each time.
    const std::filesystem::path programFolder = std::filesystem::path(shell_.programPath).parent_path();
    const std::filesystem::path batch =
        writeConverterBatch(programFolder, fromQt(Edit1->text()), fromQt(Edit2->text()));
    // A start result below 32 counts as failure: 2 shows the missing-converter message, while 33
    // or more shows nothing.
    if (shell_.processes->startProgram(batch) < 32)
        dialogs_.showError(converterMissingMessage(programFolder));
}

void TForm20::Button1Click() {
    close();
}

}  // namespace rokkel
