/*
 * A fixed-size window with one line edit and Delete and Cancel buttons. Delete opens TalentPath
 * through the TForm17 editor and removes the rows whose ID matches the typed text. It then saves
 * through the host, reloads the editor's view and closes. Both handlers run through runCommand
 * with the shared Dialogs.
 */
#include "talents/deletetalentdialog.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "talents/talenteditorwindow.h"
#include "talents/talenttablehost.h"

namespace rokkel {

TForm19::TForm19(TForm17& editor, TalentTableHost& host, Dialogs& dialogs)
    : QWidget(nullptr), editor_(editor), host_(host), dialogs_(dialogs) {
    setWindowTitle("Form19");
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(251, 120);
    move(462, 357);
    auto* caption = new QLabel("Type ID of Talent to delete", this);
    caption->move(56, 8);
    caption->adjustSize();
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(64, 24, 105, 21);
    Button1 = new QPushButton("Delete", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(48, 56, 65, 25);
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(120, 56, 75, 25);
    for (QPushButton* button : {Button1, Button2}) button->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { Button2Click(); }); });
}

void TForm19::Button1Click() {
    // openTableToWrite throws when the file could not be read whole, so nothing is deleted or
    // saved then.
    editor_.openTableToWrite(editor_.TalentPath);
    editor_.DeleteRowsById(fromQt(Edit1->text()));
    host_.saveTable();
    // Reloads the editor's tab and slots from the files without asking for paths again.
    editor_.TabControl1Change();
    close();
}

void TForm19::Button2Click() {
    close();
}

}  // namespace rokkel
