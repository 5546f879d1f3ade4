// "Load .dbd…" in the field settings window: names and kinds from the community's definition files.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <filesystem>

#include "fields/fieldsfixture.h"
#include "support/dbcbuilder.h"

namespace rokkel::test {
namespace {

// Items.dbc: ID, Name (a text), Rate (a float).
std::string itemsTable() {
    DbcBuilder dbc(3);
    dbc.record({1, dbc.string("Alpha"), bitsOf(1.5f)}).record({2, dbc.string("Beta"), bitsOf(2.5f)});
    return dbc.bytes();
}

const char* const kItemsDbd =
    "COLUMNS\n"
    "int ID\n"
    "string Name\n"
    "float Rate\n"
    "int Count\n"
    "\n"
    "BUILD 1.12.1.5875\n"
    "$id$ID<32>\n"
    "Name\n"
    "Rate\n"
    "\n"
    "BUILD 3.3.5.12340\n"
    "$noninline,id$ID<32>\n"
    "Name\n"
    "Rate\n"
    "Count<32>\n"
    "\n"
    "BUILD 0.5.3.3368\n"
    "ID<32>\n"
    "Count<32>[2]\n";

QAction* dbdAction(FieldsFixture& gui, int item) {
    return gui.fields().LoadDbdButton->menu()->actions().at(item);
}

std::vector<std::string> names(FieldsFixture& gui) {
    std::vector<std::string> out;
    for (const FieldRow& row : gui.fields().rows()) out.push_back(row.name + ":" + row.kind + ":" + row.hex);
    return out;
}

TEST(LoadDbd, AFolderGivesTheTablesFileAndTheUserChoosesAmongBlocksThatFit) {
    FieldsFixture gui;
    gui.open("Items.dbc", itemsTable());
    std::filesystem::create_directory(gui.dir.file("DBD"));
    gui.dir.write("DBD/items.DBD", kItemsDbd);
    gui.form().MenuItemFields->trigger();
    EXPECT_EQ(gui.fields().LoadDbdButton->text().toStdString(), "Load .dbd…");

    // Three blocks give three four-byte fields: the user picks one; Cancel changes nothing.
    gui.dialogs.answerFolder(gui.dir.file("DBD").string());
    gui.dialogs.answerChoice(std::nullopt);
    dbdAction(gui, 1)->trigger();
    EXPECT_EQ(names(gui),
              (std::vector<std::string>{"0:ftInteger:False", "1:ftInteger:False", "2:ftInteger:False"}));
    EXPECT_EQ(gui.dialogs.lastItems(),
              (std::vector<std::string>{"1.12.1.5875", "3.3.5.12340", "0.5.3.3368"}));

    gui.dialogs.answerFolder(gui.dir.file("DBD").string());
    gui.dialogs.answerChoice(0);
    dbdAction(gui, 1)->trigger();
    EXPECT_TRUE(gui.dialogs.errors().empty());
    EXPECT_EQ(names(gui),
              (std::vector<std::string>{"ID:ftInteger:False", "Name:ftString:False", "Rate:ftFloat:False"}));
    EXPECT_EQ(gui.field(2, 0), "2");  // the Index cells stay

    // OK as after a preset: the definition file is written and the table reloaded with it.
    gui.fields().BitBtn1->click();
    EXPECT_EQ(gui.cell(2, 0), "Name");
    EXPECT_EQ(gui.cell(2, 2), "Beta");
    EXPECT_EQ(gui.cell(3, 1), "1.5");
    EXPECT_TRUE(gui.dialogs.allAnswersUsed());
}

TEST(LoadDbd, AFileWithOneFittingBlockFillsTheRowsAtOnce) {
    FieldsFixture gui;
    gui.open("Items.dbc", itemsTable());
    gui.dir.write(
        "Other.dbd",
        "COLUMNS\nint ID\nlocstring Name_lang\n\nBUILD 1.12.1.5875\nID<32>\n\nBUILD 0.6.0.3592\nID<32>[3]\n");
    gui.form().MenuItemFields->trigger();
    gui.dialogs.answerFile(gui.dir.file("Other.dbd").string());
    dbdAction(gui, 0)->trigger();
    ASSERT_EQ(gui.dialogs.shown().back().kind, "open");
    EXPECT_EQ(names(gui), (std::vector<std::string>{"ID_1:ftInteger:False", "ID_2:ftInteger:False",
                                                    "ID_3:ftInteger:False"}));
}

TEST(LoadDbd, NoFittingBlockSaysWhichSizesWereTriedAndChangesNothing) {
    FieldsFixture gui;
    gui.open("Items.dbc", itemsTable());
    gui.dir.write("Items.dbd", "COLUMNS\nint ID\n\nBUILD 1.12.1.5875\nID<32>[2]\n");
    gui.form().MenuItemFields->trigger();
    const auto before = gui.fields().rows();
    gui.dialogs.answerFolder(gui.dir.path().string());
    dbdAction(gui, 1)->trigger();
    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    EXPECT_EQ(gui.dialogs.errors()[0], "No version block of \"" + gui.dir.file("Items.dbd").string() +
                                           "\" fits the table, which has 3 fields in 12 bytes a record. "
                                           "Tried: 2 fields in 8 bytes (1.12.1.5875).");
    EXPECT_EQ(gui.fields().rows(), before);
}

TEST(LoadDbd, OneByteFieldsInsideTheRecordAreFilledWithAWarning) {
    FieldsFixture gui;
    DbcBuilder dbc(3);
    dbc.recordSize(6).rawRecord(std::string("\x01\x00\x00\x00\x02\x03", 6));
    gui.open("Outfit.dbc", dbc.bytes());
    gui.dir.write("Outfit.dbd",
                  "COLUMNS\nint ID\nint Race\nint Class\n\nBUILD 1.12.1.5875\nRace<u8>\nID<32>\nClass<u8>\n");
    gui.form().MenuItemFields->trigger();
    gui.dialogs.answerFolder(gui.dir.path().string());
    dbdAction(gui, 1)->trigger();
    EXPECT_EQ(names(gui), (std::vector<std::string>{"Race:ftInteger:False", "ID:ftInteger:False",
                                                    "Class:ftInteger:False"}));
    ASSERT_EQ(gui.dialogs.messages().size(), 1u);
    EXPECT_NE(gui.dialogs.messages()[0].find("0 (Race, 1 byte), 2 (Class, 1 byte)"), std::string::npos)
        << gui.dialogs.messages()[0];
}

}  // namespace
}  // namespace rokkel::test
