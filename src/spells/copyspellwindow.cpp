#include "spells/copyspellwindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "spells/recordcopy.h"
#include "spells/spelltablehost.h"

namespace rokkel {

namespace {
// Where the window first appears; it stays wherever the user moves it.
constexpr QPoint kPosition{240, 180};
}  // namespace

TCopySpell::TCopySpell(SpellTableHost& host, Dialogs& dialogs) : QWidget(nullptr), host_(host) {
    setWindowTitle("Copy Spell");
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(272, 137);
    move(kPosition);

    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    auto* sourceLabel = new QLabel("Spell to copy(Spell's ID) : ", this);
    sourceLabel->setBuddy(Edit1);
    auto* newLabel = new QLabel("New Spell ID", this);
    newLabel->setBuddy(Edit2);
    Button1 = new QPushButton("Copy", this);
    Button2 = new QPushButton("Exit", this);
    for (QPushButton* button : {Button1, Button2}) {
        button->setAutoDefault(false);
        button->setFixedSize(75, 25);
    }

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(sourceLabel, 0, 0);
    layout->addWidget(Edit1, 0, 1);
    layout->addWidget(newLabel, 1, 0);
    layout->addWidget(Edit2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addSpacing(16);
    buttons->addWidget(Button2);
    buttons->addStretch();
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(Button1, &QPushButton::clicked, this,
            [this, &dialogs] { runCommand(dialogs, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this, &dialogs] { runCommand(dialogs, [this] { Button2Click(); }); });
}

void TCopySpell::Button1Click() {
    // Before the first table is opened there is nothing to copy from.
    TableGrid* table = host_.table();
    if (!table) return;
    const std::string sourceId = fromQt(Edit1->text());
    const std::string newId = fromQt(Edit2->text());
    // The rows are those of the table as it is now: copies made by this press are not copied again.
    const std::vector<int> rows = rowsToCopy(*table, sourceId);
    if (rows.empty()) return;
    host_.appendRows(static_cast<int>(rows.size()), [&] { appendCopies(*table, rows, newId); });
}

void TCopySpell::Button2Click() {
    close();
}

}  // namespace rokkel
