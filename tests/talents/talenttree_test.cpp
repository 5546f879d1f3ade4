// The talent trees as lists: tabs of a class, created tabs, slots, commits, merging and deleting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "table/tablegrid.h"
#include "talents/talenttree.h"
#include "util/error.h"

namespace rokkel {
namespace {

// A table grid of the given columns (cells 1 to columns - 1) holding rows of texts from cell 1 on.
std::unique_ptr<TableGrid> gridOf(int columns, const std::vector<std::vector<std::string>>& rows) {
    // Each given row is appended after the row the grid starts with, so data rows begin at index
    // 1; the merge test's row numbers rely on this.
    auto grid = std::make_unique<TableGrid>(columns, 1);
    for (const auto& cells : rows) {
        grid->appendRow();
        const int r = grid->rowCount() - 1;
        // Cell 0 holds the row's own index as text, so the third given row gets "3".
        grid->setText(0, r, std::to_string(r));
        // Cells beyond the given texts are filled with "0", so four texts in a 22-column grid
        // leave "0" in cells 5 to 21.
        for (int c = 1; c < columns; ++c)
            grid->setText(c, r, static_cast<std::size_t>(c - 1) < cells.size() ? cells[c - 1] : "0");
    }
    return grid;
}

// A TalentTab row: ID, name, cells 3 to 10, cell 11, cell 12, class mask, order, background.
std::vector<std::string> tab(int id, std::string name, int number, int mask) {
    // The fifteen texts fill cells 1 to 15 of a 16-column grid, so the number lands in cell 11,
    // the fixed "1023" in cell 12 and the mask in cell 13.
    return {std::to_string(id),
            std::move(name),
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            std::to_string(number),
            "1023",
            std::to_string(mask),
            "0",
            "Background"};
}

// Reads the cells from first to last inclusive of one row; if first is past last it gives an empty
// vector.
std::vector<std::string> rowTexts(const TextList& list, int row, int first, int last) {
    std::vector<std::string> texts;
    for (int c = first; c <= last; ++c) texts.push_back(list.cell(c, row));
    return texts;
}

TEST(TalentClasses, MasksAreThoseOfTheTables) {
    // Warrior 1, Paladin 2, Hunter 4: the class each tab's background name names.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Warlock", 256}, {"Priest", 16}, {"Mage", 128},  {"Druid", 1024}, {"Shaman", 64},
        {"Hunter", 4},    {"Warrior", 1}, {"Paladin", 2}, {"Rogue", 8}};
    // Classes are checked in table order, which is not the order of their mask bits: index 0 is
    // Warlock with 256.
    for (int i = 0; i < kTalentClassCount; ++i) {
        EXPECT_EQ(talentClasses()[static_cast<std::size_t>(i)].name,
                  expected[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(classMask(i), expected[static_cast<std::size_t>(i)].second);
    }
    // Indices just outside the nine classes give mask 0 rather than failing.
    EXPECT_EQ(classMask(-1), 0);
    EXPECT_EQ(classMask(9), 0);
}

// Only the three Mage rows (mask 128) are listed, but largestTabId comes from all rows, so it is
// 410 from the Holy row. createMissingTabs fills the list up to five rows: the new rows 3 and 4
// get IDs 411 and 412, numbers 278 and 406, an empty name and "0" in every other cell.
TEST(TabList, ClassWithThreeTabsGetsTwoSpreadOutTabs) {
    // The largest ID belongs to another class; the class's rows are taken in file order.
    auto grid = gridOf(16, {tab(12, "Fire", 150, 128), tab(410, "Holy", 7, 2), tab(11, "Frost", 151, 128),
                            tab(13, "Arcane", 152, 128)});
    TextList tabs;
    const TabListResult found = buildTabList(*grid, 128, tabs);
    EXPECT_EQ(found.found, 3);
    EXPECT_EQ(found.largestTabId, 410);
    createMissingTabs(tabs, found.found, found.largestTabId);
    ASSERT_EQ(tabs.rowCount(), 5);
    EXPECT_EQ(tabs.cell(kTabNameCell, 1), "Frost");
    EXPECT_EQ(tabs.cell(kTabIdCell, 3), "411");
    EXPECT_EQ(tabs.cell(kTabIdCell, 4), "412");
    EXPECT_EQ(tabs.cell(kTabNumberCell, 3), "278");
    EXPECT_EQ(tabs.cell(kTabNumberCell, 4), "406");
    for (int row = 3; row <= 4; ++row) {
        EXPECT_EQ(tabs.cell(kTabNameCell, row), "");
        for (int c = 3; c <= 16; ++c)
            if (c != kTabNumberCell) {
                EXPECT_EQ(tabs.cell(c, row), "0") << row << " " << c;
            }
    }
}

// With one tab nothing is created, and rows past the list's end read as empty. With two to four
// tabs, rows are added up to five with IDs counting on from 411, after the other class's 410. With
// six tabs the first five rows already hold IDs 1 to 5.
TEST(TabList, CreatedTabsByCount) {
    struct Case {
        int count;
        std::vector<std::string> ids;  // tabs 1 to 5
    };
    const Case cases[] = {
        {1, {"1", "", "", "", ""}},
        {2, {"1", "2", "411", "412", "413"}},
        {4, {"1", "2", "3", "4", "411"}},
        {6, {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> rows = {tab(410, "Other", 1, 8)};
        for (int i = 1; i <= c.count; ++i) rows.push_back(tab(i, "T" + std::to_string(i), i, 64));
        auto grid = gridOf(16, rows);
        TextList tabs;
        const TabListResult found = buildTabList(*grid, 64, tabs);
        createMissingTabs(tabs, found.found, found.largestTabId);
        EXPECT_EQ(rowTexts(tabs, 0, kTabIdCell, kTabIdCell).front(), "1");
        std::vector<std::string> ids;
        for (int row = 0; row < 5; ++row) ids.push_back(tabs.cell(kTabIdCell, row));
        EXPECT_EQ(ids, c.ids) << c.count << " tabs";
        // The created row holds cells only up to the ID, as cellCount shows.
        if (c.count == 2) {
            // Only the ID: the rest is completed when a named tab is written.
            EXPECT_EQ(tabs.cellCount(2), kTabIdCell + 1);
        }
    }
}

// Row 2 is the second tab, and its mask cell is "x". The first tab is already in the list when the
// error is thrown, and it stays there.
TEST(TabList, CellThatIsNoWholeNumberStopsWithTheRowsFoundSoFar) {
    auto grid = gridOf(16, {tab(1, "A", 1, 64), tab(2, "B", 2, 64)});
    grid->setText(kTabClassMaskCell, 2, "x");
    TextList tabs;
    try {
        buildTabList(*grid, 64, tabs);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
    EXPECT_EQ(tabs.rowCount(), 1);
}

// Cells run ID, tab, tier, column. The two talents on tab 5, tier 0, column 0 (10, then 11) leave
// 11 on that slot, and talent 15 needs talent 11 at stored rank 2.
TEST(TalentSlots, ShowsTheLastTalentOnTheSlotAndCountsRanksFromOne) {
    // ID, tab, tier, column, ranks 1-5, cells 10-13, required talent, 15, 16, required rank, ...
    auto grid = gridOf(
        22, {
                {"10", "5", "0", "0"},
                {"11", "5", "0", "0", "1", "2", "3", "4", "5", "0", "0", "0", "0", "", "0", "0", "0"},
                {"12", "6", "1", "1"},
                {"13", "5", "7", "0"},
                {"14", "5", "2", "4"},
                {"15", "5", "1", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "11", "0", "0", "2"},
                {"16", "05", "3", "3"},
            });
    TextList talents;
    loadTabTalents(*grid, 5, talents);
    // Of the seven rows, tab 6 and "05" drop out, so the tab cell is matched as text; talents 10,
    // 11, 13, 14 and 15 remain, out-of-range slots included.
    ASSERT_EQ(talents.rowCount(), 5);  // "05" is not tab 5
    // slotTexts takes the column first and the tier second, as talent 15 (tier 1, column 2) being
    // found at (2, 1) shows.
    const auto first = slotTexts(talents, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->talent, "11");
    EXPECT_EQ(first->requiredTalent, "0");  // empty shows 0
    // The stored required rank 0 shows as 1, and 2 as 3.
    EXPECT_EQ(first->requiredRank, "1");
    const auto third = slotTexts(talents, 2, 1);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->requiredTalent, "11");
    EXPECT_EQ(third->requiredRank, "3");
    EXPECT_FALSE(slotTexts(talents, 1, 1));  // another tab's talent
    // These queries sit on the last column and tier next to talents 13 (tier 7) and 14 (column 4);
    // finding nothing there shows such talents are not moved onto the edge slots.
    EXPECT_FALSE(slotTexts(talents, 0, 6));  // tier 7 shows nowhere
    EXPECT_FALSE(slotTexts(talents, 3, 2));  // nor column 4
}

// Class index 2 is Mage, so cell 13 gets its mask 128 and the background cell gets the class name
// joined to the tab name.
TEST(TabNames, NamingRewritesTheTabRowForTheClass) {
    TextList tabs;
    tabs.setCell(kTabIdCell, 1, "61");
    nameTab(tabs, 1, "Frost", 2);
    EXPECT_EQ(rowTexts(tabs, 1, 10, 15),
              (std::vector<std::string>{"2031678", "", "511", "128", "1", "MageFrost"}));
    EXPECT_EQ(tabs.cell(kTabNameCell, 1), "Frost");
    // A row the list does not have is not created.
    nameTab(tabs, 3, "None", 2);  // no such row
    EXPECT_EQ(tabs.rowCount(), 2);
    // With a class index out of range the name is still written before the error, while the
    // background keeps the earlier "MageFrost".
    EXPECT_THROW(nameTab(tabs, 1, "Ice", -1), Error);
    EXPECT_EQ(tabs.cell(kTabNameCell, 1), "Ice");
    EXPECT_EQ(tabs.cell(kTabBackgroundCell, 1), "MageFrost");
}

// The typed rank is stored minus one, and an empty text stores "0". Typing kMin stores
// -2147483649, a value past the 32-bit range, so the subtraction does not wrap.
TEST(TalentCommit, RequiredRankCountsFromZero) {
    const std::pair<std::string, std::string> cases[] = {
        {"3", "2"}, {"0", "-1"}, {"", "0"}, {"1", "0"}, {"-2147483648", "-2147483649"}};
    for (const auto& [typed, stored] : cases) {
        TextList talents;
        const int row = commitTalentRow(talents, "7");
        resetTalentCells(talents, row);
        placeTalent(talents, row, "", typed, 1, 2, 202);
        EXPECT_EQ(talents.cell(kTalentRequiredRankCell, row), stored) << typed;
    }
    TextList talents;
    const int row = commitTalentRow(talents, "7");
    resetTalentCells(talents, row);
    // A rank that does not read throws after the required talent is written but before the tab,
    // which keeps the "0" from resetTalentCells.
    EXPECT_THROW(placeTalent(talents, row, "44", "two", 1, 2, 202), Error);
    EXPECT_EQ(talents.cell(kTalentRequiredCell, row), "44");
    EXPECT_EQ(talents.cell(kTalentTabCell, row), "0");
}

TEST(TalentRanks, StoreKeepsTheRequiredTalentAndANewRowIsNotWritten) {
    TextList talents;
    const int row = commitTalentRow(talents, "7");
    resetTalentCells(talents, row);
    // The talent goes to column 1, tier 2, tab 202; the row below shows cell 3 "2" and cell 4 "1".
    placeTalent(talents, row, "44", "2", 1, 2, 202);
    storeRanks(talents, "7", {"12", "13", "14", "", ""});
    // The ranks fill cells 5 to 9, the required talent "44" stays in cell 14 and the typed rank
    // "2" is stored as "1" in cell 17.
    EXPECT_EQ(rowTexts(talents, row, 1, 21),
              (std::vector<std::string>{"7", "202", "2",  "1", "12", "13", "14", "",  "",  "0", "0",
                                        "0", "0",   "44", "0", "0",  "1",  "0",  "0", "0", "0"}));
    EXPECT_EQ(ranksOfTalent(talents, "7"), (Ranks{"12", "13", "14", "", ""}));
    // An empty ID gives present but empty ranks, while an ID with no row gives nothing.
    EXPECT_EQ(ranksOfTalent(talents, ""), Ranks{});
    EXPECT_FALSE(ranksOfTalent(talents, "8"));

    // An empty ID writes no row, while an unknown ID "8" appends one. placedTalents still lists
    // only talent 7, which went through placeTalent.
    storeRanks(talents, "", {"1", "1", "1", "1", "1"});
    EXPECT_EQ(talents.rowCount(), 1);
    storeRanks(talents, "8", {"1", "2", "3", "4", "5"});
    ASSERT_EQ(talents.rowCount(), 2);
    const TextList placed = placedTalents(talents);
    ASSERT_EQ(placed.rowCount(), 1);
    EXPECT_EQ(placed.cell(kTalentIdCell, 0), "7");
}

// Cells 1 to 4 are typed integer, string, integer and float. The list's first row has ID 1 and
// updates both grid rows with that ID (rows 1 and 3). Its second row has only an ID and is not
// appended. Its third is appended as row 4, with its index in cell 0 and "0" in its empty number
// cells.
TEST(TalentMerge, UpdatesEveryRowWithTheIdAndAppendsKeyedRowsCompleted) {
    FieldDefinitionTable definitions;
    for (int c = 1; c <= 4; ++c) definitions[static_cast<std::size_t>(c)].DataType = kDataTypeInteger;
    definitions[2].DataType = kDataTypeString;
    definitions[4].DataType = kDataTypeFloat;
    auto grid = gridOf(5, {{"1", "a", "10", "1.5"}, {"2", "b", "20", "2"}, {"1", "c", "30", "3"}});
    TextList list;
    list.setCell(1, 0, "1");
    list.setCell(2, 0, "x");
    list.setCell(3, 0, "11");
    list.setCell(4, 0, "0.5");
    list.setCell(1, 1, "9");  // no name: held back
    list.setCell(1, 2, "8");
    list.setCell(2, 2, "new");
    mergeIntoTable(list, 2, *grid, definitions);
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->text(3, 1), "11");
    EXPECT_EQ(grid->text(2, 3), "x");
    EXPECT_EQ(grid->text(2, 2), "b");
    EXPECT_EQ(grid->text(0, 4), "4");
    EXPECT_EQ(grid->text(1, 4), "8");
    EXPECT_EQ(grid->text(2, 4), "new");
    EXPECT_EQ(grid->text(3, 4), "0");  // empty numbers are completed
    EXPECT_EQ(grid->text(4, 4), "0");

    // Both rows with ID 1 go, leaving the rows of IDs 2 and 8 at indices 1 and 2; an empty ID
    // removes none.
    EXPECT_EQ(deleteRowsById(*grid, "1"), 2);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->text(1, 1), "2");
    EXPECT_EQ(grid->text(1, 2), "8");
    EXPECT_EQ(deleteRowsById(*grid, ""), 0);
}

}  // namespace
}  // namespace rokkel
