// Texts that are not UTF-8 (a Windows code page, broken sequences) and texts that are (CJK) go through
// every window path and come back as the very bytes they were, unless the user retyped them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "fields/fieldsfixture.h"
#include "platform/qttext.h"
#include "support/dbcbuilder.h"
#include "table/finddialog.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"
#include "util/inifile.h"

namespace rokkel::test {
namespace {

// One parameter case: name labels the test instance and its printout, and text holds the raw bytes
// that every path below must hand back unchanged.
struct Bytes {
    const char* name;
    std::string text;
};

// Makes gtest print a case by its name alone, so a failing case does not show the raw bytes of
// text, which need not be printable.
void PrintTo(const Bytes& c, std::ostream* os) {
    *os << c.name;
}

// A table of three fields, ID, a string field named by the case's bytes and Note, whose first row holds
// the bytes in both string cells.
struct TextFixture : FieldsFixture {
    // Record 1 holds the case bytes in field 1 and the same bytes with "|" appended in field 2, so
    // the two cells can be told apart after an edit or a replace; record 2 holds plain texts that
    // a search for the case bytes must not match. The definition file names field 1 by the same
    // bytes, so the column header and the caption row carry them too.
    explicit TextFixture(const std::string& bytes) : text(bytes) {
        DbcBuilder dbc(3);
        dbc.record({1, dbc.string(text), dbc.string(text + "|")})
            .record({2, dbc.string("Plain"), dbc.string("other")});
        // The table's bytes as built are kept so that a save after undone edits can be compared
        // with them byte for byte.
        table = dbc.bytes();
        path = open("Names.dbc", table,
                    "[Field name]\r\nField 0=ID\r\nField 1=" + text + "\r\nField 2=Note\r\n" +
                        "[Field kind]\r\nField 1=ftString\r\nField 2=ftString\r\n");
        // The form is shown and the view focused before any test runs, so that editors and key
        // clicks reach widgets that are on screen.
        form().show();
        view()->setFocus();
    }

