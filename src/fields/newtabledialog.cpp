/*
 * Builds the new table dialog at a fixed size, centred on the primary screen, and routes each
 * button through runCommand with the application's dialogs. Ok decides the new fields first, so a
 * refused count or definition file throws before anything changes. It then replaces the open
 * table's definitions, name, path, title and grid, offers Save as, and shows the field settings
 * window afresh. The dialog closes only when every step has completed.
 */
#include "fields/newtabledialog.h"

#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/application.h"
#include "app/mainwindow.h"
#include "fields/fieldsettingswindow.h"
#include "fields/newtable.h"
#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/qttext.h"

namespace rokkel {

TFormCreateNewDialog::TFormCreateNewDialog(Application& app) : QWidget(nullptr), app_(app) {
    setWindowTitle("Please enter fields count");
    setFont(QFont("MS Sans Serif", 8));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(407, 153);
    // There may be no primary screen; the window then stays where it was placed.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    RadioGroupFields = new QGroupBox("Fields", this);
    RadioGroupFields->setGeometry(8, 6, 391, 100);
    RadioEmpty = new QRadioButton("empty (enter field count)", RadioGroupFields);
    RadioEmpty->setGeometry(10, 24, 200, 21);
    // Empty is the default mode; showEvent gives the checked button the focus.
    RadioEmpty->setChecked(true);
    RadioImportIni = new QRadioButton("import field defs from *.ini", RadioGroupFields);
    RadioImportIni->setGeometry(10, 62, 200, 21);
    MaskEditFCount = new QLineEdit(RadioGroupFields);
    MaskEditFCount->setGeometry(214, 24, 80, 21);
    EditIniFName = new QLineEdit(RadioGroupFields);
    EditIniFName->setGeometry(214, 62, 136, 21);
    ButtonBrowseIni = new QPushButton("...", RadioGroupFields);
    ButtonBrowseIni->setGeometry(354, 62, 26, 21);
    Button1 = new QPushButton("Ok", this);
    Button1->setGeometry(236, 116, 75, 27);
    Button2 = new QPushButton("Cancel", this);
    Button2->setGeometry(320, 116, 75, 27);

    onClick(Button1, &TFormCreateNewDialog::Button1Click);
    onClick(Button2, &TFormCreateNewDialog::Button2Click);
    onClick(ButtonBrowseIni, &TFormCreateNewDialog::ButtonBrowseIniClick);
}

void TFormCreateNewDialog::onClick(QPushButton* button, void (TFormCreateNewDialog::*handler)()) {
    // Every button click runs its handler inside runCommand, so all three handlers are run the
    // same way.
    connect(button, &QPushButton::clicked, this,
            [this, handler] { runCommand(app_.dialogs(), [&] { (this->*handler)(); }); });
}

void TFormCreateNewDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    (RadioEmpty->isChecked() ? RadioEmpty : RadioImportIni)->setFocus();
}

void TFormCreateNewDialog::ButtonBrowseIniClick() {
    const auto chosen =
        app_.dialogs().openFile({"Ini file with field defs", "*.ini|*.ini|*.*|*.*", "", "", false});
    // A cancelled file dialog leaves the typed path as it was.
    if (chosen) EditIniFName->setText(pathToQt(*chosen));
}

void TFormCreateNewDialog::Button2Click() {
    // Cancel closes the dialog without touching the open table.
    close();
}

void TFormCreateNewDialog::Button1Click() {
    // Everything that can be refused is decided before the open table is touched.
    const std::vector<FieldDefinition> fields =
        RadioEmpty->isChecked() ? defaultNewTableFields(newTableFieldCount(fromQt(MaskEditFCount->text())))
                                : newTableFieldsFromDefinitionFile(pathFromQt(EditIniFName->text()));

    TForm1& form = app_.form1();
    Session& session = form.session();
    // The new table has not been read from a file, so the settings window's OK must not reload it.
    app_.formFieldSettings().setReloadOnApply(false);
    setNewTableDefinitions(session.definitions, fields);
    session.currentBaseName = newTableBaseName(session.newTableNumber);
    // This must follow the base name line, because the new path reuses only the previous path's
    // folder.
    session.currentFilePath = newTablePath(session.currentFilePath, session.currentBaseName);
    form.setWindowTitle("Rokkel " + toQt(session.currentBaseName));
    form.enableTableCommands();
    form.installNewTable(newTableGrid(fields));

    // If Save as is cancelled, the new table keeps the derived path and stays unsaved.
    const auto chosen =
        app_.dialogs().saveFile({"Save as", "*.dbc|*.dbc", "dbc", session.currentBaseName, true});
    if (chosen) {
        session.setCurrentFile(*chosen);
        form.setOpenedTitle();
        form.SaveDbc(*chosen);
    }
    // Rows still on show describe the table just discarded; showing the window afresh fills in the new one.
    app_.formFieldSettings().close();
    form.MenuItemFieldsClick();
    // If any step above throws, this line is not reached and the dialog stays open with its input.
    close();
}

}  // namespace rokkel
