#include <QApplication>
#include <cstring>
#include <string>
#include <vector>

#include "app/appinfo.h"
#include "app/application.h"
#include "app/mainwindow.h"
#include "platform/qtdialogs.h"
#include "util/process.h"

int main(int argc, char** argv) {
    rokkel::ignoreFileSizeSignal();
    // The unattended job ("/i") runs from scripts, often where there is no display at all.
    const bool unattended = argc > 1 && std::strcmp(argv[1], "/i") == 0;
    if (unattended && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(rokkel::kApplicationTitle);
    QApplication::setWindowIcon(rokkel::applicationIcon());

    // The arguments as bytes, after Qt has taken its own options out of them.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    rokkel::QtDialogs dialogs;
    rokkel::Application app(dialogs, std::move(arguments));
    dialogs.setParent(&app.form1());
    app.form1().show();
    return qtApp.exec();
}
