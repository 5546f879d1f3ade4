#include "app/application.h"

#include "app/aboutbox.h"
#include "app/loadingwindow.h"
#include "app/mainwindow.h"
#include "fields/fieldsettingswindow.h"
#include "fields/newtabledialog.h"
#include "fields/presetwindow.h"

namespace rokkel {

Application::Application(Dialogs& dialogs, std::vector<std::string> arguments)
    : dialogs_(dialogs), arguments_(std::move(arguments)) {
    form1_ = std::make_unique<TForm1>(*this);
    formFieldSettings_ = std::make_unique<TFormFieldSettings>(*this);
    formCreateNewDialog_ = std::make_unique<TFormCreateNewDialog>(*this);
    loadDbcShow_ = std::make_unique<TLoadDbcShow>();
    presetForm_ = std::make_unique<TPresetForm>(*this);
    aboutBox_ = std::make_unique<TAboutBox>();
}

Application::~Application() = default;

}  // namespace rokkel
