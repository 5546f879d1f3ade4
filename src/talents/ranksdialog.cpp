/*
 * A window of five labelled line edits holding one talent's rank values, with no buttons. The
 * TForm17 editor fills it with setRanks and ties it to a slot number with tieTo. On closing,
 * FormCloseQuery reads the tied slot's talent box and hands that ID and the five values to the
 * editor's StoreRanks. Nothing is stored while no slot is tied.
 */
#include "talents/ranksdialog.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>

#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "talents/talenteditorwindow.h"

namespace rokkel {

TForm18::TForm18(TForm17& editor, Dialogs& dialogs) : QWidget(nullptr), editor_(editor), dialogs_(dialogs) {
    setWindowTitle("Ranks");
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(134, 175);
    move(448, 265);
    // Rows are 24 pixels apart, and each label sits 8 pixels below the top of its edit. Object
    // names count from 1, array positions from 0.
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLabel(QString("Rank %1").arg(i + 1), this);
        caption->move(0, 16 + 24 * i);
        caption->adjustSize();
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("Edit%1").arg(i + 1));
        edit->setGeometry(40, 8 + 24 * i, 57, 21);
        edits[static_cast<std::size_t>(i)] = edit;
    }
}

std::array<std::string, 5> TForm18::ranks() const {
    std::array<std::string, 5> values;
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = fromQt(edits[i]->text());
    return values;
}

void TForm18::setRanks(const std::array<std::string, 5>& ranks) {
    for (std::size_t i = 0; i < ranks.size(); ++i) edits[i]->setText(toQt(ranks[i]));
}

void TForm18::fillEmptyRanks(const QString& text) {
    for (QLineEdit* edit : edits)
        if (edit->text().isEmpty()) edit->setText(text);
}

void TForm18::FormCloseQuery() {
    if (tiedSlot_ == 0) return;
    // The talent ID is read from the slot's box at closing time, not when the dialog was filled.
    editor_.StoreRanks(fromQt(editor_.slot(tiedSlot_).talent->text()), ranks());
}

void TForm18::closeDialog() {
    FormCloseQuery();
    // hide() sends no close event, so closeEvent does not run FormCloseQuery a second time.
    hide();
}

void TForm18::closeEvent(QCloseEvent* event) {
    // Closed with the close box: the values go to the tied talent; the dialog always closes.
    runCommand(dialogs_, [this] { FormCloseQuery(); });
    event->accept();
}

}  // namespace rokkel
