#include "app/application.h"

#include "app/aboutbox.h"
#include "app/loadingwindow.h"
#include "app/mainwindow.h"
#include "app/mainwindowtablehost.h"
#include "fields/fieldsettingswindow.h"
#include "fields/newtabledialog.h"
#include "fields/presetwindow.h"
#include "spells/comparewindow.h"
#include "spells/copyspellwindow.h"

namespace rokkel {

Application::Application(Dialogs& dialogs, std::vector<std::string> arguments)
    : dialogs_(dialogs), arguments_(std::move(arguments)) {
    form1_ = std::make_unique<TForm1>(*this);
    formFieldSettings_ = std::make_unique<TFormFieldSettings>(*this);
    formCreateNewDialog_ = std::make_unique<TFormCreateNewDialog>(*this);
    loadDbcShow_ = std::make_unique<TLoadDbcShow>();
    presetForm_ = std::make_unique<TPresetForm>(*this);
    aboutBox_ = std::make_unique<TAboutBox>();
    spellTableHost_ = std::make_unique<MainWindowTableHost>(*form1_);
    copySpell_ = std::make_unique<TCopySpell>(*spellTableHost_, dialogs_);
    compareForm_ = std::make_unique<TCompareForm>(*spellTableHost_, dialogs_);
}

Application::~Application() = default;

}  // namespace rokkel
