/*
 * Moves rows of TalentTab.dbc and Talent.dbc into the editor's text lists and back. buildTabList
 * and loadTabTalents copy a class's tabs and a tab's talents out of the grids. createMissingTabs,
 * nameTab and the commit steps (commitTalentRow, resetTalentCells, placeTalent, storeRanks) change
 * only those lists. mergeIntoTable, usually given placedTalents, carries them back into a grid,
 * and deleteRowsById removes rows there. Slots and IDs are matched by comparing cell texts, so a
 * match needs the exact text, not only the same number.
 */
#include "talents/talenttree.h"

#include <algorithm>

#include "table/gridediting.h"
#include "table/tablegrid.h"
#include "util/error.h"
#include "util/numbers.h"

namespace rokkel {

namespace {

// Whole numbers of the editor's own arithmetic can leave the 32-bit range; their text is still exact.
std::string numberText(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

const std::array<TalentClass, kTalentClassCount>& talentClasses() {
    // The masks TalentTab.dbc itself uses: each tab's background name starts with its class.
    static const std::array<TalentClass, kTalentClassCount> classes{{
        {"Warlock", 256},
        {"Priest", 16},
        {"Mage", 128},
        {"Druid", 1024},
        {"Shaman", 64},
        {"Hunter", 4},
        {"Warrior", 1},
        {"Paladin", 2},
        {"Rogue", 8},
    }};
    return classes;
}

std::int32_t classMask(int classIndex) {
    // The box's -1 for no selection gives mask 0, so buildTabList then collects the rows whose
    // class mask cell holds 0.
    if (classIndex < 0 || classIndex >= kTalentClassCount) return 0;
    return talentClasses()[static_cast<std::size_t>(classIndex)].mask;
}

std::int32_t wholeNumber(std::string_view text) {
    return integerFromText(text);
}

TabListResult buildTabList(const TableGrid& tabTable, std::int32_t mask, TextList& tabs) {
    tabs.clear();
    TabListResult result;
    // Grid row 0 is skipped; data rows start at 1. The largest ID covers every row, not only the
    // class's, and a non-numeric ID cell throws before that row's mask is checked.
    for (int r = 1; r < tabTable.rowCount(); ++r) {
        result.largestTabId =
            std::max<std::int64_t>(result.largestTabId, wholeNumber(tabTable.text(kTabIdCell, r)));
        if (wholeNumber(tabTable.text(kTabClassMaskCell, r)) == mask) {
            // found doubles as the next free list row, so a class's tabs fill list rows 0 to found
            // - 1.
            tabs.copyGridRow(tabTable, r, result.found);
            ++result.found;
        }
    }
    return result;
}

void createMissingTabs(TextList& tabs, int found, std::int64_t largestTabId) {
    switch (found) {
        // Two tabs found: rows 2 to 4 get only new IDs, for example largest 40 gives 41, 42 and
        // 43.
        case 2:
            for (int row = 2; row <= 4; ++row)
                tabs.setCell(kTabIdCell, row, numberText(largestTabId + row - 1));
            break;
        case 3: {
            // Each created tab's number lies past the highest of the tabs before it.
            auto spread = [&](int rows, std::int64_t step) {
                // Worked through for row 3 with step 128 and earlier values 0, 100, 300: 0 > -1
                // sets m to 128, 100 is not above 128, 300 sets m to 428, so the result is 428.
                std::int64_t m = -1;
                for (int row = 0; row < rows; ++row) {
                    const std::int64_t value = wholeNumber(tabs.cell(kTabNumberCell, row));
                    if (value > m) m = value + step;
                }
                return m;
            };
            for (int row = 3; row <= 4; ++row) {
                tabs.setCell(kTabIdCell, row, numberText(largestTabId + row - 2));
                // Cell 11 lies inside 3 to 16, so its "0" is overwritten on the next line. Row 4's
                // spread reads the value just given to row 3.
                for (int cell = 3; cell <= 16; ++cell) tabs.setCell(cell, row, "0");
                tabs.setCell(kTabNumberCell, row, numberText(spread(row, row == 3 ? 128 : 256)));
            }
            break;
        }
        case 4:
            // Four tabs found: only row 4 is added, with the largest ID plus one.
            tabs.setCell(kTabIdCell, 4, numberText(largestTabId + 1));
            break;
        default:
            break;
    }
}

void loadTabTalents(const TableGrid& talentTable, std::int32_t tabId, TextList& talents) {
    talents.clear();
    // Talent rows match when their tab cell equals this decimal text exactly.
    const std::string id = decimalText(tabId);
    for (int r = 1; r < talentTable.rowCount(); ++r)
        if (talentTable.text(kTalentTabCell, r) == id)
            talents.copyGridRow(talentTable, r, talents.rowCount());
}

std::optional<SlotTexts> slotTexts(const TextList& talents, int column, int tier) {
    const std::string columnText = decimalText(column);
    const std::string tierText = decimalText(tier);
    std::optional<SlotTexts> shown;
    auto orZero = [](const std::string& text) { return text.empty() ? std::string("0") : text; };
    for (int row = 0; row < talents.rowCount(); ++row) {
        // Later matches overwrite earlier ones, so the last talent on the tier and column is
        // shown.
        if (talents.cell(kTalentTierCell, row) != tierText ||
            talents.cell(kTalentColumnCell, row) != columnText)
            continue;
        const std::string& rank = talents.cell(kTalentRequiredRankCell, row);
        shown = SlotTexts{orZero(talents.cell(kTalentIdCell, row)),
                          orZero(talents.cell(kTalentRequiredCell, row)),
                          rank.empty() ? "0" : numberText(std::int64_t{wholeNumber(rank)} + 1)};
    }
    return shown;
}

void nameTab(TextList& tabs, int tabIndex, const std::string& name, int classIndex) {
    // With no such row nothing is written. With a bad class index the name is written before the
    // throw, while the mask computed above is 0.
    if (!tabs.hasRow(tabIndex)) return;
    const std::int32_t mask = classMask(classIndex);
    tabs.setCell(kTabNameCell, tabIndex, name);
    if (classIndex < 0 || classIndex >= kTalentClassCount)
        throw Error("List index out of bounds (" + std::to_string(classIndex) + ")");
    tabs.setCell(kTabBackgroundCell, tabIndex,
                 talentClasses()[static_cast<std::size_t>(classIndex)].name + name);
    tabs.setCell(kTabClassMaskCell, tabIndex, decimalText(mask));
    // The order cell takes the list index, so the first tab gets "0".
    tabs.setCell(kTabOrderCell, tabIndex, decimalText(tabIndex));
    tabs.setCell(kTabRaceMaskCell, tabIndex, kNamedTabRaceMask);
    tabs.setCell(kTabFlagsCell, tabIndex, kNamedTabFlags);
}

int commitTalentRow(TextList& talents, const std::string& talentId) {
    // Reuses the first row with this ID. slotTexts and ranksOfTalent read the last one, so a
    // duplicate ID can be shown from a row that is not updated.
    int row = talents.findRow(kTalentIdCell, talentId);
    if (row < 0) row = talents.appendRow();
    talents.setCell(kTalentIdCell, row, talentId);
    return row;
}

void resetTalentCells(TextList& talents, int row) {
    // Cell 1, the ID, is kept. Everything else is reset, including the rank cells 5 to 9.
    for (int cell = 2; cell <= kTalentLastCell; ++cell) talents.setCell(cell, row, "0");
}

void placeTalent(TextList& talents, int row, const std::string& requiredTalent,
                 const std::string& requiredRank, int column, int tier, std::int32_t tabId) {
    talents.setCell(kTalentRequiredCell, row, requiredTalent.empty() ? "0" : requiredTalent);
    talents.setCell(kTalentRequiredRankCell, row,
                    requiredRank.empty() ? "0" : numberText(std::int64_t{wholeNumber(requiredRank)} - 1));
    talents.setCell(kTalentTierCell, row, decimalText(tier));
    talents.setCell(kTalentColumnCell, row, decimalText(column));
    talents.setCell(kTalentTabCell, row, decimalText(tabId));
}

std::optional<Ranks> ranksOfTalent(const TextList& talents, const std::string& talentId) {
    // An empty ID stands for an empty row: no ranks.
    std::optional<Ranks> found;
    // For an empty ID, rows whose ID cell is empty still match below and replace the five empty
    // texts.
    if (talentId.empty()) found.emplace();
    for (int row = 0; row < talents.rowCount(); ++row) {
        if (talents.cell(kTalentIdCell, row) != talentId) continue;
        Ranks ranks;
        for (int i = 0; i < kRankCount; ++i)
            ranks[static_cast<std::size_t>(i)] = talents.cell(kTalentFirstRankCell + i, row);
        found = ranks;
    }
    return found;
}

void storeRanks(TextList& talents, const std::string& talentId, const Ranks& ranks) {
    // Without this, a row with an empty ID would be created or overwritten.
    if (talentId.empty()) return;
    int row = talents.findRow(kTalentIdCell, talentId);
    if (row < 0) row = talents.appendRow();
    talents.setCell(kTalentIdCell, row, talentId);
    for (int i = 0; i < kRankCount; ++i)
        talents.setCell(kTalentFirstRankCell + i, row, ranks[static_cast<std::size_t>(i)]);
}

TextList placedTalents(const TextList& talents) {
    TextList placed;
    for (int row = 0; row < talents.rowCount(); ++row) {
        // Rows written only by storeRanks have no tab cell and are dropped. Cell 0 is never
        // copied, because the copy starts at cell 1.
        if (talents.cell(kTalentTabCell, row).empty()) continue;
        const int to = placed.appendRow();
        for (int cell = 1; cell < talents.cellCount(row); ++cell)
            placed.setCell(cell, to, talents.cell(cell, row));
    }
    return placed;
}

void mergeIntoTable(const TextList& list, int keyCell, TableGrid& table,
                    const FieldDefinitionTable& definitions) {
    // Columns past kMaxFields, and column 0, are left as the table has them.
    const int lastColumn = std::min(table.columnCount() - 1, kMaxFields);
    auto copyRow = [&](int listRow, int tableRow) {
        for (int c = 1; c <= lastColumn; ++c) {
            std::string text = list.cell(c, listRow);
            const std::uint8_t type = definitions[static_cast<std::size_t>(c)].DataType;
            if (text.empty() && (type == kDataTypeInteger || type == kDataTypeFloat)) text = "0";
            // A cell that keeps its text keeps its loaded value too.
            if (table.text(c, tableRow) != text) table.setText(c, tableRow, std::move(text));
        }
    };
    for (int row = 0; row < list.rowCount(); ++row) {
        const std::string& id = list.cell(1, row);
        bool matched = false;
        // Every table row with this ID takes the list row, not just the first one.
        for (int r = 1; r < table.rowCount(); ++r) {
            if (table.text(1, r) != id) continue;
            copyRow(row, r);
            matched = true;
        }
        // An unmatched row with an empty key cell is dropped. For example, a created tab that has
        // an ID but no name is not appended.
        if (matched || list.cell(keyCell, row).empty()) continue;
        copyRow(row, appendNumberedRow(table));
    }
}

int deleteRowsById(TableGrid& table, std::string_view id) {
    int removed = 0;
    // Walks backwards, so removing a row does not shift rows that are still to be checked.
    for (int r = table.rowCount() - 1; r >= 1; --r) {
        if (table.text(1, r) != id) continue;
        table.removeRow(r);
        ++removed;
    }
    return removed;
}

}  // namespace rokkel
