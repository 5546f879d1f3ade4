#include "app/application.h"

#include "app/aboutbox.h"
#include "app/loadingwindow.h"
#include "app/mainwindow.h"

namespace rokkel {

Application::Application(Dialogs& dialogs, std::vector<std::string> arguments)
    : dialogs_(dialogs), arguments_(std::move(arguments)) {
    form1_ = std::make_unique<TForm1>(*this);
    loadDbcShow_ = std::make_unique<TLoadDbcShow>();
    aboutBox_ = std::make_unique<TAboutBox>();
}

Application::~Application() = default;

}  // namespace rokkel
