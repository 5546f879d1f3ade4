/*
 * Builds a yes/no box centred on the primary screen that asks whether to generate a name list now.
 * Its kind text picks one of the three generators handed to setGenerators; "&Yes" shows that
 * generator and runs its first button's handler, and both buttons close the box. The clicks are
 * routed through runCommand with the dialogs.
 */
#include "serverdata/askdialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/errorhandler.h"
#include "serverdata/namelistwindow.h"

namespace rokkel {

TAskDiag::TAskDiag(Dialogs& dialogs) : QWidget(nullptr), dialogs_(dialogs) {
    setWindowTitle("AskDiag");
    setFont(QFont("MS Sans Serif", 8));
    resize(340, 122);
    // Centring uses the window's own rect, so the size has to be set before this.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Would u like to generate Creature.dat file now? ", this));
    layout->addWidget(new QLabel("It's takes just a few seconds...", this));
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton("&Yes", this);
    Button2 = new QPushButton("&No", this);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { Button2Click(); }); });
}

void TAskDiag::setGenerators(NameListWindow* items, NameListWindow* creatures, NameListWindow* gameObjects) {
    items_ = items;
    creatures_ = creatures;
    gameObjects_ = gameObjects;
}

void TAskDiag::Button1Click() {
    NameListWindow* generator = nullptr;
    // An unknown kind, or a generator not set yet, leaves generator null, and Yes then only closes
    // the box.
    if (kind == "creatures")
        generator = creatures_;
    else if (kind == "items")
        generator = items_;
    else if (kind == "go")
        generator = gameObjects_;
    if (generator) {
        generator->show();
        generator->Button1Click();
    }
    close();
}

void TAskDiag::Button2Click() {
    close();
}

}  // namespace rokkel
