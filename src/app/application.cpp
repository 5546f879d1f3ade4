#include "app/application.h"

#include "app/aboutbox.h"
#include "app/loadingwindow.h"
#include "app/mainwindow.h"
#include "app/talentcommands.h"
#include "fields/fieldsettingswindow.h"
#include "fields/newtabledialog.h"
#include "fields/presetwindow.h"
#include "talents/deletetalentdialog.h"
#include "talents/ranksdialog.h"
#include "talents/talenteditorwindow.h"

namespace rokkel {

Application::Application(Dialogs& dialogs, std::vector<std::string> arguments)
    : dialogs_(dialogs), arguments_(std::move(arguments)) {
    form1_ = std::make_unique<TForm1>(*this);
    formFieldSettings_ = std::make_unique<TFormFieldSettings>(*this);
    formCreateNewDialog_ = std::make_unique<TFormCreateNewDialog>(*this);
    loadDbcShow_ = std::make_unique<TLoadDbcShow>();
    presetForm_ = std::make_unique<TPresetForm>(*this);
    talentHost_ = std::make_unique<MainWindowTalentHost>(*form1_);
    form17_ = std::make_unique<TForm17>(*talentHost_, dialogs_);
    form18_ = std::make_unique<TForm18>(*form17_, dialogs_);
    form19_ = std::make_unique<TForm19>(*form17_, *talentHost_, dialogs_);
    form17_->setDialogs(*form18_, *form19_);
    aboutBox_ = std::make_unique<TAboutBox>();
}

Application::~Application() = default;

}  // namespace rokkel