    TableGridView* view() { return form().tableView(); }
    // Grid rows count from 1 for records, with row 0 as the caption row, while model rows start at
    // 0: grid row 1 is model row 0.
    QModelIndex index(int column, int gridRow) { return view()->model()->index(gridRow - 1, column); }
    // Opens the cell's editor, lets edit change its text and closes it with Return.
    void editCell(int column, int gridRow, const std::function<void(QLineEdit*)>& edit) {
        view()->setCurrentCell(column, gridRow);
        view()->edit(view()->currentIndex());
        // The editor is looked up as the index widget of the current cell after edit() opened it;
        // a null result ends the helper through ASSERT_NE.
        auto* editor = qobject_cast<QLineEdit*>(view()->indexWidget(view()->currentIndex()));
        ASSERT_NE(editor, nullptr);
        edit(editor);
        // Return commits the editor's text to the model, and processEvents lets the commit and the
        // editor's closing run before the caller reads the cell.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Parses the written definition file and returns the name given for the field in [Field name],
    // or "?" when the key is not there, so a missing entry fails the comparison instead of
    // matching.
    std::string definitionName(const std::string& ini, int field) {
        return IniFile::parse(dir.read(ini))
            .value("Field name", "Field " + std::to_string(field))
            .value_or("?");
    }

    std::string text;
    std::string table;
    std::string path;
};

// Each TEST_P below runs once for every Bytes value listed in INSTANTIATE_TEST_SUITE_P at the end
// of the file.
class TextBytes : public ::testing::TestWithParam<Bytes> {};

TEST_P(TextBytes, GridShowsEditsAndUndoesThemByteForByte) {
    TextFixture gui(GetParam().text);
    const std::string& text = gui.text;
    auto* model = gui.form().tableModel();
    // The cell and the column header both go through the Qt string and back with fromQt, and must
    // come back as the original bytes, the non-UTF-8 cases included.
    EXPECT_EQ(fromQt(model->data(gui.index(2, 1), Qt::DisplayRole).toString()), text);
    EXPECT_EQ(fromQt(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString()), text);

    // An editor closed without retyping leaves the cell as it was loaded.
    gui.editCell(2, 1, [](QLineEdit*) {});
    EXPECT_FALSE(gui.grid().isEdited(2, 1));

    // Retyping the whole cell replaces the case bytes with "x"; undo must then bring back the
    // loaded bytes and clear the edited mark, and redo must put "x" back.
    gui.editCell(2, 1, [](QLineEdit* editor) {
        editor->selectAll();
        QTest::keyClicks(editor, "x");
    });
    EXPECT_EQ(gui.cell(2, 1), "x");
    gui.form().Undo1->trigger();
    EXPECT_EQ(gui.cell(2, 1), text);
    EXPECT_FALSE(gui.grid().isEdited(2, 1));  // shows what was loaded again
    gui.form().Redo1->trigger();
    EXPECT_EQ(gui.cell(2, 1), "x");
    // This undo restores the loaded bytes again, so the save at the end writes the table as it was
    // loaded.
    gui.form().Undo1->trigger();

    // Text added to the shown text keeps the bytes that were there.
    gui.editCell(3, 1, [](QLineEdit* editor) {
        // The cursor goes to the end without selecting, so the typed "!" is appended after "|" and
        // the bytes before it stay.
        editor->end(false);
        QTest::keyClicks(editor, "!");
    });
    EXPECT_EQ(gui.cell(3, 1), text + "|!");
    gui.form().Undo1->trigger();
    EXPECT_EQ(gui.cell(3, 1), text + "|");

    // Both edits are undone at this point, so the saved file must equal the built table exactly.
    gui.form().MenuItemSave->trigger();
    EXPECT_TRUE(gui.dialogs.errors().empty());
    EXPECT_EQ(gui.dir.read("Names.dbc"), gui.table);
}

TEST_P(TextBytes, DefinitionFileKeepsTheNameThroughEverySaveAndOk) {
    TextFixture gui(GetParam().text);
    const std::string& text = gui.text;
    // Open rewrote the definition file: the name is there as it was.
    const std::string written = gui.dir.read("Names.ini");
    EXPECT_EQ(gui.definitionName("Names.ini", 1), text);
    EXPECT_EQ(gui.cell(2, 0), text);

    gui.form().MenuItemSave->trigger();
    EXPECT_EQ(gui.dir.read("Names.ini"), written);

    gui.form().MenuItemFields->trigger();
    // The fields dialog shows field 1's name at row 1, column 1 of its grid, converted back to the
    // same bytes.
    EXPECT_EQ(fromQt(gui.fields().sg->item(1, 1)->text()), text);
    gui.fields().BitBtn1->click();  // OK, and the table is read again with what it wrote
    EXPECT_EQ(gui.dir.read("Names.ini"), written);
    EXPECT_EQ(gui.cell(2, 0), text);

    // Load from CSV, with the name as bytes in the file.
    gui.form().MenuItemFields->trigger();
    // The CSV gives field 2's name as raw bytes; loading it and pressing OK must write the same
    // definition file as before.
    gui.dialogs.answerFile(gui.dir
                               .write("Defs.csv", "1,ID,ftInteger,False\r\n2," + text +
                                                      ",ftString,False\r\n3,Note,ftString,False\r\n")
                               .string());
    gui.fields().SpeedButton2->click();
    gui.fields().BitBtn1->click();
    EXPECT_EQ(gui.dir.read("Names.ini"), written);

    // Save as writes Copy.dbc and a Copy.ini beside it, whose name for field 1 must still be the
    // case bytes.
    gui.dialogs.answerFile(gui.dir.file("Copy.dbc").string());
    gui.form().MenuItemSaveas->trigger();
    EXPECT_EQ(gui.definitionName("Copy.ini", 1), text);
    EXPECT_TRUE(gui.dialogs.errors().empty()) << gui.dialogs.errors().front();
}

// The "/i" job opens the table, applies the patch and closes the form unattended. The patch sets
// field 2 of key 1 from 5 to 6; the expected table is rebuilt with the same string and 6, and the
// definition file must still name field 1 by the case bytes.
TEST_P(TextBytes, UnattendedJobKeepsTheNamesOfTheDefinitionFile) {
    const std::string& text = GetParam().text;
    TempDir dir;
    DbcBuilder dbc(3);
    dbc.record({1, dbc.string(text), 5});
    const auto table = dir.write("Names.dbc", dbc.bytes());
    const std::string ini = "[Field name]\r\nField 0=ID\r\nField 1=" + text +
                            "\r\nField 2=Count\r\n[Field kind]\r\nField 1=ftString\r\n[Field hex]\r\n";
    dir.write("Names.ini", ini);
    const auto patch = dir.write("patch.txt", "1:2=6\r\n");

    GuiFixture gui(std::vector<std::string>{"/i", table.string(), patch.string()});
    gui.form().show();
    // Waits at most 5000 ms for the job to hide the form or show a message, handling events for up
    // to 20 ms per pass.
    QDeadlineTimer deadline(5000);
    while (gui.form().isVisible() && gui.dialogs.messages().empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(gui.dialogs.messages().empty()) << gui.dialogs.messages().front();
    ASSERT_FALSE(gui.form().isVisible());
    EXPECT_EQ(IniFile::parse(dir.read("Names.ini")).value("Field name", "Field 1"), text);
    DbcBuilder patched(3);
    patched.record({1, patched.string(text), 6});
    EXPECT_EQ(dir.read("Names.dbc"), patched.bytes());
}

TEST_P(TextBytes, FindAndReplaceMatchTheBytesOfTheCells) {
    TextFixture gui(GetParam().text);
    const std::string& text = gui.text;
    // The search starts from grid row 2, the Plain row; a case-sensitive find of the case bytes
    // must move the current cell to row 1, column 2 without any message.
    gui.view()->setCurrentCell(0, 2);
    GridFindDialog* find = gui.form().findDialog();
    gui.form().Find1->trigger();
    find->caseSensitiveBox()->setChecked(true);
    find->textToFind()->setText(toQt(text));
    find->OkClick();
    EXPECT_TRUE(gui.dialogs.messages().empty());
    EXPECT_EQ(gui.view()->currentGridRow(), 1);
    EXPECT_EQ(gui.view()->currentGridColumn(), 2);
    find->close();

    GridReplaceDialog* replace = gui.form().replaceDialog();
    gui.form().FindNext1->trigger();
    replace->caseSensitiveBox()->setChecked(true);
    replace->textToFind()->setText(toQt(text));
    replace->textToReplace()->setText(toQt(text) + "+");
    // Replace All changes the bytes inside both string cells of row 1, leaving the "|" after the
    // replacement in column 3; row 2 and the caption row stay as they were.
    replace->ReplaceAllClick();
    replace->close();
    EXPECT_EQ(gui.cell(2, 1), text + "+");
    EXPECT_EQ(gui.cell(3, 1), text + "+|");
    EXPECT_EQ(gui.cell(2, 2), "Plain");
    EXPECT_EQ(gui.cell(2, 0), text);  // captions only with "Find in fixed cells"
}

TEST_P(TextBytes, NewTableDialogReadsADefinitionFileNamedInTheseBytes) {
    const std::string& text = GetParam().text;
    FieldsFixture gui;
    // The file name itself holds the case bytes, so the path chosen in the file dialog must reach
    // the reader without change.
    const std::string name = "Defs " + text + ".ini";
    const auto ini = gui.dir.write(name, "[Field name]\r\nField 0=ID\r\nField 1=" + text + "\r\n");
    gui.form().MenuItemNewTable->trigger();
    gui.newTable().RadioImportIni->setChecked(true);
    gui.dialogs.answerFile(ini.string());
    gui.newTable().ButtonBrowseIni->click();
    // The next file dialog is answered with no file, so the new table is not saved anywhere.
    gui.dialogs.answerFile(std::nullopt);  // no Save as
    gui.newTable().Button1->click();
    EXPECT_TRUE(gui.dialogs.errors().empty()) << gui.dialogs.errors().front();
    EXPECT_EQ(gui.cell(2, 0), text);
}

// Each value becomes one instance named by its name field through the last lambda; those names
// have to be valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, TextBytes,
                         ::testing::Values(Bytes{"Cp1252", "Caf\xE9"}, Bytes{"InvalidUtf8", "\xC3\x28"},
                                           Bytes{"LoneByte", "\xFF"},
                                           Bytes{"Cjk", "\xE4\xB8\xAD\xE6\x96\x87"},
                                           Bytes{"Mixed", "\xE4\xB8\xAD-\x93quoted\x94"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rokkel::test
