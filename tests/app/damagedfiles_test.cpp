// Damaged tables through the main window: each opens with a clear message or as far as it can be read, and
// a Save over a table that was not read whole asks before it drops the records it could not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/guifixture.h"
#include "support/dbcbuilder.h"
#include "table/tablegridview.h"

namespace rokkel::test {
namespace {

// The header is "WDBC" followed by the four counts from appendU32: 20 bytes in all.
std::string header(std::uint32_t records, std::uint32_t fields, std::uint32_t recordSize,
                   std::uint32_t stringsSize) {
    std::string out = "WDBC";
    for (std::uint32_t value : {records, fields, recordSize, stringsSize}) appendU32(out, value);
    return out;
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    std::string definitions;  // the definition file beside the table
    std::string message;      // the one message shown, or empty for none
    int columns;              // the grid that is shown
    int rows;
    // Cells are given as (column, row), and row 0 is the header row.
    std::vector<std::pair<std::pair<int, int>, std::string>> cells;  // (column, row) -> text
};

// Lets gtest print the case name in failure output instead of the raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// Marks field 1 as a string, so its values show as texts from the string block.
const char* kStringField1 = "[Field kind]\r\nField 1=ftString\r\n";

std::vector<DamagedCase> damagedCases() {
    std::vector<DamagedCase> cases;
    // Only 11 of the 20 header bytes remain, so the table opens as the default 5 by 10 grid.
    cases.push_back({"HeaderCutShort", header(1, 2, 8, 1).substr(0, 11), "",
                     "The file ends inside its header.", 5, 10, {{{0, 0}, "Index"}}});
    // Three bytes cannot hold even the magic, and the default grid shows without any message.
    cases.push_back({"MagicCutShort", "WDB", "", "", 5, 10, {{{0, 0}, "Index"}}});
    {
        std::string bytes = header(0xFFFFFFFF, 2, 8, 1);
        // Two records of 8 bytes plus a 1-byte string block. The load reads those 2 and shows 3
        // columns (the index and 2 fields) and 3 rows (the header and 2 rows).
        for (std::uint32_t v : {1u, 10u, 2u, 20u}) appendU32(bytes, v);
        bytes += '\0';
        cases.push_back({"AbsurdRecordCount", bytes, "",
                         "The file is shorter than its header says: 2 of 4294967295 records could be read.", 3, 3,
                         {{{1, 2}, "2"}, {{2, 2}, "20"}}});
    }
    // After the header come 5 bytes: 4 for the one record and 1 left over, far short of the block
    // the header claims.
    cases.push_back({"AbsurdStringBlockSize", header(1, 1, 4, 0x7FFFFFFF) + std::string(5, '\0'), "",
                     "The file is shorter than its header says: its string block of 2147483647 bytes does not fit.",
                     5, 10, {}});
    // The field count is checked against the 2000-field limit before any record is read.
    cases.push_back({"HundredThousandFields", header(1, 100000, 400000, 1) + std::string(64, '\0'), "",
                     "The table has 100000 fields; Rokkel reads at most 2000.", 5, 10, {}});
    // Two fields cannot fit into a record of 0 bytes.
    cases.push_back({"RecordSizeZero", header(3, 2, 0, 1) + std::string(1, '\0'), "",
                     "The record size of 0 bytes does not fit 2 fields.", 5, 10, {}});
    // With no fields, records of 0 bytes still count: 3 rows plus the header, and the index 3 in
    // the last row.
    cases.push_back({"RecordSizeZeroWithoutFields", header(3, 0, 0, 1) + std::string(1, '\0'), "", "", 1, 4,
                     {{{0, 3}, "3"}}});
    // Records of 0 bytes take no room, so only the record count itself is refused.
    cases.push_back({"CountlessEmptyRecords", header(0xFFFFFFFF, 0, 0, 1) + std::string(1, '\0'), "",
                     "The table claims 4294967295 records, more than Rokkel can hold.", 5, 10, {}});
    // 8 bytes follow the header: the 7-byte record and a 1-byte string block.
    cases.push_back({"RecordSizeThatFitsNoSplit", header(1, 3, 7, 1) + std::string(8, '\0'), "",
                     "The record size of 7 bytes does not fit 3 fields.", 5, 10, {}});
    {
        DbcBuilder dbc(2);
        dbc.record({1, 1}).record({2, 4}).stringBlock(std::string("\0abc", 4));  // offset 4 lies past the block
        // Row 1 reads "abc" from offset 1. Row 2's string fails, and the definition message shows,
        // yet row 2 is still in the grid with index 2.
        cases.push_back({"OffsetPastTheBlock", dbc.bytes(), kStringField1,
                         "Exception while loading DBC file, Your definition file is not correct...", 3, 3,
                         {{{2, 1}, "abc"}, {{0, 2}, "2"}}});
    }
    {
        DbcBuilder dbc(2);
        dbc.record({1, 1}).record({2, 2}).stringBlock(std::string("\0ab\0cd", 6));  // no final zero
        // Offset 1 reads "ab" up to the zero, and offset 2 reads "b".
        cases.push_back({"StringBlockWithoutFinalZero", dbc.bytes(), kStringField1, "", 3, 3,
                         {{{2, 1}, "ab"}, {{2, 2}, "b"}}});
        DbcBuilder last(2);
        last.record({1, 4}).stringBlock(std::string("\0ab\0cd", 6));
        // Offset 4 reads "cd" up to the end of the block.
        cases.push_back({"LastStringWithoutZero", last.bytes(), kStringField1, "", 3, 2, {{{2, 1}, "cd"}}});
    }
    // An empty table shows a single column and a single row.
    cases.push_back({"NoFieldsNoRecords", header(0, 0, 0, 1) + std::string(1, '\0'), "", "", 1, 1, {}});
    return cases;
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, OpensWithAClearMessageOrAsFarAsItCanBeRead) {
    const DamagedCase& c = GetParam();
    GuiFixture gui;
    const auto path = gui.dir.write("Damaged.dbc", c.bytes);
    if (!c.definitions.empty()) gui.dir.write("Damaged.ini", c.definitions);
    // The current file is set first, as opening it through the menu would do.
    gui.form().session().setCurrentFile(path.string());
    // The load runs through the form's command wrapper, which must report success even for a
    // damaged file.
    EXPECT_TRUE(gui.form().command([&] { gui.form().LoadDbc(path.string()); }));

    EXPECT_TRUE(gui.dialogs.errors().empty()) << gui.dialogs.errors().front();
    if (c.message.empty())
        EXPECT_TRUE(gui.dialogs.messages().empty()) << gui.dialogs.messages().front();
    else
        EXPECT_EQ(gui.dialogs.messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(gui.grid().columnCount(), c.columns);
    EXPECT_EQ(gui.grid().rowCount(), c.rows);
    for (const auto& [at, text] : c.cells) EXPECT_EQ(gui.cell(at.first, at.second), text);
    ASSERT_NE(gui.form().tableView(), nullptr);
    EXPECT_TRUE(gui.form().tableView()->isVisibleTo(&gui.form()));
    // Loading must leave the file's bytes untouched.
    EXPECT_EQ(gui.dir.read("Damaged.dbc"), c.bytes);
}

// Each instance takes its case name.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(damagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A table whose header names five records while the file holds three.
std::string shortTable() {
    DbcBuilder dbc(2);
    // recordCount(5) overrides the header count, so the file holds 3 records but claims 5.
    dbc.record({1, 10}).record({2, 20}).record({3, 30}).recordCount(5);
    return dbc.bytes();
}

struct OpenedTable {
    GuiFixture gui;
    std::filesystem::path path;
    std::string bytes;

    explicit OpenedTable(std::string tableBytes) : bytes(std::move(tableBytes)) {
        path = gui.dir.write("Short.dbc", bytes);
        // The table opens through the File menu with a queued answer, and the dialog record is
        // cleared afterwards.
        gui.dialogs.answerFile(path.string());
        gui.form().MenuItemOpenDbc->trigger();
        gui.dialogs.clear();
    }
    std::vector<std::string> questions() const {
        std::vector<std::string> asked;
        // Only the yes/no questions are kept, so other dialogs don't count here.
        for (const auto& shown : gui.dialogs.shown())
            if (shown.kind == "question") asked.push_back(shown.text);
        return asked;
    }
};

TEST(SaveAfterPartialLoad, AsksFirstAndNoKeepsTheFile) {
    OpenedTable t(shortTable());
    t.gui.dialogs.answerQuestion(false);
    t.gui.form().MenuItemSave->trigger();
    // The question counts 5 claimed minus 3 read, which gives 2 lost records.
    EXPECT_EQ(t.questions(), std::vector<std::string>{
                                 "\"" + t.path.string() +
                                 "\" was not read whole: 2 records of the file are not in the table and would be "
                                 "lost. Save over it anyway?"});
    EXPECT_EQ(t.gui.dir.read("Short.dbc"), t.bytes);
    EXPECT_TRUE(t.gui.dialogs.errors().empty());
}

TEST(SaveAfterPartialLoad, YesSavesWhatWasReadAndAsksNoMore) {
    OpenedTable t(shortTable());
    t.gui.dialogs.answerQuestion(true);
    t.gui.form().MenuItemSave->trigger();
    // The saved file holds the 3 rows, with the header count matching them.
    DbcBuilder expected(2);
    expected.record({1, 10}).record({2, 20}).record({3, 30});
    EXPECT_EQ(t.gui.dir.read("Short.dbc"), expected.bytes());

    t.gui.form().MenuItemSave->trigger();  // the file now holds the table: nothing more to lose
    // The second Save asks nothing, so only the first question was ever shown.
    EXPECT_EQ(t.questions().size(), 1u);
    EXPECT_TRUE(t.gui.dialogs.allAnswersUsed());
}

TEST(SaveAfterPartialLoad, SaveAsIsFreeAndSoAreTheSavesAfterIt) {
    OpenedTable t(shortTable());
    const auto copy = t.gui.dir.file("Copy.dbc");
    t.gui.dialogs.answerFile(copy.string());
    t.gui.form().MenuItemSaveas->trigger();
    // Save goes to Copy.dbc, which holds the table whole, and asks nothing. Short.dbc stays as it
    // was.
    t.gui.form().MenuItemSave->trigger();
    EXPECT_TRUE(t.questions().empty());
    EXPECT_TRUE(t.gui.dir.exists("Copy.dbc"));
    EXPECT_EQ(t.gui.dir.read("Short.dbc"), t.bytes);
}

TEST(SaveAfterPartialLoad, ARecordThatCouldNotBeReadCountsWithTheRowsAfterIt) {
    DbcBuilder dbc(2);
    // Record 2's offset 99 lies past the 3-byte string block, so records 2 and 3 count as the 2
    // that would be lost.
    dbc.record({1, 1}).record({2, 99}).record({3, 0}).stringBlock(std::string("\0a\0", 3));
    GuiFixture gui;
    const auto path = gui.dir.write("Bad.dbc", dbc.bytes());
    gui.dir.write("Bad.ini", kStringField1);
    gui.dialogs.answerFile(path.string());
    gui.form().MenuItemOpenDbc->trigger();
    gui.dialogs.answerQuestion(false);
    gui.form().MenuItemSave->trigger();
    ASSERT_FALSE(gui.dialogs.shown().empty());
    EXPECT_EQ(gui.dialogs.shown().back().kind, "question");
    EXPECT_NE(gui.dialogs.shown().back().text.find(": 2 records of the file"), std::string::npos);
    EXPECT_EQ(gui.dir.read("Bad.dbc"), dbc.bytes());
}

TEST(SaveAfterPartialLoad, AWholeTableSavesWithoutAQuestion) {
    DbcBuilder dbc(2);
    dbc.record({1, 10});
    OpenedTable t(dbc.bytes());
    t.gui.form().MenuItemSave->trigger();
    EXPECT_TRUE(t.questions().empty());
    EXPECT_TRUE(t.gui.dialogs.errors().empty());
}

}  // namespace
}  // namespace rokkel::test
