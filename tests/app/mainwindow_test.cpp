#include <gtest/gtest.h>

#include <QMenuBar>
#include <QProgressBar>

#include "app/guifixture.h"
#include "support/dbcbuilder.h"
#include "table/tablegridview.h"

namespace rokkel::test {
namespace {

std::string twoFieldTable() {
    DbcBuilder dbc(2);
    dbc.record({1, dbc.string("Alpha")}).record({2, dbc.string("Beta")});
    return dbc.bytes();
}

TEST(MainWindow, StartsWithTitleAndPlaceholder) {
    GuiFixture gui;
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV v3.0  !!! BETA !!!");
    EXPECT_EQ(gui.form().size(), QSize(763, 553));
    EXPECT_FALSE(gui.form().MenuItemSave->isEnabled());
    EXPECT_FALSE(gui.form().MenuItemReloadLastFile->isEnabled());
    EXPECT_FALSE(gui.form().progressBar()->isVisible());
    EXPECT_EQ(gui.form().tableView(), nullptr);
}

TEST(MainWindow, OpenLoadsTableAndWritesDefinitionFile) {
    GuiFixture gui;
    auto path = gui.dir.write("Spell.dbc", twoFieldTable());
    gui.dialogs.answerFile(path.string());
    gui.form().MenuItemOpenDbc->trigger();

    ASSERT_EQ(gui.dialogs.shown().front().spec.title, "Open dbc file");
    EXPECT_EQ(gui.dialogs.shown().front().spec.filter, "*.dbc|*.dbc|all files|*.*");
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Spell");
    EXPECT_EQ(gui.form().session().lastOpenedPath, path.string());
    EXPECT_TRUE(gui.form().MenuItemSave->isEnabled());
    ASSERT_NE(gui.form().tableView(), nullptr);
    EXPECT_EQ(gui.grid().rowCount(), 3);
    EXPECT_EQ(gui.cell(0, 0), "Index");
    EXPECT_EQ(gui.cell(1, 0), "0");
    EXPECT_EQ(gui.cell(2, 2), "7");  // without definitions a string offset shows as a number
    EXPECT_TRUE(gui.dir.exists("Spell.ini"));
    EXPECT_EQ(gui.dir.read("Spell.ini"),
              "[Field name]\r\nField 0=0\r\nField 1=1\r\n\r\n[Field kind]\r\nField 0=ftInteger\r\nField 1=ftInteger\r\n\r\n"
              "[Field hex]\r\nField 0=0\r\nField 1=0\r\n\r\n");
}

}  // namespace
}  // namespace rokkel::test
