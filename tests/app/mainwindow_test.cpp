/*
 * Drives the main window through its menu actions and checks what a user would see. Some tests
 * open generated tables through the scripted open dialog, and others start the program with
 * arguments and call Button1Click to handle them. Results are read back from the grid, where row 0
 * holds headings and column 0 the record index. Each test also checks the definition file written
 * or left beside the table, and the messages the scripted dialogs collected. Tables that are
 * damaged, not tables at all, or given on the command line each take a different path.
 */
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QProgressBar>
#include <QTableWidget>

#include "app/guifixture.h"
#include "support/dbcbuilder.h"
#include "table/tablegridview.h"

namespace rokkel::test {
namespace {

// Two fields per record, the second a string offset. The tests read those offsets back as 1 for
// Alpha and 7 for Beta when no definitions say the field is a string.
std::string twoFieldTable() {
    DbcBuilder dbc(2);
    dbc.record({1, dbc.string("Alpha")}).record({2, dbc.string("Beta")});
    return dbc.bytes();
}

// Names both fields and marks field 1 as a string, so its offsets resolve to text. The lines end
// in CR LF like the files the program writes.
const char* kStringDefinitions =
    "[Field name]\r\nField 0=ID\r\nField 1=Name\r\n[Field kind]\r\nField 1=ftString\r\n";

// Searches every descendant action, not only direct children, and compares the full caption
// including its & marker. Returns null when nothing matches.
QAction* findMenuItem(QWidget* menuOwner, const QString& caption) {
    for (QAction* action : menuOwner->findChildren<QAction*>())
        if (action->text() == caption) return action;
    return nullptr;
}

TEST(MainWindow, StartsWithTitlePlaceholderAndDisabledTableCommands) {
    GuiFixture gui;
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV v3.0  !!! BETA !!!");
    EXPECT_EQ(gui.form().size(), QSize(763, 553));
    for (QAction* a : {gui.form().MenuItemSave, gui.form().MenuItemSaveas, gui.form().MenuItemReloadLastFile,
                       gui.form().MenuItemExporttotxt, gui.form().Exportselectedline})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // isVisibleTo asks whether the widget would show if the form did, so these checks hold
    // although the form is never shown.
    EXPECT_TRUE(gui.form().placeholderGrid()->isVisibleTo(&gui.form()));
    EXPECT_FALSE(gui.form().progressBar()->isVisibleTo(&gui.form()));
    // No table view exists until a table has been loaded.
    EXPECT_EQ(gui.form().tableView(), nullptr);
}

TEST(MainWindow, MenuHasCaptionsShortcutsAndHiddenItems) {
    GuiFixture gui;
    struct Item {
        const char* caption;
        const char* shortcut;
        bool visible;
    };
    // Captions are matched exactly with their & markers, and the dashed separator is a caption
    // like any other. An empty shortcut means the action has none.
    const Item items[] = {
        {"&Open *.dbc", "Ctrl+O", true},
        {"&Reload", "Ctrl+Alt+R", true},
        {"&Save", "Ctrl+S", true},
        {"Save &as...", "", true},
        {"Undo", "Ctrl+Z", true},
        {"Redo", "Ctrl+Y", true},
        {"&Find", "Ctrl+F", true},
        {"Find and Replace", "Ctrl+R", true},
        {"E&xit", "", true},
        {"Import from CSV (Comma Delimited)", "", false},
        {"------------------------", "", true},
        {"Auto reload on fields change", "", false},
        {"Enable sorting", "", false},
        {"BLP Converter", "", false},
        {"Export &Selected Rows", "", true},
        {"Export Selected", "", true},
    };
    for (const Item& item : items) {
        QAction* action = findMenuItem(gui.form().menuBar(), item.caption);
        ASSERT_NE(action, nullptr) << item.caption;
        EXPECT_EQ(action->shortcut().toString().toStdString(), item.shortcut) << item.caption;
        EXPECT_EQ(action->isVisible(), item.visible) << item.caption;
    }
    // The auto reload option starts checked even though its menu item is hidden.
    EXPECT_TRUE(gui.form().Autoreloadonfieldschange1->isChecked());
    // Whole submenus are hidden through their menu action rather than item by item.
    EXPECT_FALSE(gui.form().Editor1->menuAction()->isVisible());
    EXPECT_FALSE(gui.form().ExportQueue1->menuAction()->isVisible());
}

TEST(MainWindow, OpenLoadsTableAndWritesDefinitionFile) {
    GuiFixture gui;
    auto path = gui.dir.write("Spell.dbc", twoFieldTable());
    // The next file dialog returns this path, as if the user had picked it.
    gui.dialogs.answerFile(path.string());
    gui.form().MenuItemOpenDbc->trigger();

    ASSERT_EQ(gui.dialogs.shown().front().spec.title, "Open dbc file");
    // The filter holds description and pattern pairs separated by bars.
    EXPECT_EQ(gui.dialogs.shown().front().spec.filter, "*.dbc|*.dbc|all files|*.*");
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Spell");
    EXPECT_EQ(gui.form().session().lastOpenedPath, path.string());
    EXPECT_TRUE(gui.form().MenuItemSave->isEnabled());
    EXPECT_TRUE(gui.form().MenuItemExporttotxt->isEnabled());
    ASSERT_NE(gui.form().tableView(), nullptr);
    EXPECT_FALSE(gui.form().placeholderGrid()->isVisibleTo(&gui.form()));
    // Three rows: the heading row plus the two records. Without definitions the field headings are
    // the field numbers, and column 0 counts records from 1.
    EXPECT_EQ(gui.grid().rowCount(), 3);
    EXPECT_EQ(gui.cell(0, 0), "Index");
    EXPECT_EQ(gui.cell(1, 0), "0");
    EXPECT_EQ(gui.cell(0, 2), "2");
    EXPECT_EQ(gui.cell(2, 2), "7");  // without definitions a string offset shows as a number
    // The definition file gets the table's name with an .ini ending and is written at once. It
    // lists every field as a decimal integer named by its number, and each section ends with a
    // blank line.
    EXPECT_EQ(gui.dir.read("Spell.ini"),
              "[Field name]\r\nField 0=0\r\nField 1=1\r\n\r\n"
              "[Field kind]\r\nField 0=ftInteger\r\nField 1=ftInteger\r\n\r\n"
              "[Field hex]\r\nField 0=0\r\nField 1=0\r\n\r\n");
    EXPECT_TRUE(gui.dialogs.messages().empty());
}

TEST(MainWindow, OpenCancelledChangesNothing) {
    GuiFixture gui;
    // nullopt answers the open dialog as if it were cancelled.
    gui.dialogs.answerFile(std::nullopt);
    gui.form().MenuItemOpenDbc->trigger();
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV v3.0  !!! BETA !!!");
    EXPECT_FALSE(gui.form().MenuItemSave->isEnabled());
    EXPECT_TRUE(gui.form().placeholderGrid()->isVisibleTo(&gui.form()));
}

TEST(MainWindow, CommandLineOpensOneFileWithoutRewritingDefinitions) {
    TempDir dir;
    auto path = dir.write("Spell.dbc", twoFieldTable());
    dir.write("Spell.ini", kStringDefinitions);
    // Only the first argument is opened and the second is ignored. Button1Click is what handles
    // the command line here.
    GuiFixture gui({path.string(), "ignored"});
    gui.form().Button1Click();

    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Spell");
    EXPECT_EQ(gui.cell(1, 0), "ID");
    EXPECT_EQ(gui.cell(2, 1), "Alpha");
    // Opening from the command line reads the existing definitions and writes nothing back.
    EXPECT_EQ(dir.read("Spell.ini"), kStringDefinitions);
    // The command line open does not record a last opened path, yet Reload is still enabled.
    EXPECT_EQ(gui.form().session().lastOpenedPath, "");
    EXPECT_TRUE(gui.form().MenuItemReloadLastFile->isEnabled());
}

TEST(MainWindow, CommandLineWithMissingFileReportsAndKeepsRunning) {
    // "/I" is not the unattended job's switch: it is a file name like any other.
    GuiFixture gui({"/I"});
    // The click runs inside command(), and the failed open must arrive as exactly one error
    // dialog.
    gui.form().command([&] { gui.form().Button1Click(); });
    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    // rfind at position 0 checks only the start of the message, because the rest is the system's
    // reason.
    EXPECT_EQ(gui.dialogs.errors()[0].rfind("Cannot open file \"/I\". ", 0), 0u) << gui.dialogs.errors()[0];
    EXPECT_EQ(gui.form().tableView(), nullptr);
}

// Together with the test above, this shows the switch is matched case-sensitively: "/i" starts the
// job and "/I" does not.
TEST(MainWindow, CommandLineUnattendedSwitchIsNeverOpenedAsFile) {
    GuiFixture gui({"/i"});
    gui.form().command([&] { gui.form().Button1Click(); });
    // The unattended job runs instead, and without a table file it stops at once.
    EXPECT_EQ(gui.dialogs.messages(),
              std::vector<std::string>{
                  "No table file was given: /i must be followed by the table file and the patch file."});
    EXPECT_EQ(gui.form().tableView(), nullptr);
}

TEST(MainWindow, ReloadPicksUpEditedDefinitionFile) {
    GuiFixture gui;
    auto path = gui.dir.write("Spell.dbc", twoFieldTable());
    gui.dialogs.answerFile(path.string());
    gui.form().MenuItemOpenDbc->trigger();
    // Before the definitions exist, Alpha shows as its string offset.
    EXPECT_EQ(gui.cell(2, 1), "1");

    // The definition file is replaced after opening, and Reload reads it again instead of keeping
    // the earlier columns.
    gui.dir.write("Spell.ini", kStringDefinitions);
    gui.form().MenuItemReloadLastFile->trigger();
    EXPECT_EQ(gui.cell(2, 0), "Name");
    EXPECT_EQ(gui.cell(2, 1), "Alpha");
    EXPECT_EQ(gui.cell(2, 2), "Beta");
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Spell");
}

TEST(MainWindow, ByteFieldsShowInTitle) {
    GuiFixture gui;
    DbcBuilder dbc(3);
    // Three fields share one six-byte record. The first four bytes read as the little-endian
    // integer 7, and the second field's cell stays empty.
    dbc.recordSize(6).rawRecord(std::string("\x07\x00\x00\x00\x01\x02", 6));
    auto path = gui.dir.write("Bytes.dbc", dbc.bytes());
    gui.dialogs.answerFile(path.string());
    gui.form().MenuItemOpenDbc->trigger();
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Bytes with byte fields");
    EXPECT_EQ(gui.cell(1, 1), "7");
    EXPECT_EQ(gui.cell(2, 1), "");
    // The byte field note survives a reload.
    gui.form().MenuItemReloadLastFile->trigger();
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Bytes with byte fields");
}

TEST(MainWindow, DamagedFileShowsItsProblemAndWhatCouldBeRead) {
    GuiFixture gui;
    DbcBuilder dbc(2);
    dbc.record({1, 1}).record({2, 999});  // the second offset lies outside the string block
    // The string block is three bytes long, so offset 1 reads "a" and offset 999 falls outside it.
    dbc.stringBlock(std::string("\0a\0", 3));
    auto path = gui.dir.write("Bad.dbc", dbc.bytes());
    gui.dir.write("Bad.ini", "[Field kind]\r\nField 1=ftString\r\n");
    gui.dialogs.answerFile(path.string());
    gui.form().MenuItemOpenDbc->trigger();
    // A damaged file gives one message, but the grid still shows whatever could be read. The bad
    // string is empty and the record index stays in place.
    ASSERT_EQ(gui.dialogs.messages().size(), 1u);
    EXPECT_EQ(gui.dialogs.messages()[0],
              "Exception while loading DBC file, Your definition file is not correct...");
    EXPECT_EQ(gui.cell(2, 1), "a");
    EXPECT_EQ(gui.cell(2, 2), "");
    EXPECT_EQ(gui.cell(0, 2), "2");
}

TEST(MainWindow, WrongMagicGivesEmptyGridSilentlyAndKeepsDefinitions) {
    GuiFixture gui;
    auto path = gui.dir.write("Notes.dbc", "this is not a table at all");
    gui.dialogs.answerFile(path.string());
    gui.form().MenuItemOpenDbc->trigger();
    EXPECT_TRUE(gui.dialogs.messages().empty());
    // Content that is not a table still gives a default grid of five columns and ten rows, with no
    // message and no definition file.
    EXPECT_EQ(gui.grid().columnCount(), 5);
    EXPECT_EQ(gui.grid().rowCount(), 10);
    EXPECT_EQ(gui.cell(0, 0), "Index");
    EXPECT_FALSE(gui.dir.exists("Notes.ini"));

    // Saving would put an invented table over a file that is not one.
    gui.form().MenuItemSave->trigger();
    EXPECT_EQ(gui.dir.read("Notes.dbc"), "this is not a table at all");
}

TEST(MainWindow, AboutBoxShowsWithoutBlocking) {
    GuiFixture gui;
    gui.form().About1->trigger();
    EXPECT_TRUE(gui.app->aboutBox().isVisible());
    // Showing the box does not wait for it to close. It is closed afterwards so it does not
    // outlive the test.
    EXPECT_FALSE(gui.app->aboutBox().isModal());
    gui.app->aboutBox().close();
}

}  // namespace
}  // namespace rokkel::test
