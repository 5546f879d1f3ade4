#include "app/application.h"

#include <QCoreApplication>

#include "app/aboutbox.h"
#include "app/loadingwindow.h"
#include "app/mainwindow.h"
#include "fields/fieldsettingswindow.h"
#include "fields/newtabledialog.h"
#include "fields/presetwindow.h"
#include "platform/qttext.h"
#include "platform/shellservices.h"
#include "utilities/blpconverterwindow.h"
#include "utilities/fileassociation.h"
#include "utilities/hexconverterwindow.h"
#include "utilities/noteswindow.h"

namespace rokkel {

Application::Application(Dialogs& dialogs, std::vector<std::string> arguments)
    : dialogs_(dialogs), arguments_(std::move(arguments)) {
    shell_ = std::make_unique<ShellServices>(ShellServices{makeSystemRegistry(rokkelRegistryOwner()),
                                                           makeSystemProcessStarter(),
                                                           pathFromQt(QCoreApplication::applicationFilePath())});
    form1_ = std::make_unique<TForm1>(*this);
    formFieldSettings_ = std::make_unique<TFormFieldSettings>(*this);
    formCreateNewDialog_ = std::make_unique<TFormCreateNewDialog>(*this);
    loadDbcShow_ = std::make_unique<TLoadDbcShow>();
    notesForm_ = std::make_unique<TNotesForm>(dialogs_);
    presetForm_ = std::make_unique<TPresetForm>(*this);
    form20_ = std::make_unique<TForm20>(dialogs_, *shell_);
    hexForm_ = std::make_unique<THexForm>(dialogs_);
    aboutBox_ = std::make_unique<TAboutBox>();
}

Application::~Application() = default;

}  // namespace rokkel
