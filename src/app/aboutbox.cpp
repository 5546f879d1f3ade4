/*
 * Builds a fixed dialog of labels stacked above an OK button at the right; every widget is
 * parented to the dialog, so Qt deletes them with it.
 */
#include "app/aboutbox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rokkel {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About");
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel("<b>Rokkel by KOV</b>", this);
    layout->addWidget(product);
    layout->addWidget(new QLabel("Version 3.0 BETA", this));
    layout->addWidget(new QLabel("An editor for DBC tables. Free to use and to share.", this));
    layout->addWidget(new QLabel("Support: see the README that comes with Rokkel.", this));
    auto* ok = new QPushButton("OK", this);
    // Being the default button, OK also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace rokkel
