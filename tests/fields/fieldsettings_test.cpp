/*
 * Drives the field settings window, opened from the main form's Fields item over a three-field
 * table. Its grid shows one row per field with Index, Name, Kind and Hex, plus a hidden size
 * column, and pick lists for Kind and Hex lie over the current cell. OK writes the definitions to
 * the table's INI file and reloads the table. Cancel or a refused OK leaves a reload flag, which
 * the next save spends and opening a table clears. Loading a CSV only fills rows and writes
 * nothing.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "fields/fieldsfixture.h"
#include "support/dbcbuilder.h"
#include "util/inifile.h"

namespace rokkel::test {
namespace {

// Grid column indexes of Kind and Hex.
constexpr int kKind = 2;
constexpr int kHex = 3;

// Three fields: ID, Name (a string offset, left as an integer by its definitions) and Rate (a float).
std::string itemsTable() {
    // Name holds the offset of its text in the string block, which the integer kind of its
    // definitions shows as a number.
    DbcBuilder dbc(3);
    dbc.record({1, dbc.string("Alpha"), bitsOf(1.5f)}).record({2, dbc.string("Beta"), bitsOf(2.5f)});
    return dbc.bytes();
}
// Names all three fields, but sets a kind only for Rate.
const char* kItemsIni =
    "[Field name]\r\nField 0=ID\r\nField 1=Name\r\nField 2=Rate\r\n[Field kind]\r\nField 2=ftFloat\r\n";

TEST(FieldSettings, WindowShowsOneRowPerFieldOfTheOpenTable) {
    FieldsFixture gui;
    gui.open("Items.dbc", itemsTable(), kItemsIni);
    gui.form().MenuItemFields->trigger();

    TFormFieldSettings& w = gui.fields();
    ASSERT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.windowTitle().toStdString(),
              "Fields Settings - WARNING All changes will be lost!!! Save DBC First");
    EXPECT_EQ(w.size(), QSize(618, 628));
    const int widths[] = {46, 352, 101, 79};
    const char* captions[] = {"Index", "Name", "Kind", "Hex"};
    // A fifth column carries each field's size unseen.
    ASSERT_EQ(w.sg->columnCount(), 5);
    EXPECT_TRUE(w.sg->isColumnHidden(4));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(w.sg->columnWidth(c), widths[c]);
        EXPECT_EQ(w.sg->horizontalHeaderItem(c)->text().toStdString(), captions[c]);
    }
    EXPECT_EQ(w.sg->rowHeight(0), 21);
    EXPECT_FALSE(w.sg->verticalHeader()->isVisible());
    ASSERT_EQ(w.sg->rowCount(), 3);
    const std::vector<std::vector<std::string>> rows{{"1", "ID", "ftInteger", "False"},
                                                     {"2", "Name", "ftInteger", "False"},
                                                     {"3", "Rate", "ftFloat", "False"}};
    // gui.field counts rows from 1, whereas the grid's own rows count from 0.
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(gui.field(r, c), rows[r - 1][c]) << r << "," << c;
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(gui.field(r, 4), "4") << "four-byte fields";
    // Opening the window sets the reload flag.
    EXPECT_TRUE(w.reloadOnApply());
}

TEST(FieldSettings, KindChosenFromPickListIsWrittenAndTableReloadedWithIt) {
    FieldsFixture gui;
    gui.open("Items.dbc", itemsTable(), kItemsIni);
    EXPECT_EQ(gui.cell(2, 1), "1");  // the string offset, shown as a number
    gui.form().MenuItemFields->trigger();

    TFormFieldSettings& w = gui.fields();
    w.sg->setCurrentCell(1, kKind);  // row 2, field 1
    ASSERT_TRUE(w.cbInplaceComboBox->isVisible());
    // The combo opens on the cell's current kind.
    EXPECT_EQ(w.cbInplaceComboBox->currentText().toStdString(), "ftInteger");
    QTest::keyClick(w.cbInplaceComboBox, Qt::Key_Down);  // the next item, ftString
    EXPECT_EQ(gui.field(2, kKind), "ftString");
    // A choice writes the cell, hides the combo and hands focus back to the grid.
    EXPECT_FALSE(w.cbInplaceComboBox->isVisible());
    EXPECT_EQ(w.focusWidget(), w.sg);

    w.BitBtn1->click();
    const IniFile ini = IniFile::parse(gui.dir.read("Items.ini"));
    // Both kinds are written, the chosen one and the one already in the file.
    EXPECT_EQ(ini.value("Field kind", "Field 1"), "ftString");
    EXPECT_EQ(ini.value("Field kind", "Field 2"), "ftFloat");
    EXPECT_EQ(gui.cell(2, 0), "Name");
    // Name is now read as a text instead of an offset.
    EXPECT_EQ(gui.cell(2, 1), "Alpha");
    EXPECT_EQ(gui.cell(2, 2), "Beta");
    EXPECT_FALSE(w.isVisible());
    // The reload spends the flag.
    EXPECT_FALSE(w.reloadOnApply());
    EXPECT_TRUE(gui.dialogs.messages().empty());
}

TEST(FieldSettings, CancelKeepsReloadFlagSoTheNextSaveReloadsOnce) {
    FieldsFixture gui;
    gui.open("Items.dbc", itemsTable(), kItemsIni);
    gui.form().MenuItemFields->trigger();
    gui.setField(1, 1, "Changed but cancelled");
    gui.fields().BitBtn2->click();
    EXPECT_FALSE(gui.fields().isVisible());
    EXPECT_TRUE(gui.fields().reloadOnApply());

    // An edit of record 1's ID cell, to be saved.
    gui.grid().setText(1, 1, "7");
    gui.form().MenuItemSave->trigger();
    // Reloaded from what was just saved: the cell is a loaded value again, no longer an edit.
    EXPECT_EQ(gui.cell(1, 1), "7");
    EXPECT_FALSE(gui.grid().isEdited(1, 1));
    EXPECT_EQ(gui.cell(1, 0), "ID");  // the save's definitions come from the table, not the cancelled rows
    EXPECT_FALSE(gui.fields().reloadOnApply());

    // A second save keeps the same grid object, so no reload took place.
    const TableGrid* before = &gui.grid();
    gui.form().MenuItemSave->trigger();
    EXPECT_EQ(&gui.grid(), before);  // the flag is spent: no second reload
}

TEST(FieldSettings, OpenClearsReloadFlag) {
    FieldsFixture gui;
    const std::string path = gui.open("Items.dbc", itemsTable(), kItemsIni);
    gui.form().MenuItemFields->trigger();
    gui.fields().BitBtn2->click();
    gui.dialogs.answerFile(path);
    // Opening a table clears the flag, even though the Cancel above left it set.
    gui.form().MenuItemOpenDbc->trigger();
    EXPECT_FALSE(gui.fields().reloadOnApply());
}

TEST(FieldSettings, HexCellNeitherTrueNorFalseIsRefusedAndNothingWritten) {
    FieldsFixture gui;
    gui.open("Items.dbc", itemsTable(), kItemsIni);
    const std::string ini = gui.dir.read("Items.ini");
    gui.form().MenuItemFields->trigger();
    gui.setField(2, kHex, "true");
    gui.fields().BitBtn1->click();
    EXPECT_EQ(
        gui.dialogs.errors(),
        std::vector<std::string>{"Row 2 (field 1): the Hex cell holds 'true'; it must be True or False."});
    // A refused OK leaves the INI file untouched.
    EXPECT_EQ(gui.dir.read("Items.ini"), ini);
    EXPECT_TRUE(gui.fields().isVisible());  // the user can put it right and press OK again
    EXPECT_TRUE(gui.fields().reloadOnApply());
}

TEST(FieldSettings, FieldsWithoutAnOpenTableOnlySaysSo) {
    FieldsFixture gui;
    gui.form().MenuItemFields->trigger();
    EXPECT_EQ(gui.dialogs.messages(), std::vector<std::string>{kNoTableOpenMessage});
    EXPECT_FALSE(gui.fields().isVisible());
    EXPECT_FALSE(gui.fields().reloadOnApply());

    // A file that is not a table counts as none.
    gui.dialogs.clear();
    // The file is opened, but since it is no table the Fields item still reports no table open.
    gui.open("Notes.dbc", "not a table");
    gui.form().MenuItemFields->trigger();
    EXPECT_EQ(gui.dialogs.messages(), std::vector<std::string>{kNoTableOpenMessage});
    // No INI file is made for it.
    EXPECT_FALSE(gui.dir.exists("Notes.ini"));
}

struct CsvCase {
    const char* name;
    std::string csv;
    std::vector<std::vector<std::string>> rows;  // the window's rows afterwards
    std::string error;
};

void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

class FieldSettingsCsv : public ::testing::TestWithParam<CsvCase> {};

TEST_P(FieldSettingsCsv, LoadFromCsvFillsRowsButWritesNothing) {
    const CsvCase& c = GetParam();
    FieldsFixture gui;
    gui.open("Items.dbc", itemsTable(), kItemsIni);
    const std::string ini = gui.dir.read("Items.ini");
    gui.form().MenuItemFields->trigger();
    gui.dialogs.clear();
    gui.dialogs.answerFile(gui.dir.write("Defs.csv", c.csv).string());
    // SpeedButton2 loads definitions from a CSV file.
    gui.fields().SpeedButton2->click();

    const auto& dialog = gui.dialogs.shown().front();
    EXPECT_EQ(dialog.kind, "open");
    EXPECT_EQ(dialog.spec.filter,
              "*.csv (Comma Delimited)|*.csv|*.txt (in comma delimited csv format!)|*.csv");
    EXPECT_EQ(dialog.spec.defaultExtension, "*.csv");
    EXPECT_EQ(gui.dialogs.errors(),
              c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    ASSERT_EQ(gui.fields().sg->rowCount(), 3);
    for (int r = 1; r <= 3; ++r)
        for (int col = 0; col < 4; ++col) EXPECT_EQ(gui.field(r, col), c.rows[r - 1][col]) << r << "," << col;
    // Loading only fills the rows; the INI file waits for OK.
    EXPECT_EQ(gui.dir.read("Items.ini"), ini);
    EXPECT_TRUE(gui.fields().isVisible());
}

// Four lines for three rows, the last ignored; then a one-line file that fills row 1, names index
// 1 as missing and leaves rows 2 and 3 as loaded.
INSTANTIATE_TEST_SUITE_P(
    Files, FieldSettingsCsv,
    ::testing::Values(CsvCase{"LinesForEveryRowExtraLinesIgnored",
                              "1,Key,ftInteger,True\r\n2,\"Long "
                              "name\",ftString,False,dropped\n3,Speed\r\n4,Beyond,ftFloat,False\r\n",
                              {{"1", "Key", "ftInteger", "True"},
                               {"2", "Long name", "ftString", "False"},
                               {"3", "Speed", "", ""}},
                              ""},
                      CsvCase{"ShortFileKeepsTheRowsItFilled",
                              "9,First,ftString,True\r\n",
                              {{"9", "First", "ftString", "True"},
                               {"2", "Name", "ftInteger", "False"},
                               {"3", "Rate", "ftFloat", "False"}},
                              "List index out of bounds (1)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldSettings, LoadFromCsvCancelledChangesNothing) {
    FieldsFixture gui;
    gui.open("Items.dbc", itemsTable(), kItemsIni);
    gui.form().MenuItemFields->trigger();
    gui.dialogs.answerFile(std::nullopt);
    gui.fields().SpeedButton2->click();
    // A cancelled file dialog leaves row 1's name as loaded.
    EXPECT_EQ(gui.field(1, 1), "ID");
    EXPECT_TRUE(gui.dialogs.errors().empty());
}

// Sixty fields, so that the grid can scroll.
struct WideFixture : FieldsFixture {
    WideFixture() {
        DbcBuilder dbc(60);
        // Sixty fields give sixty rows, enough for the grid to scroll.
        dbc.record(std::vector<std::uint32_t>(60, 0));
        open("Wide.dbc", dbc.bytes());
        form().MenuItemFields->trigger();
    }
    TFormFieldSettings& w() { return fields(); }
    // The pick list lies on the cell's rectangle, mapped from the viewport into the window, moved
    // one pixel right and down and made one pixel wider and taller.
    QRect expectedGeometry(int row, int column) {
        const QRect cell = w().sg->visualRect(w().sg->model()->index(row - 1, column));
        const QPoint at = w().sg->viewport()->mapTo(&w(), cell.topLeft());
        return QRect(at.x() + 1, at.y() + 1, cell.width() + 1, cell.height() + 1);
    }
};

TEST(FieldSettings, PickListsLieOverTheirColumnsCurrentCellOnly) {
    WideFixture gui;
    TFormFieldSettings& w = gui.w();
    w.sg->setCurrentCell(2, kKind);
    EXPECT_TRUE(w.cbInplaceComboBox->isVisible());
    EXPECT_FALSE(w.hexbox->isVisible());
    // Grid row 2 is gui row 3.
    EXPECT_EQ(w.cbInplaceComboBox->geometry(), gui.expectedGeometry(3, kKind));
    // The combo is a child of the window, not of the grid.
    EXPECT_EQ(w.cbInplaceComboBox->parentWidget(), &w);
    EXPECT_EQ(w.focusWidget(), w.cbInplaceComboBox);

    w.sg->setCurrentCell(4, kHex);
    EXPECT_FALSE(w.cbInplaceComboBox->isVisible());
    ASSERT_TRUE(w.hexbox->isVisible());
    EXPECT_EQ(w.hexbox->geometry(), gui.expectedGeometry(5, kHex));
    EXPECT_EQ(w.hexbox->currentText().toStdString(), "False");
    // Up from False gives True and writes it at once.
    QTest::keyClick(w.hexbox, Qt::Key_Up);
    EXPECT_EQ(gui.field(5, kHex), "True");
    EXPECT_FALSE(w.hexbox->isVisible());

    // Index and Name have no pick list; moving onto them from Kind hides it.
    for (int column : {0, 1}) {
        w.sg->setCurrentCell(6, kKind);
        w.sg->setCurrentCell(6, column);
        EXPECT_FALSE(w.cbInplaceComboBox->isVisible()) << column;
        EXPECT_FALSE(w.hexbox->isVisible()) << column;
    }

    // A text that is none of the items selects nothing.
    gui.setField(8, kKind, "ftinteger");
    w.sg->setCurrentCell(7, kKind);
    EXPECT_EQ(w.cbInplaceComboBox->currentIndex(), -1);
    // The combo cannot be edited, so it cannot show a text that is not one of its items.
    EXPECT_FALSE(w.cbInplaceComboBox->isEditable());
}

TEST(FieldSettings, ScrollingOrWheelHidesPickLists) {
    WideFixture gui;
    TFormFieldSettings& w = gui.w();
    QScrollBar* bar = w.sg->verticalScrollBar();
    // The grid must be able to scroll for this test to mean anything.
    ASSERT_GT(bar->maximum(), 0);

    w.sg->setCurrentCell(0, kKind);
    ASSERT_TRUE(w.cbInplaceComboBox->isVisible());
    // Moving the scroll bar hides the open pick list.
    bar->setValue(bar->value() + 3);
    EXPECT_FALSE(w.cbInplaceComboBox->isVisible());

    w.sg->setCurrentCell(10, kHex);
    ASSERT_TRUE(w.hexbox->isVisible());
    const int before = bar->value();
    const QPoint at = w.sg->viewport()->rect().center();
    // One wheel notch (120) down, sent to the viewport.
    QWheelEvent wheel(at, w.sg->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.sg->viewport(), &wheel);
    EXPECT_FALSE(w.hexbox->isVisible());
    // Hiding the list does not swallow the wheel; the grid still scrolls.
    EXPECT_GT(bar->value(), before);  // the wheel still scrolls
}

}  // namespace
}  // namespace rokkel::test
