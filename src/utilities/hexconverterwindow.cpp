/*
 * A small window that converts a number between integer text and hexadecimal digits. The user
 * types into Value and picks a direction with two radio buttons held in a button group. Convert
 * passes both to convertIntegerText and puts the answer in Result. The window is centred on the
 * primary screen when there is one.
 */
#include "utilities/hexconverterwindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "utilities/hexconversion.h"

namespace rokkel {

THexForm::THexForm(Dialogs& dialogs) : QWidget(nullptr), dialogs_(dialogs) {
    setWindowTitle("Hex Converter");
    setFixedSize(247, 168);
    // Without a primary screen the window keeps the position Qt gives it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* valueLabel = new QLabel("Value", this);
    valueLabel->setGeometry(8, 8, 110, 16);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(8, 24, 110, 21);
    auto* resultLabel = new QLabel("Result", this);
    resultLabel->setGeometry(128, 8, 110, 16);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(128, 24, 110, 21);
    valueLabel->setBuddy(Edit1);
    resultLabel->setBuddy(Edit2);

    RadioGroup1 = new QGroupBox("Choose Type of Convert", this);
    RadioGroup1->setGeometry(8, 54, 230, 68);
    auto* choices = new QHBoxLayout(RadioGroup1);
    integerToHex = new QRadioButton("Integer To Hex", RadioGroup1);
    hexToInteger = new QRadioButton("Hex To Integer", RadioGroup1);
    choices->addWidget(integerToHex);
    choices->addWidget(hexToInteger);
    // The button group keeps the two choices exclusive, and checking integerToHex at the start
    // means a direction is always chosen.
    auto* group = new QButtonGroup(this);
    group->addButton(integerToHex);
    group->addButton(hexToInteger);
    integerToHex->setChecked(true);

    Button1 = new QPushButton("Convert", this);
    Button1->setAutoDefault(false);
    Button1->setGeometry(86, 130, 75, 25);
    connect(Button1, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { Button1Click(); }); });
}

void THexForm::showWindow() {
    show();
    raise();
    activateWindow();
}

void THexForm::Button1Click() {
    // Any state but hexToInteger checked means integer to hex. So "-1" gives "FFFFFFFF", and
    // "FFFFFFFF" read the other way gives "-1".
    const ConvertDirection direction =
        hexToInteger->isChecked() ? ConvertDirection::HexToInteger : ConvertDirection::IntegerToHex;
    // A text that does not read stops here, and Result keeps what it had.
    Edit2->setText(toQt(convertIntegerText(fromQt(Edit1->text()), direction)));
}

}  // namespace rokkel
