// The main window's menu: every menu and item with its caption, shortcut and starting state.
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "app/mainwindow.h"

namespace rokkel {

// A null handler gives an action that does nothing when triggered. Otherwise each trigger runs the
// handler through command, which refreshes the status bar afterwards. The pointer to member is
// captured by value, so each action keeps its own handler.
QAction* TForm1::addCommand(QMenu* menu, const QString& caption, void (TForm1::*handler)(),
                            const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (handler)
        connect(action, &QAction::triggered, this,
                [this, handler] { command([this, handler] { (this->*handler)(); }); });
    return action;
}

void TForm1::createMenu() {
    QMenuBar* bar = menuBar();

    // The '&' in a caption marks the letter used with Alt to open that menu or item.
    QMenu* file = bar->addMenu("&File");
    MenuItemNewTable = addCommand(file, "&New", &TForm1::MenuItemNewTableClick);
    MenuItemOpenDbc = addCommand(file, "&Open *.dbc", &TForm1::MenuItemOpenDbcClick, QKeySequence("Ctrl+O"));
    Recent1 = file->addMenu("Recent");
    Recent1->addAction(QString());
    Recent1->menuAction()->setVisible(false);
    MenuItemReloadLastFile =
        addCommand(file, "&Reload", &TForm1::MenuItemReloadLastFileClick, QKeySequence("Ctrl+Alt+R"));
    MenuItemSave = addCommand(file, "&Save", &TForm1::MenuItemSaveClick, QKeySequence("Ctrl+S"));
    MenuItemSaveas = addCommand(file, "Save &as...", &TForm1::MenuItemSaveasClick);
    file->addSeparator();
    Exit1 = addCommand(file, "E&xit", &TForm1::Exit1Click);
    // These stay disabled until a table is open; enableTableCommands turns them on together with
    // the exports.
    for (QAction* a : {MenuItemReloadLastFile, MenuItemSave, MenuItemSaveas}) a->setEnabled(false);

    QMenu* edit = bar->addMenu("E&dit");
    Undo1 = addCommand(edit, "Undo", &TForm1::Undo1Click, QKeySequence("Ctrl+Z"));
    Redo1 = addCommand(edit, "Redo", &TForm1::Redo1Click, QKeySequence("Ctrl+Y"));
    Copy1 = addCommand(edit, "Copy", &TForm1::Copy1Click, QKeySequence("Ctrl+C"));
    Paste1 = addCommand(edit, "Paste", &TForm1::Paste1Click, QKeySequence("Ctrl+V"));
    edit->addSeparator();
    MenuItemFields = addCommand(edit, "Fields...", &TForm1::MenuItemFieldsClick);
    edit->addSeparator();
    MenuItemEmptytable = addCommand(edit, "Empty table", &TForm1::MenuItemEmptytableClick);

    QMenu* view = bar->addMenu("&View");
    Find1 = addCommand(view, "&Find", &TForm1::Find1Click, QKeySequence("Ctrl+F"));
    FindNext1 = addCommand(view, "Find and Replace", &TForm1::FindNext1Click, QKeySequence("Ctrl+R"));
    view->addSeparator();
    NotesForm1 = addCommand(view, "Notes", &TForm1::NotesForm1Click);
    view->addSeparator();
    HexConverter1 = addCommand(view, "Hex Converter", &TForm1::HexConverter1Click);
    view->addSeparator();
    GoTo1 = addCommand(view, "&Go to...", &TForm1::GoTo1Click, QKeySequence("Ctrl+G"));

    QMenu* spell = bar->addMenu("Spell.dbc");
    CopySpell1 = addCommand(spell, "Copy Spell", &TForm1::CopySpell1Click);
    Compare1 = addCommand(spell, "Compare", &TForm1::Compare1Click);

    QMenu* options = bar->addMenu("&Options");
    // This action and "Enable sorting" have no handler; their checked state is all they carry.
    // This one starts checked and hidden.
    Autoreloadonfieldschange1 = addCommand(options, "Auto reload on fields change");
    Autoreloadonfieldschange1->setCheckable(true);
    Autoreloadonfieldschange1->setChecked(true);
    Autoreloadonfieldschange1->setVisible(false);
    MakeDefaultProgram1 = addCommand(options, "Make this a default program to open DBC Files",
                                     &TForm1::MakethisadefaultprogramtoopenDBCFiles1Click);
    Enablesorting1 = addCommand(options, "Enable sorting");
    Enablesorting1->setCheckable(true);
    Enablesorting1->setVisible(false);
    Use1 = options->addMenu("Use");
    // A QActionGroup is exclusive by default, so checking one storage choice unchecks the other.
    // The group is a child of the submenu and is deleted with it.
    auto* storage = new QActionGroup(Use1);
    ClientDataSet2 = Use1->addAction("ClientDataSet");
    RxMemory1 = Use1->addAction("RxMemory");
    for (QAction* a : {ClientDataSet2, RxMemory1}) {
        a->setCheckable(true);
        storage->addAction(a);
    }
    ClientDataSet2->setChecked(true);
    Use1->menuAction()->setVisible(false);

    QMenu* import = bar->addMenu("&Import");
    ImportfromDBCPatchersformat1 =
        addCommand(import, "Import from DBC Patcher's format", &TForm1::ImportfromDBCPatchersformat1Click);
    ImportfromCSVCommaDelimited1 =
        addCommand(import, "Import from CSV (Comma Delimited)", &TForm1::ImportfromCSVCommaDelimited1Click);
    ImportfromCSVCommaDelimited1->setVisible(false);
    // Has no handler and serves as a divider line in the menu; choosing it does nothing.
    Dashes1 = addCommand(import, "------------------------");
    ImportfromnewPatchformat1 =
        addCommand(import, "Import from new Patch format", &TForm1::ImportfromnewPatchformat1Click);

    QMenu* exportMenu = bar->addMenu("E&xport");
    ExporttoCSV1 = exportMenu->addMenu("Export to CSV");
    MenuItemExporttotxt = addCommand(ExporttoCSV1, "Export All", &TForm1::MenuItemExporttotxtClick);
    Exportselectedline = addCommand(ExporttoCSV1, "Export selected", &TForm1::ExportselectedlineClick);
    // Both exports start disabled and are enabled by enableTableCommands once a table is open.
    MenuItemExporttotxt->setEnabled(false);
    Exportselectedline->setEnabled(false);
    ExportforDBCPatcher1 = exportMenu->addMenu("Export for DBC &Patcher");
    ExportCell1 = addCommand(ExportforDBCPatcher1, "Export &Selected Rows", &TForm1::ExportCell1Click);
    ExporttoNewPatchFormat1 = exportMenu->addMenu("Export to New Patch Format");
    All1 = addCommand(ExporttoNewPatchFormat1, "Export Selected", &TForm1::All1Click);
    ExportQueue1 = exportMenu->addMenu("Export Queue");
    QMenu* addToQueue = ExportQueue1->addMenu("Add to queue");
    Row2 = addCommand(addToQueue, "Row", &TForm1::Row2Click);
    Cell2 = addCommand(addToQueue, "Cell", &TForm1::Cell2Click);
    ShowQueue1 = addCommand(ExportQueue1, "Show Queue", &TForm1::ShowQueue1Click);
    ClearQueue2 = addCommand(ExportQueue1, "Clear Queue", &TForm1::ClearQueue2Click);
    ExporttoFile1 = addCommand(ExportQueue1, "Export to File", &TForm1::ExporttoFile1Click);
    // Hiding the submenu's own action hides the whole queue submenu with every item in it.
    ExportQueue1->menuAction()->setVisible(false);

    QMenu* tools = bar->addMenu("Tools");
    TalentEditor1 = addCommand(tools, "Talent Editor", &TForm1::alentEditor1Click);
    BLPConverter1 = addCommand(tools, "BLP Converter", &TForm1::BLPConverter1Click);
    BLPConverter1->setVisible(false);

    Editor1 = bar->addMenu("&Editor");
    Items1 = addCommand(Editor1, "&Items", &TForm1::Items1Click);
    Creatures1 = addCommand(Editor1, "&Creatures", &TForm1::Creatures1Click);
    GOs1 = addCommand(Editor1, "&GO's");
    LootTemplates1 = addCommand(Editor1, "&Quests", &TForm1::LootTemplates1Click);
    Editor1->addSeparator();
    QMenu* editorOptions = Editor1->addMenu("&Options");
    Generateupdatedmodeldatfile1 = addCommand(editorOptions, "Generate updated &Item.dat file",
                                              &TForm1::Generateupdatedmodeldatfile1Click);
    Generateupdatedcreaturedatfile1 = addCommand(editorOptions, "Generate updated &Creature.dat file",
                                                 &TForm1::Generateupdatedcreaturedatfile1Click);
    GenerateupdatedGOdatfile1 = addCommand(editorOptions, "Generate updated &GO.dat file",
                                           &TForm1::GenerateupdatedGOdatfile1Click);
    // Hides the whole Editor menu, including its Options submenu.
    Editor1->menuAction()->setVisible(false);

    QMenu* help = bar->addMenu("&Help");
    About1 = addCommand(help, "&About", &TForm1::About1Click);

    // The context menu is a child of the window. Its actions are not kept in fields, and its last
    // two entries have no handler.
    PopupMenu1 = new QMenu(this);
    addCommand(PopupMenu1, "Open in &Creature Editor", &TForm1::PopCreatureClick);
    addCommand(PopupMenu1, "Open in &Quest Editor", &TForm1::PopQuestClick);
    addCommand(PopupMenu1, "Open in &Item Editor");
    addCommand(PopupMenu1, "Open in &GO Editor");
}

}  // namespace rokkel
