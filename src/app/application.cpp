/*
 * The constructor creates the shell services and then every window, handing each the objects it
 * needs either as constructor arguments or through set calls made once both sides exist. Many
 * windows take the main window's record dataset or a combo box of a window made before them, so
 * these dependencies fix the order of construction. The destructor is defaulted here, where all
 * window types are complete, as unique_ptr requires.
 */
#include "app/application.h"

#include <QCoreApplication>

#include "app/aboutbox.h"
#include "app/loadingwindow.h"
#include "app/mainwindow.h"
#include "app/mainwindowtablehost.h"
#include "app/talentcommands.h"
#include "exchange/queuewindow.h"
#include "fields/fieldsettingswindow.h"
#include "fields/newtabledialog.h"
#include "fields/presetwindow.h"
#include "platform/qttext.h"
#include "platform/shellservices.h"
#include "serverdata/askdialog.h"
#include "serverdata/creatureeditorwindow.h"
#include "serverdata/itemseditorwindow.h"
#include "serverdata/listsearchwindow.h"
#include "serverdata/namelistwindow.h"
#include "serverdata/questeditorwindow.h"
#include "spells/comparewindow.h"
#include "spells/copyspellwindow.h"
#include "talents/deletetalentdialog.h"
#include "talents/ranksdialog.h"
#include "talents/talenteditorwindow.h"
#include "utilities/blpconverterwindow.h"
#include "utilities/fileassociation.h"
#include "utilities/hexconverterwindow.h"
#include "utilities/noteswindow.h"

namespace rokkel {

Application::Application(Dialogs& dialogs, std::vector<std::string> arguments)
    : dialogs_(dialogs), arguments_(std::move(arguments)) {
    // Built before any window because form20_ is handed it; it bundles the system registry, the
    // process starter and the program's own path from Qt.
    shell_ = std::make_unique<ShellServices>(ShellServices{makeSystemRegistry(rokkelRegistryOwner()),
                                                           makeSystemProcessStarter(),
                                                           pathFromQt(QCoreApplication::applicationFilePath())});
    // Comes first: recordDataset() and both hosts are taken from it.
    form1_ = std::make_unique<TForm1>(*this);
    formFieldSettings_ = std::make_unique<TFormFieldSettings>(*this);
    formCreateNewDialog_ = std::make_unique<TFormCreateNewDialog>(*this);
    form5_ = std::make_unique<TForm5>(dialogs_, form1_->recordDataset());
    // Needs form5_ to exist already, since it is handed its ComboFaction; form6_ below takes its
    // ComboModel in the same way.
    form7_ = std::make_unique<TForm7>(dialogs_, form5_->ComboFaction);
    itemDat_ = std::make_unique<TItemDat>(dialogs_, form1_->recordDataset());
    form6_ = std::make_unique<TForm6>(dialogs_, form5_->ComboModel);
    // The link back from form5_ can only be set once form6_ and form7_ exist.
    form5_->setSearchWindows(form6_.get(), form7_.get());
    form8_ = std::make_unique<TForm8>(dialogs_, form1_->recordDataset());
    form9_ = std::make_unique<TForm9>();
    loadDbcShow_ = std::make_unique<TLoadDbcShow>();
    creaturesDat_ = std::make_unique<TCreaturesDat>(dialogs_, form1_->recordDataset());
    askDiag_ = std::make_unique<TAskDiag>(dialogs_);
    goDat_ = std::make_unique<TGODat>(dialogs_, form1_->recordDataset());
    // Set after the three generator windows above have all been made.
    askDiag_->setGenerators(itemDat_.get(), creaturesDat_.get(), goDat_.get());
    notesForm_ = std::make_unique<TNotesForm>(dialogs_);
    queueForm_ = std::make_unique<TQueueForm>(dialogs_);
    presetForm_ = std::make_unique<TPresetForm>(*this);
    talentHost_ = std::make_unique<MainWindowTalentHost>(*form1_);
    form17_ = std::make_unique<TForm17>(*talentHost_, dialogs_);
    form18_ = std::make_unique<TForm18>(*form17_, dialogs_);
    form19_ = std::make_unique<TForm19>(*form17_, *talentHost_, dialogs_);
    // form18_ and form19_ are built on form17_, so form17_ receives them only afterwards.
    form17_->setDialogs(*form18_, *form19_);
    form20_ = std::make_unique<TForm20>(dialogs_, *shell_);
    hexForm_ = std::make_unique<THexForm>(dialogs_);
    aboutBox_ = std::make_unique<TAboutBox>();
    spellTableHost_ = std::make_unique<MainWindowTableHost>(*form1_);
    copySpell_ = std::make_unique<TCopySpell>(*spellTableHost_, dialogs_);
    compareForm_ = std::make_unique<TCompareForm>(*spellTableHost_, dialogs_);
}

// Defaulted here so the header can do with forward declarations; members go in reverse declaration
// order, the main window last.
Application::~Application() = default;

}  // namespace rokkel
