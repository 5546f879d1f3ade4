#include <QApplication>
#include <string>
#include <vector>

#include "app/appinfo.h"
#include "app/application.h"
#include "app/mainwindow.h"
#include "platform/qtdialogs.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(rokkel::kApplicationTitle);

    // The arguments as bytes, after Qt has taken its own options out of them.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    rokkel::QtDialogs dialogs;
    rokkel::Application app(dialogs, std::move(arguments));
    dialogs.setParent(&app.form1());
    app.form1().show();
    return qtApp.exec();
}
