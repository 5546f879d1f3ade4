#include "fields/presetwindow.h"

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/application.h"
#include "app/mainwindow.h"
#include "fields/fieldsettingswindow.h"
#include "fields/presets.h"
#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "table/tablepaths.h"
#include "util/files.h"

namespace rokkel {

TPresetForm::TPresetForm(Application& app) : QWidget(nullptr), app_(app) {
    setWindowTitle("Load Preset");
    setFont(QFont("MS Sans Serif", 8));  // the main window's font; the captions need its narrow letters
    // Placed by hand, as the window was drawn: eleven items fill it from top to bottom.
    setFixedSize(151, 274);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    RadioGroup1 = new QGroupBox("Choose Type:", this);
    RadioGroup1->setGeometry(4, 2, 143, 238);
    items = new QButtonGroup(this);
    items->setExclusive(true);
    for (int i = 0; i < kPresetCount; ++i) {
        auto* item = new QRadioButton(toQt(presetInfo(i).caption), RadioGroup1);
        item->setGeometry(6, 18 + 19 * i, 134, 19);
        items->addButton(item, i);
    }
    SpeedButton1 = new QPushButton("LOAD", this);
    SpeedButton1->setGeometry(4, 244, 70, 26);
    SpeedButton2 = new QPushButton("CLOSE", this);
    SpeedButton2->setGeometry(77, 244, 70, 26);
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { runCommand(app_.dialogs(), [this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QPushButton::clicked, this,
            [this] { runCommand(app_.dialogs(), [this] { SpeedButton2Click(); }); });
}

int TPresetForm::chosenItem() const {
    return items->checkedId();
}

void TPresetForm::choose(int item) {
    if (QAbstractButton* button = items->button(item)) button->setChecked(true);
}

void TPresetForm::SpeedButton1Click() {
    const int item = chosenItem();
    if (item < 0) return;
    // Beside the file last opened with Open, or in the current folder before any was.
    const auto target =
        folderOf(app_.form1().session().lastOpenedPath) / std::string(presetInfo(item).fileName);
    writeFileSafely(target, presetText(item));
    close();
    app_.formFieldSettings().close();  // without its OK
    app_.form1().reloadTable();
}

void TPresetForm::SpeedButton2Click() {
    close();
}

}  // namespace rokkel
