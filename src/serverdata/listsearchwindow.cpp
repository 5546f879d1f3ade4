/*
 * Implements the find window used on a creature editor pick list. The constructor builds the
 * search box, the direction radios (Forward checked at start) and the Find Next button. Each click
 * copies the list's texts, runs findNextListEntry from the current selection and moves the
 * selection to the match. TForm6 and TForm7 only set the caption; the model search also takes
 * focus onto Find Next when shown.
 */
#include "serverdata/listsearchwindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "serverdata/listsearch.h"

namespace rokkel {

ListSearchWindow::ListSearchWindow(Dialogs& dialogs, QComboBox* list, const QString& caption)
    : QWidget(nullptr), dialogs_(dialogs), list_(list) {
    setWindowTitle(caption);
    setFont(QFont("MS Sans Serif", 8));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Search for :", this));
    Edit1 = new QLineEdit(this);
    layout->addWidget(Edit1);
    Direction = new QGroupBox("Direction : ", this);
    auto* directions = new QVBoxLayout(Direction);
    Forward = new QRadioButton("Forward", Direction);
    Backward = new QRadioButton("Backward", Direction);
    directions->addWidget(Forward);
    directions->addWidget(Backward);
    Forward->setChecked(true);
    layout->addWidget(Direction);
    Button1 = new QPushButton("Find Next", this);
    layout->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { Button1Click(); }); });
}

void ListSearchWindow::Button1Click() {
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(list_->count()));
    // The texts are copied at each click, so the search always sees the list's current contents.
    for (int i = 0; i < list_->count(); ++i) entries.push_back(fromQt(list_->itemText(i)));
    const int found =
        findNextListEntry(entries, list_->currentIndex(), fromQt(Edit1->text()),
                          Backward->isChecked() ? SearchDirection::Backward : SearchDirection::Forward);
    // When nothing matches, the selection stays where it was and no message is shown.
    if (found >= 0) list_->setCurrentIndex(found);
}

TForm6::TForm6(Dialogs& dialogs, QComboBox* modelList)
    : ListSearchWindow(dialogs, modelList, "Search for Model :") {}

void TForm6::showEvent(QShowEvent* event) {
    // The base handler runs first. Then focus goes to Find Next each time the model search is
    // shown; the faction search does not do this.
    ListSearchWindow::showEvent(event);
    Button1->setFocus();
}

TForm7::TForm7(Dialogs& dialogs, QComboBox* factionList)
    : ListSearchWindow(dialogs, factionList, "Search for Faction") {}

}  // namespace rokkel
