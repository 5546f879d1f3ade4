// "Load .dbd…" in the field settings window: names and kinds from the community's definition files.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <cstring>
#include <filesystem>

#include "fields/fieldsfixture.h"
#include "support/dbcbuilder.h"
#include "table/tablegridview.h"
#include "util/files.h"

namespace rokkel::test {
namespace {

// Items.dbc: ID, Name (a text), Rate (a float).
std::string itemsTable() {
    // Three fields a record: dbc.string stores a text in the string block and gives its offset,
    // and bitsOf gives the float's bits, so a record is 12 bytes.
    DbcBuilder dbc(3);
    dbc.record({1, dbc.string("Alpha"), bitsOf(1.5f)}).record({2, dbc.string("Beta"), bitsOf(2.5f)});
    return dbc.bytes();
}

// Every block below fits 3 fields in 12 bytes: 1.12.1 has ID, Name and Rate; 3.3.5 marks its ID
// noninline and stores Name, Rate and Count; 0.5.3 has ID and a two-element Count.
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
    // Item 0 of the button's menu asks for a .dbd file, item 1 for a folder in which the table's
    // own .dbd is looked up.
    return gui.fields().LoadDbdButton->menu()->actions().at(item);
}

std::vector<std::string> names(FieldsFixture& gui) {
    std::vector<std::string> out;
    // Each row as name:kind:hex, the form the expectations compare.
    for (const FieldRow& row : gui.fields().rows()) out.push_back(row.name + ":" + row.kind + ":" + row.hex);
    return out;
}

TEST(LoadDbd, AFolderGivesTheTablesFileAndTheUserChoosesAmongBlocksThatFit) {
    FieldsFixture gui;
    gui.open("Items.dbc", itemsTable());
    std::filesystem::create_directory(gui.dir.file("DBD"));
    // The file name differs from the table's in case (items.DBD against Items.dbc) and is found
    // all the same.
    gui.dir.write("DBD/items.DBD", kItemsDbd);
    gui.form().MenuItemFields->trigger();
    EXPECT_EQ(gui.fields().LoadDbdButton->text().toStdString(), "Load .dbd…");

    // Three blocks give three four-byte fields: the user picks one; Cancel changes nothing.
    gui.dialogs.answerFolder(gui.dir.file("DBD").string());
    // Cancel in the choice among blocks: the rows keep the numbered names they had.
    gui.dialogs.answerChoice(std::nullopt);
    dbdAction(gui, 1)->trigger();
    EXPECT_EQ(names(gui),
              (std::vector<std::string>{"0:ftInteger:False", "1:ftInteger:False", "2:ftInteger:False"}));
    // The choice offers the fitting blocks by their builds, in the file's order.
    EXPECT_EQ(gui.dialogs.lastItems(),
              (std::vector<std::string>{"1.12.1.5875", "3.3.5.12340", "0.5.3.3368"}));

    gui.dialogs.answerFolder(gui.dir.file("DBD").string());
    // Item 0 picks the 1.12.1.5875 block.
    gui.dialogs.answerChoice(0);
    dbdAction(gui, 1)->trigger();
    EXPECT_TRUE(gui.dialogs.errors().empty());
    // The column types give the kinds: string becomes ftString and float ftFloat.
    EXPECT_EQ(names(gui),
              (std::vector<std::string>{"ID:ftInteger:False", "Name:ftString:False", "Rate:ftFloat:False"}));
    EXPECT_EQ(gui.field(2, 0), "2");  // the Index cells stay

    // OK as after a preset: the definition file is written and the table reloaded with it.
    gui.fields().BitBtn1->click();
    // After OK the header row carries the names from the definitions, and Name reads as text
    // instead of an offset.
    EXPECT_EQ(gui.cell(2, 0), "Name");
    EXPECT_EQ(gui.cell(2, 2), "Beta");
    // Rate is now read as a float.
    EXPECT_EQ(gui.cell(3, 1), "1.5");
    // Every queued answer was used, so no prompt was skipped or added.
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
    // The only block gives 2 four-byte fields, 8 bytes, against the table's 3 fields in 12 bytes.
    gui.dir.write("Items.dbd", "COLUMNS\nint ID\n\nBUILD 1.12.1.5875\nID<32>[2]\n");
    gui.form().MenuItemFields->trigger();
    const auto before = gui.fields().rows();
    // The folder holds Items.dbd, found by the table's name.
    gui.dialogs.answerFolder(gui.dir.path().string());
    dbdAction(gui, 1)->trigger();
    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    EXPECT_EQ(gui.dialogs.errors()[0], "No version block of \"" + gui.dir.file("Items.dbd").string() +
                                           "\" fits the table, which has 3 fields in 12 bytes a record. "
                                           "Tried: 2 fields in 8 bytes (1.12.1.5875).");
    // A failed load leaves every row as it was before.
    EXPECT_EQ(gui.fields().rows(), before);
}

// Race (u1) | ID | Class (u1): one-byte fields that the rule without sizes would look for at the end.
TEST(LoadDbd, OneByteFieldsInsideTheRecordAreSizedAndTheTableOpensAligned) {
    FieldsFixture gui;
    DbcBuilder dbc(3);
    // A 6-byte record: Race byte 02, ID 07 00 00 00, Class byte 03.
    dbc.recordSize(6).rawRecord(std::string("\x02\x07\x00\x00\x00\x03", 6));
    const std::string path = gui.open("Outfit.dbc", dbc.bytes());
    // Read as a four-byte field, the first bytes 02 07 00 00 give 2 + 7 * 256 = 1794.
    EXPECT_EQ(gui.cell(1, 1), "1794") << "without sizes the first four bytes are a field";
    gui.dir.write("Outfit.dbd",
                  "COLUMNS\nint ID\nint Race\nint Class\n\nBUILD 1.12.1.5875\nRace<u8>\nID<32>\nClass<u8>\n");
    gui.form().MenuItemFields->trigger();
    gui.dialogs.answerFolder(gui.dir.path().string());
    dbdAction(gui, 1)->trigger();
    EXPECT_EQ(names(gui), (std::vector<std::string>{"Race:ftInteger:False", "ID:ftInteger:False",
                                                    "Class:ftInteger:False"}));
    // The hidden size column holds u1 for a one-byte field and 4 for the ID.
    EXPECT_EQ(gui.field(1, 4), "u1");
    EXPECT_EQ(gui.field(2, 4), "4");
    EXPECT_TRUE(gui.dialogs.messages().empty());

    gui.fields().BitBtn1->click();
    EXPECT_TRUE(gui.dialogs.errors().empty());
    EXPECT_TRUE(gui.dialogs.messages().empty());
    // With the sizes, each field reads from its own bytes: Race 2, ID 7, Class 3.
    EXPECT_EQ(gui.cell(1, 1), "2");
    EXPECT_EQ(gui.cell(2, 1), "7");
    EXPECT_EQ(gui.cell(3, 1), "3");
    // The title marker " with byte fields" shows only when sizes are not used, as in the next
    // test.
    EXPECT_FALSE(gui.form().windowTitle().endsWith(" with byte fields"));
    EXPECT_EQ(
        gui.form().statusTableText(),
        QString::fromUtf8("1 records \u00d7 3 fields, 6 bytes a record, fields sized by the definitions"));
    // OK wrote the sizes into the table's INI file under [size].
    EXPECT_EQ(gui.dir.read("Outfit.ini").find("[size]\r\nField 0=u1\r\nField 1=4\r\nField 2=u1\r\n") !=
                  std::string::npos,
              true);
}

// Sizes that do not add up are told when the table opens, not used, and kept in the file for the user.
TEST(LoadDbd, SizesThatDoNotAddUpAreToldAndKept) {
    FieldsFixture gui;
    DbcBuilder dbc(3);
    dbc.recordSize(6).rawRecord(std::string("\x02\x07\x00\x00\x00\x03", 6));
    // Sizes u1 + 2 + u1 add up to 4 bytes against a 6-byte record.
    gui.open("Outfit.dbc", dbc.bytes(), "[size]\r\nField 0=u1\r\nField 1=2\r\nField 2=u1\r\n");
    ASSERT_EQ(gui.dialogs.messages().size(), 1u);
    EXPECT_EQ(
        gui.dialogs.messages()[0],
        "The field sizes of the definitions add up to 4 bytes, but a record of the table has 6. The sizes "
        "were not used: the fields are read as if the definitions gave none.");
    EXPECT_TRUE(gui.form().windowTitle().endsWith(" with byte fields"));
    // The table falls back to reading without sizes, as in the previous test.
    EXPECT_EQ(gui.cell(1, 1), "1794");
    // The wrong sizes stay in the INI file for the user to put right.
    EXPECT_NE(gui.dir.read("Outfit.ini").find("[size]\r\nField 0=u1\r\nField 1=2\r\nField 2=u1\r\n"),
              std::string::npos);
}

// The whole way through the window on the real table: Load .dbd, OK, an edit in the grid, Save.
TEST(LoadDbd, CharStartOutfitOpensAlignedAndSavesBackWithOnlyTheEdit) {
    if (samplesDir().empty()) GTEST_SKIP() << "no sample tables here";
    FieldsFixture gui;
    const std::string original = readFileBytes(samplesDir() / "v1.12/CharStartOutfit.dbc");
    const std::string path = gui.open("CharStartOutfit.dbc", original);
    gui.dir.write("charstartoutfit.dbd",
                  "COLUMNS\nint ID\nint RaceID\nint ClassID\nint SexID\nint OutfitID\nint ItemID\n"
                  "int DisplayItemID\nint InventoryType\n\n"
                  "BUILD 1.12.1.5875\n$id$ID<32>\nRaceID<u8>\nClassID<u8>\nSexID<u8>\nOutfitID<u8>\n"
                  "ItemID<32>[12]\nDisplayItemID<32>[12]\nInventoryType<32>[12]\n");
    gui.form().MenuItemFields->trigger();
    gui.dialogs.answerFolder(gui.dir.path().string());
    dbdAction(gui, 1)->trigger();
    gui.fields().BitBtn1->click();
    ASSERT_TRUE(gui.dialogs.errors().empty());
    EXPECT_EQ(gui.cell(2, 0), "RaceID");
    // The 20-byte header plus the 4-byte ID puts RaceID at byte 24 of the file.
    EXPECT_EQ(gui.cell(2, 1), std::to_string(static_cast<unsigned char>(original[24])));
    std::int32_t item = 0;
    // After the ID and four one-byte fields, the first ItemID starts at byte 28.
    std::memcpy(&item, original.data() + 28, 4);
    EXPECT_EQ(gui.cell(6, 1), std::to_string(item));

    // Sex of the third record: one byte, at 20 + 2 * 152 + 6.
    const std::size_t at = 20 + 2 * 152 + 6;
    // Flipping between 0 and 1 makes sure the edit changes the byte.
    const std::string sex = original[at] == 0 ? "1" : "0";
    auto* model = gui.form().tableView()->model();
    // Model row 2 is the third record, and column 4 is SexID after ID, RaceID and ClassID.
    ASSERT_TRUE(model->setData(model->index(2, 4), QString::fromStdString(sex), Qt::EditRole));
    gui.form().MenuItemSave->trigger();
    ASSERT_TRUE(gui.dialogs.errors().empty());
    std::string expected = original;
    expected[at] = static_cast<char>(std::stoi(sex));
    // The saved file is the original with only that one byte changed.
    EXPECT_EQ(readFileBytes(path), expected);

    // A value that does not fit its byte is refused and the file stays.
    ASSERT_TRUE(model->setData(model->index(2, 4), QString("300"), Qt::EditRole));
    gui.form().MenuItemSave->trigger();
    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    // The error counts fields from 0, so SexID is field 3.
    EXPECT_EQ(gui.dialogs.errors()[0],
              "'300' does not fit field 3 (\"SexID\"), which is 1 byte wide and takes 0 to 255.");
    EXPECT_EQ(readFileBytes(path), expected);
}

}  // namespace
}  // namespace rokkel::test
