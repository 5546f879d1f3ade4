/*
 * Builds the program's application for tests, with its dialogs answered by a script and a
 * temporary folder at hand, plus shortcuts to the main form, its table grid and one cell's text.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/aboutbox.h"
#include "app/application.h"
#include "app/mainwindow.h"
#include "platform/scripteddialogs.h"
#include "support/tempdir.h"
#include "table/tablegrid.h"

namespace rokkel::test {

// The program's windows with scripted dialogs, started with the given arguments.
struct GuiFixture {
    explicit GuiFixture(std::vector<std::string> arguments = {})
        : app(std::make_unique<Application>(dialogs, std::move(arguments))) {}

    TForm1& form() { return app->form1(); }
    TableGrid& grid() { return *form().session().grid; }
    std::string cell(int column, int row) { return grid().text(column, row); }

    // Declared before app so it exists when app is built with it, and is destroyed only after app.
    ScriptedDialogs dialogs;
    TempDir dir;
    std::unique_ptr<Application> app;
};

}  // namespace rokkel::test
