#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "table/fielddefinitions.h"
#include "talents/textlist.h"

namespace rokkel {

class TableGrid;

// The talent trees of TalentTab.dbc (one row per tab) and Talent.dbc (one row per talent), as the
// talent editor reads and writes them. Cells are the table grid's columns: cell f + 1 holds field f.

// TalentTab.dbc
inline constexpr int kTabIdCell = 1;
inline constexpr int kTabNameCell = 2;
inline constexpr int kTabFlagsCell = 10;     // set whenever a tab is named
inline constexpr int kTabNumberCell = 11;    // a number per tab, spread out for created tabs
inline constexpr int kTabRaceMaskCell = 12;  // set whenever a tab is named
inline constexpr int kTabClassMaskCell = 13;
inline constexpr int kTabOrderCell = 14;
inline constexpr int kTabBackgroundCell = 15;  // class name followed by the tab name

// Talent.dbc
inline constexpr int kTalentIdCell = 1;
inline constexpr int kTalentTabCell = 2;
inline constexpr int kTalentTierCell = 3;
inline constexpr int kTalentColumnCell = 4;
inline constexpr int kTalentFirstRankCell = 5;  // ranks 1 to 5 in cells 5 to 9
inline constexpr int kRankCount = 5;
inline constexpr int kTalentRequiredCell = 14;      // the required talent's ID
inline constexpr int kTalentRequiredRankCell = 17;  // counted from 0
inline constexpr int kTalentLastCell = 21;

inline constexpr int kTabCount = 5;
inline constexpr int kTierCount = 7;
inline constexpr int kColumnCount = 4;
inline constexpr int kSlotCount = kTierCount * kColumnCount;

inline constexpr const char* kNamedTabFlags = "2031678";
inline constexpr const char* kNamedTabRaceMask = "511";

struct TalentClass {
    const char* name;
    std::int32_t mask;
};

// The classes in the order of the class box, with the class masks TalentTab.dbc uses.
inline constexpr int kTalentClassCount = 9;
const std::array<TalentClass, kTalentClassCount>& talentClasses();
// The mask of the class at index in the class box; 0 for an index that selects no class.
std::int32_t classMask(int classIndex);

using Ranks = std::array<std::string, kRankCount>;

// What a whole-number cell of the editor holds; throws the integer message when it holds none.
std::int32_t wholeNumber(std::string_view text);

// The tab list of a class: every row of TalentTab.dbc whose class mask equals mask, in file order. Also
// finds the largest tab ID of the whole file. A cell that is not a whole number stops the search with
// the integer message; the rows found until then stay in the list.
struct TabListResult {
    int found = 0;
    std::int64_t largestTabId = -1;
};
TabListResult buildTabList(const TableGrid& tabTable, std::int32_t mask, TextList& tabs);

// Adds the tabs a class with two, three or four tabs lacks, numbered after the largest tab ID. For three,
// the two new tabs get cells 3 to 16 "0" and a cell 11 spread out past the other tabs' values.
void createMissingTabs(TextList& tabs, int found, std::int64_t largestTabId);

// Fills the talent list with the talents of one tab, in the order of Talent.dbc.
void loadTabTalents(const TableGrid& talentTable, std::int32_t tabId, TextList& talents);

// What a slot shows: the last talent of the list on that tier and column, or nothing.
struct SlotTexts {
    std::string talent;
    std::string requiredTalent;
    std::string requiredRank;  // counted from 1
};
std::optional<SlotTexts> slotTexts(const TextList& talents, int column, int tier);

// Names tab index of the list for the class at classIndex: its name, background, class mask, order and
// the two fixed cells. A list without that row is left alone. Throws "List index out of bounds" after
// setting the name when classIndex selects no class.
void nameTab(TextList& tabs, int tabIndex, const std::string& name, int classIndex);

// Committing a slot, in steps around the Ranks dialog:
// the talent's row (the first with that ID, or a new last row), with its ID set.
int commitTalentRow(TextList& talents, const std::string& talentId);
// cells 2 to 21 reset to "0".
void resetTalentCells(TextList& talents, int row);
// the required talent, then the required rank, place and tab. A required rank that is not a whole number
// throws the integer message after the required talent was set.
void placeTalent(TextList& talents, int row, const std::string& requiredTalent,
                 const std::string& requiredRank, int column, int tier, std::int32_t tabId);

// The ranks the Ranks dialog shows for the talent with that ID: those of the last row holding it, five
// empty texts for an empty ID, nothing when no row holds it.
std::optional<Ranks> ranksOfTalent(const TextList& talents, const std::string& talentId);

// Stores a talent's five ranks into its row (the first with that ID, or a new last row); nothing for an
// empty ID. The required talent and the other cells of the row stay as they are.
void storeRanks(TextList& talents, const std::string& talentId, const Ranks& ranks);

// The talents that have been placed on a tab: a row the Ranks dialog added for an ID that was never
// committed has no tab and is not written.
TextList placedTalents(const TextList& talents);

// Merges a list into a table: every table row with the list row's ID in cell 1 takes the list row's
// cells; a list row found nowhere is appended when its key cell is not empty. Cells the list left empty
// in numeric columns are written "0", so the table can always be saved.
void mergeIntoTable(const TextList& list, int keyCell, TableGrid& table,
                    const FieldDefinitionTable& definitions);

// Removes every data row whose cell 1 equals id; returns how many went.
int deleteRowsById(TableGrid& table, std::string_view id);

}  // namespace rokkel
