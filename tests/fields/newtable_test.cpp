/*
 * Drives the New table dialog from the File menu and checks what each outcome leaves behind: the
 * grid of captions and one row of zeros, the session's path and window title, the save dialog and
 * the answer given to it, the field settings window that opens next, and the definition file its
 * OK writes. makeNewTable fills the dialog and presses Ok with the file answer queued first.
 * rowTexts reads one grid row across all columns. Refused inputs run as a parameterized suite over
 * a table that is already open, which must come through unchanged while the dialog stays up.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "fields/fieldsfixture.h"
#include "support/dbcbuilder.h"

namespace rokkel::test {
namespace {

// Shows the dialog from the File menu, fills it and presses Ok, answering the save dialog with saveAs.
void makeNewTable(FieldsFixture& gui, const std::string& count, std::optional<std::string> saveAs) {
    gui.form().MenuItemNewTable->trigger();
    // ASSERT in a void helper only returns from this helper, so the calling test carries on with
    // whatever state the dialog left.
    ASSERT_TRUE(gui.newTable().isVisible());
    gui.newTable().RadioEmpty->setChecked(true);
    gui.newTable().MaskEditFCount->setText(QString::fromStdString(count));
    // Queued before Ok, since the save dialog is shown from inside the click; nullopt answers it
    // as cancelled.
    gui.dialogs.answerFile(std::move(saveAs));
    gui.newTable().Button1->click();
}

// The cell takes the column first and the row second, and column 0 is the Index column, so each
// row has one more text than the table has fields.
std::vector<std::string> rowTexts(FieldsFixture& gui, int row) {
    std::vector<std::string> out;
    for (int c = 0; c < gui.grid().columnCount(); ++c) out.push_back(gui.cell(c, row));
    return out;
}

TEST(NewTable, DialogStartsWithTheEmptyItemChosen) {
    FieldsFixture gui;
    gui.form().MenuItemNewTable->trigger();
    TFormCreateNewDialog& d = gui.newTable();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.windowTitle().toStdString(), "Please enter fields count");
    EXPECT_EQ(d.size(), QSize(407, 153));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.RadioEmpty->text().toStdString(), "empty (enter field count)");
    EXPECT_EQ(d.RadioImportIni->text().toStdString(), "import field defs from *.ini");
    EXPECT_TRUE(d.RadioEmpty->isChecked());
    EXPECT_EQ(d.focusWidget(), d.RadioEmpty);
    EXPECT_EQ(d.Button1->text().toStdString(), "Ok");
    EXPECT_EQ(d.Button2->text().toStdString(), "Cancel");
    // Cancel only hides the dialog; no table is built and no save dialog is shown.
    d.Button2->click();
    EXPECT_FALSE(d.isVisible());
}

TEST(NewTable, OkBuildsCaptionsAndOneRowOfZerosBeforeTheSaveDialogIsAnswered) {
    struct Case {
        const char* count;
        std::vector<std::string> captions;
    };
    // " 2 " shows that spaces around the count are accepted, and "0" still gives a grid with just
    // the Index column.
    const Case cases[] = {{"3", {"Index", "1", "2", "3"}}, {"0", {"Index"}}, {" 2 ", {"Index", "1", "2"}}};
    for (const Case& c : cases) {
        FieldsFixture gui;
        makeNewTable(gui, c.count, std::nullopt);  // Cancel: the title the table got before stays

        // Row 0 holds the captions and row 1 the single record; every cell of that record is "0",
        // the Index column included.
        EXPECT_EQ(rowTexts(gui, 0), c.captions) << c.count;
        EXPECT_EQ(rowTexts(gui, 1), std::vector<std::string>(c.captions.size(), "0")) << c.count;
        EXPECT_EQ(gui.grid().rowCount(), 2);
        // The name Custom1 is set before the save dialog, so it stays after the cancel; with no
        // table open before, the path has no folder.
        EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel Custom1");
        EXPECT_EQ(gui.form().session().currentFilePath, "Custom1.dbc");
        ASSERT_NE(gui.form().tableView(), nullptr);
        EXPECT_FALSE(gui.form().placeholderGrid()->isVisibleTo(&gui.form()));
        for (QAction* a :
             {gui.form().MenuItemSave, gui.form().MenuItemSaveas, gui.form().MenuItemReloadLastFile})
            EXPECT_TRUE(a->isEnabled());
        const auto& definitions = gui.form().session().definitions;
        // Definitions are indexed from 1 like the grid columns, because column 0 is Index; each
        // new field is named by its own number.
        for (std::size_t f = 1; f < c.captions.size(); ++f) {
            EXPECT_EQ(definitions[f].Name, std::to_string(f));
            EXPECT_EQ(definitions[f].Kind, "ftInteger");
        }

        // The save dialog is the last one shown, and it comes before the field settings window
        // below.
        const auto& save = gui.dialogs.shown().back();
        EXPECT_EQ(save.kind, "save");
        EXPECT_EQ(save.spec.title, "Save as");
        EXPECT_EQ(save.spec.filter, "*.dbc|*.dbc");
        EXPECT_EQ(save.spec.defaultExtension, "dbc");
        EXPECT_EQ(save.spec.fileName, "Custom1");
        EXPECT_TRUE(save.spec.overwritePrompt);
        EXPECT_TRUE(gui.fields().isVisible());
        // The field settings window is opened with reload on apply, so its OK reloads the table
        // with the new definitions.
        EXPECT_TRUE(gui.fields().reloadOnApply());
        EXPECT_FALSE(gui.newTable().isVisible());
    }
}

TEST(NewTable, SavedTableAndItsFieldSettingsMakeATableAndDefinitionFile) {
    FieldsFixture gui;
    // The answer has no extension, yet the table is expected in Test.dbc, the dialog's default
    // extension being dbc.
    makeNewTable(gui, "3", (gui.dir.path() / "Test").string());

    // Three fields and one record of zeros: the Index column is not written to the file.
    DbcBuilder expected(3);
    expected.record({0, 0, 0});
    EXPECT_EQ(gui.dir.read("Test.dbc"), expected.bytes());
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Test");
    EXPECT_EQ(gui.form().session().currentFilePath, gui.dir.file("Test.dbc").string());
    // No definition file exists until the field settings window's OK writes one.
    EXPECT_FALSE(gui.dir.exists("Test.ini"));
    ASSERT_EQ(gui.fields().sg->rowCount(), 3);
    EXPECT_EQ(gui.field(3, 1), "3");

    // Window row 2 is the second field, which the definition file keys as Field 1.
    gui.setField(2, 1, "Amount");
    gui.fields().BitBtn1->click();
    // Keys run from 0 while window rows run from 1, so row 2's "Amount" lands on "Field 1"; every
    // field gets a name, kind and hex line.
    EXPECT_EQ(gui.dir.read("Test.ini"),
              "[Field name]\r\nField 0=1\r\nField 1=Amount\r\nField 2=3\r\n\r\n"
              "[Field kind]\r\nField 0=ftInteger\r\nField 1=ftInteger\r\nField 2=ftInteger\r\n\r\n"
              "[Field hex]\r\nField 0=0\r\nField 1=0\r\nField 2=0\r\n\r\n");
    EXPECT_EQ(rowTexts(gui, 0), (std::vector<std::string>{"Index", "1", "Amount", "3"}));
    // After the reload the Index column numbers the records from 1, where the new grid showed 0.
    EXPECT_EQ(rowTexts(gui, 1), (std::vector<std::string>{"1", "0", "0", "0"}));  // reloaded: rows numbered
    EXPECT_TRUE(gui.dialogs.errors().empty());

    // Saved again under its own name: the new table counts as a table.
    gui.grid().setText(1, 1, "5");
    gui.form().MenuItemSave->trigger();
    // The save goes through without a message, so the new table behaves as a table read from a
    // file.
    EXPECT_TRUE(gui.dialogs.messages().empty());
}

// A second new table in the same folder gets the name Custom1 again instead of the next number.
TEST(NewTable, SecondNewTableInTheSameFolderIsAgainCustom1) {
    FieldsFixture gui;
    gui.open("Spell.dbc", DbcBuilder(1).record({1}).bytes());
    makeNewTable(gui, "1", std::nullopt);
    EXPECT_EQ(gui.form().session().currentFilePath, gui.dir.file("Custom1.dbc").string());
    ASSERT_TRUE(gui.fields().isVisible());
    // The previous table's path is now Custom1.dbc in the same folder, so the new path is that
    // same file again.
    makeNewTable(gui, "2", std::nullopt);
    EXPECT_EQ(gui.form().session().currentBaseName, "Custom1");
    EXPECT_EQ(gui.form().session().currentFilePath, gui.dir.file("Custom1.dbc").string());
    // The field settings window, still open from the first, now lists the fields of the second.
    EXPECT_EQ(gui.fields().sg->rowCount(), 2);
}

// With the save cancelled no Custom1.dbc exists, so OK writes the definitions and then fails to
// reload the table.
TEST(NewTable, FieldSettingsOkAfterCancelledSaveWritesDefinitionsThenReportsTheMissingTable) {
    FieldsFixture gui;
    gui.open("Spell.dbc", DbcBuilder(1).record({1}).bytes());
    makeNewTable(gui, "2", std::nullopt);
    gui.fields().BitBtn1->click();

    // The default names are the field numbers, 1 and 2, keyed from 0.
    EXPECT_NE(gui.dir.read("Custom1.ini").find("[Field name]\r\nField 0=1\r\nField 1=2\r\n"),
              std::string::npos);
    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    // rfind with position 0 is a prefix check; the text after the file name is not compared.
    EXPECT_EQ(gui.dialogs.errors()[0].rfind(
                  "Cannot open file \"" + gui.dir.file("Custom1.dbc").string() + "\". ", 0),
              0u);
    // After the failed reload the window closes and the reload flag is cleared.
    EXPECT_FALSE(gui.fields().isVisible());
    EXPECT_FALSE(gui.fields().reloadOnApply());
}

struct BadInput {
    const char* name;
    bool importIni;
    // An empty text with importIni set leaves the file field empty, so the no-file message is
    // reached.
    std::string text;  // the count, or the file name in the test folder
    std::string message;
};

// Lets gtest print a failing case by its name alone instead of dumping the struct's bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class NewTableRefused : public ::testing::TestWithParam<BadInput> {};

TEST_P(NewTableRefused, OpenTableStaysUntouched) {
    const BadInput& c = GetParam();
    FieldsFixture gui;
    DbcBuilder dbc(2);
    dbc.record({1, 2});
    // Spell.dbc gets a definition file naming field 1 School, which the test later reads back from
    // the grid and the definitions.
    gui.open("Spell.dbc", dbc.bytes(), "[Field name]\r\nField 0=ID\r\nField 1=School\r\n");
    gui.form().MenuItemFields->trigger();
    // Cancelling the field settings window leaves the reload flag set, so the test can check that
    // a refused input does not clear it.
    gui.fields().BitBtn2->click();  // leaves the reload flag set
    gui.dir.write("Empty.ini", "; nothing here\r\n");
    // The grid's address shows whether the table object was replaced, not just whether its texts
    // changed.
    const TableGrid* before = &gui.grid();
    const std::string title = gui.form().windowTitle().toStdString();
    // Clearing the record means shown() counts only the dialogs of this attempt.
    gui.dialogs.clear();

    gui.form().MenuItemNewTable->trigger();
    TFormCreateNewDialog& d = gui.newTable();
    (c.importIni ? d.RadioImportIni : d.RadioEmpty)->setChecked(true);
    // A file name is made into a full path in the test folder; an empty name stays empty.
    const std::string text = c.importIni && !c.text.empty() ? gui.dir.file(c.text).string() : c.text;
    (c.importIni ? d.EditIniFName : d.MaskEditFCount)->setText(QString::fromStdString(text));
    d.Button1->click();

    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    // Compared by prefix because the missing and empty file messages go on with a path or system
    // text.
    EXPECT_EQ(gui.dialogs.errors()[0].substr(0, c.message.size()), c.message);
    // The one dialog shown is the error, so no save dialog was reached.
    EXPECT_EQ(gui.dialogs.shown().size(), 1u);  // no save dialog
    EXPECT_EQ(&gui.grid(), before);
    EXPECT_EQ(gui.cell(2, 0), "School");
    EXPECT_EQ(gui.form().session().definitions[2].Name, "School");
    EXPECT_EQ(gui.form().session().currentFilePath, gui.dir.file("Spell.dbc").string());
    EXPECT_EQ(gui.form().windowTitle().toStdString(), title);
    EXPECT_TRUE(gui.fields().reloadOnApply());
    EXPECT_FALSE(gui.fields().isVisible());
    // The dialog stays open after the error so the input can be corrected.
    EXPECT_TRUE(d.isVisible());  // to put the input right
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, NewTableRefused,
    ::testing::Values(
        BadInput{"Letters", false, "abc", "'abc' is not a valid integer value"},
        BadInput{"Nothing", false, "", "'' is not a valid integer value"},
        BadInput{"Negative", false, "-1", "'-1' is not a valid field count: a table has 0 to 2000 fields."},
        BadInput{"TooMany", false, "2001",
                 "'2001' is not a valid field count: a table has 0 to 2000 fields."},
        BadInput{"NoIniChosen", true, "", "Choose the definition file (*.ini) to import the fields from."},
        BadInput{"MissingIni", true, "Missing.ini", "Cannot open file \""},
        BadInput{"IniWithoutFields", true, "Empty.ini", "\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewTable, ImportBuildsTheTableFromADefinitionFile) {
    FieldsFixture gui;
    // Keys 0 to 4 appear across the sections but none has all three, so the highest key, 4, gives
    // five fields and any field without a name is named by its number.
    const auto ini = gui.dir.write("Layout.ini",
                                   "[Field name]\r\nField 0=ID\r\nField 1=Label\r\nField 3=Speed\r\n"
                                   "[Field kind]\r\nField 1=ftString\r\nField 3=ftFloat\r\n"
                                   "[Field hex]\r\nField 2=1\r\nField 4=0\r\n");
    gui.form().MenuItemNewTable->trigger();
    TFormCreateNewDialog& d = gui.newTable();
    gui.dialogs.answerFile(std::nullopt);
    // A cancelled browse leaves the file field empty.
    d.ButtonBrowseIni->click();
    EXPECT_EQ(d.EditIniFName->text().toStdString(), "");
    EXPECT_EQ(gui.dialogs.shown().back().spec.title, "Ini file with field defs");
    EXPECT_EQ(gui.dialogs.shown().back().spec.filter, "*.ini|*.ini|*.*|*.*");
    gui.dialogs.answerFile(ini.string());
    d.ButtonBrowseIni->click();
    EXPECT_EQ(d.EditIniFName->text().toStdString(), ini.string());

    d.RadioImportIni->setChecked(true);
    gui.dialogs.answerFile((gui.dir.path() / "Imported.dbc").string());
    d.Button1->click();

    ASSERT_TRUE(gui.dialogs.errors().empty()) << gui.dialogs.errors()[0];
    EXPECT_EQ(rowTexts(gui, 0), (std::vector<std::string>{"Index", "ID", "Label", "2", "Speed", "4"}));
    // The string field Label starts empty; every other cell, Index included, starts at 0.
    EXPECT_EQ(rowTexts(gui, 1), (std::vector<std::string>{"0", "0", "", "0", "0", "0"}));
    DbcBuilder expected(5);
    expected.record({0, 0, 0, 0, 0});
    EXPECT_EQ(gui.dir.read("Imported.dbc"), expected.bytes());
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Imported");

    // Each window row holds the field number from 1, the name, the kind and the hex flag as True
    // or False; only field 2 has hex 1 in the file.
    const std::vector<std::vector<std::string>> rows{{"1", "ID", "ftInteger", "False"},
                                                     {"2", "Label", "ftString", "False"},
                                                     {"3", "2", "ftInteger", "True"},
                                                     {"4", "Speed", "ftFloat", "False"},
                                                     {"5", "4", "ftInteger", "False"}};
    ASSERT_EQ(gui.fields().sg->rowCount(), 5);
    for (int r = 1; r <= 5; ++r)
        for (int col = 0; col < 4; ++col) EXPECT_EQ(gui.field(r, col), rows[r - 1][col]) << r << "," << col;

    // OK writes a kind line for every field, filling the gaps with ftInteger, and reloads the
    // table with the same captions.
    gui.fields().BitBtn1->click();
    EXPECT_NE(gui.dir.read("Imported.ini")
                  .find("[Field kind]\r\nField 0=ftInteger\r\nField 1=ftString\r\n"
                        "Field 2=ftInteger\r\nField 3=ftFloat\r\nField 4=ftInteger\r\n"),
              std::string::npos);
    EXPECT_EQ(rowTexts(gui, 0), (std::vector<std::string>{"Index", "ID", "Label", "2", "Speed", "4"}));
    // Speed, a float field, reads back as 0 from the saved record.
    EXPECT_EQ(gui.cell(4, 1), "0");
}

}  // namespace
}  // namespace rokkel::test
