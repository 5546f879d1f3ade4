/*
 * Builds the items editor window: a Parse button and a Save button above a 5-row, 2-column table.
 * The table cannot be edited in place and takes all the spare height.
 */
#include "serverdata/itemseditorwindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rokkel {

TForm9::TForm9() : QWidget(nullptr) {
    setWindowTitle("Items Editor");
    setFont(QFont("MS Sans Serif", 8));
    resize(870, 640);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton("Parse", this);
    Button2 = new QPushButton("Save", this);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    StringGrid1 = new QTableWidget(5, 2, this);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(StringGrid1, 1);
}

}  // namespace rokkel
