#include "table/gridsearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel {

void PrintTo(const CellPos& cell, std::ostream* os) {
    *os << "(" << cell.column << "," << cell.row << ")";
}

namespace {

// Every match in the order of the search: the first from the beginning, then each after the one before.
std::vector<CellPos> allMatches(const TableGrid& grid, std::string_view text, const SearchOptions& options,
                                CellPos current = {0, 1}) {
    std::vector<CellPos> found;
    auto next = findNext(grid, text, options, current, SearchFrom::Beginning);
    while (next && found.size() < 1000) {
        found.push_back(*next);
        next = findNext(grid, text, options, *next);
    }
    return found;
}

// Three columns, two data rows, every cell (captions too) holding "x".
TableGrid gridOfX() {
    TableGrid grid(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid.setText(c, r, "x");
    return grid;
}

// ---------------------------------------------------------------------------------------------
// Order: direction, scope and fixed cells

struct OrderCase {
    const char* name;
    SearchOptions options;
    CellPos current;
    std::vector<CellPos> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SearchOrder, VisitsCellsInOrder) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(allMatches(gridOfX(), "x", c.options, c.current), c.expected);
}

using D = SearchDirection;
using S = SearchScope;

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchOrder,
    ::testing::Values(
        OrderCase{"TopToBottomGoesDownEachColumn",
                  {.direction = D::TopToBottom},
                  {0, 1},
                  {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        OrderCase{"LeftToRightGoesAlongEachRow",
                  {.direction = D::LeftToRight},
                  {0, 1},
                  {{0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        OrderCase{"BottomToTopGoesUpFromTheLastColumn",
                  {.direction = D::BottomToTop},
                  {0, 1},
                  {{2, 2}, {2, 1}, {1, 2}, {1, 1}, {0, 2}, {0, 1}}},
        OrderCase{"RightToLeftGoesBackFromTheLastRow",
                  {.direction = D::RightToLeft},
                  {0, 1},
                  {{2, 2}, {1, 2}, {0, 2}, {2, 1}, {1, 1}, {0, 1}}},
        OrderCase{"FixedCellsAddTheCaptions",
                  {.direction = D::LeftToRight, .findInFixedCells = true},
                  {0, 1},
                  {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        OrderCase{"CurrentRowOnly",
                  {.direction = D::TopToBottom, .scope = S::CurrentRow},
                  {1, 2},
                  {{0, 2}, {1, 2}, {2, 2}}},
        OrderCase{"CurrentRowOnlyBackward",
                  {.direction = D::RightToLeft, .scope = S::CurrentRow},
                  {1, 2},
                  {{2, 2}, {1, 2}, {0, 2}}},
        OrderCase{"CurrentColumnOnly",
                  {.direction = D::LeftToRight, .scope = S::CurrentColumn},
                  {1, 2},
                  {{1, 1}, {1, 2}}},
        OrderCase{"CurrentColumnWithItsCaption",
                  {.direction = D::BottomToTop, .scope = S::CurrentColumn, .findInFixedCells = true},
                  {1, 2},
                  {{1, 2}, {1, 1}, {1, 0}}},
        OrderCase{"CaptionRowIsNoRowToSearchWithoutFixedCells", {.scope = S::CurrentRow}, {1, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a search after a given cell goes on.
struct AfterCase {
    const char* name;
    SearchDirection direction;
    CellPos after;
    std::optional<CellPos> expected;
};

void PrintTo(const AfterCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchAfter : public ::testing::TestWithParam<AfterCase> {};

TEST_P(SearchAfter, GoesOnFromTheCell) {
    const AfterCase& c = GetParam();
    EXPECT_EQ(findNext(gridOfX(), "x", {.direction = c.direction}, c.after), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchAfter,
    ::testing::Values(AfterCase{"NextInColumn", D::TopToBottom, {1, 1}, CellPos{1, 2}},
                      AfterCase{"FromColumnEndToNextColumn", D::TopToBottom, {1, 2}, CellPos{2, 1}},
                      AfterCase{"NothingAfterTheLastCell", D::TopToBottom, {2, 2}, std::nullopt},
                      AfterCase{"FromRowEndToNextRow", D::LeftToRight, {2, 1}, CellPos{0, 2}},
                      AfterCase{"BackwardUpTheColumn", D::BottomToTop, {1, 2}, CellPos{1, 1}},
                      AfterCase{"BackwardToPreviousColumn", D::BottomToTop, {1, 1}, CellPos{0, 2}},
                      AfterCase{"NothingBeforeTheFirstCell", D::RightToLeft, {0, 1}, std::nullopt},
                      // A caption, left out of the search, lies before the first row going down...
                      AfterCase{"CaptionStartsItsColumn", D::TopToBottom, {1, 0}, CellPos{1, 1}},
                      // ...and after it going up.
                      AfterCase{"CaptionEndsItsColumnGoingUp", D::BottomToTop, {1, 0}, CellPos{0, 2}},
                      AfterCase{"ColumnPastTheLastEndsTheSearch", D::TopToBottom, {7, 1}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A grid wider than the strips the search reads at once, with matches scattered over it.
TEST(SearchOrder, WideGridKeepsTheOrderOfEveryDirection) {
    constexpr int kColumns = 40;
    constexpr int kRows = 7;
    std::vector<CellPos> marked;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 1; r < kRows; ++r)
            if ((c * 7 + r * 13) % 11 == 0 || (c == 33 && r == 1)) marked.push_back({c, r});
    auto makeGrid = [&] {
        TableGrid grid(kColumns, kRows);
        for (CellPos cell : marked) grid.setText(cell.column, cell.row, "match");
        return grid;
    };
    const TableGrid grid = makeGrid();
    auto sorted = [&](auto before) {
        auto cells = marked;
        std::sort(cells.begin(), cells.end(), before);
        return cells;
    };
    const auto downColumns =
        sorted([](CellPos a, CellPos b) { return std::pair(a.column, a.row) < std::pair(b.column, b.row); });
    const auto alongRows =
        sorted([](CellPos a, CellPos b) { return std::pair(a.row, a.column) < std::pair(b.row, b.column); });
    const std::vector<CellPos> upColumns(downColumns.rbegin(), downColumns.rend());
    const std::vector<CellPos> backAlongRows(alongRows.rbegin(), alongRows.rend());

    EXPECT_EQ(allMatches(grid, "match", {.direction = D::TopToBottom}), downColumns);
    EXPECT_EQ(allMatches(grid, "match", {.direction = D::BottomToTop}), upColumns);
    EXPECT_EQ(allMatches(grid, "match", {.direction = D::LeftToRight}), alongRows);
    EXPECT_EQ(allMatches(grid, "match", {.direction = D::RightToLeft}), backAlongRows);
    TableGrid down = makeGrid();
    EXPECT_EQ(replaceAll(down, "match", "done", {.direction = D::TopToBottom}, {0, 1}), downColumns);
    TableGrid up = makeGrid();
    EXPECT_EQ(replaceAll(up, "match", "done", {.direction = D::BottomToTop}, {0, 1}), upColumns);
}

// ---------------------------------------------------------------------------------------------
// What matches

struct MatchCase {
    const char* cell;
    const char* text;
    SearchOptions options;
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" in \"" << c.cell << '"';
}

class TextMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TextMatching, MatchesCellText) {
    const MatchCase& c = GetParam();
    TableGrid grid(2, 2);
    grid.setText(1, 1, c.cell);
    SearchOptions options = c.options;
    options.scope = SearchScope::CurrentColumn;
    const auto found = findNext(grid, c.text, options, {1, 1}, SearchFrom::Beginning);
    EXPECT_EQ(found.has_value(), c.matches);
    if (found) {
        EXPECT_EQ(*found, (CellPos{1, 1}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMatching,
    ::testing::Values(
        // Case
        MatchCase{"Fireball", "fIRE", {}, true},
        MatchCase{"Fireball", "fire", {.caseSensitive = true}, false},
        MatchCase{"Fireball", "Fire", {.caseSensitive = true}, true},
        MatchCase{"\xC4rger", "\xE4", {}, false},  // only ASCII letters are folded
        // Whole words: letters, digits, "_" and bytes above 127 make words
        MatchCase{"big fire ball", "fire", {.wholeWords = true}, true},
        MatchCase{"Fireball", "fire", {.wholeWords = true}, false},
        MatchCase{"fire_ward", "fire", {.wholeWords = true}, false},
        MatchCase{"fire2", "fire", {.wholeWords = true}, false},
        MatchCase{"(fire)", "fire", {.wholeWords = true}, true},
        MatchCase{"fire-ward", "ward", {.wholeWords = true}, true},
        MatchCase{"campfire fire", "fire", {.wholeWords = true}, true},
        // From the first char
        MatchCase{"big fire", "fire", {.matchFromFirstChar = true}, false},
        MatchCase{"Fire big", "fire", {.matchFromFirstChar = true}, true},
        MatchCase{"firestorm fire", "fire", {.wholeWords = true, .matchFromFirstChar = true}, false},
        // Wildcards match the whole text
        MatchCase{"Fireball", "fire*", {.wildcards = true}, true},
        MatchCase{"Fireball", "*BALL", {.wildcards = true}, true},
        MatchCase{"Fireball", "fire", {.wildcards = true}, false},
        MatchCase{"Fireball", "*e*a*", {.wildcards = true}, true},
        MatchCase{"Fireball", "F?reball", {.wildcards = true}, true},
        MatchCase{"Fireball", "F?ball", {.wildcards = true}, false},
        MatchCase{"Fireball", "FIRE*", {.caseSensitive = true, .wildcards = true}, false},
        MatchCase{"abab", "*ab", {.wildcards = true}, true}, MatchCase{"", "*", {.wildcards = true}, true},
        MatchCase{"fire*", "fire*", {}, true},  // without wildcards "*" is a character like any other
        MatchCase{"fireball", "fire*", {}, false},
        // An empty text finds nothing
        MatchCase{"abc", "", {}, false}, MatchCase{"", "", {}, false}));

// ---------------------------------------------------------------------------------------------
// Replacing

struct ReplaceCase {
    const char* cell;
    const char* text;
    const char* replacement;
    SearchOptions options;
    const char* expected;  // nullptr: the cell does not match and stays untouched
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" -> \"" << c.replacement << "\" in \"" << c.cell << '"';
}

class CellReplacing : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(CellReplacing, ReplacesEveryMatchingOccurrence) {
    const ReplaceCase& c = GetParam();
    TableGrid grid(2, 2);
    grid.setText(1, 1, c.cell);
    EXPECT_EQ(replaceInCell(grid, {1, 1}, c.text, c.replacement, c.options), c.expected != nullptr);
    EXPECT_EQ(grid.text(1, 1), c.expected ? c.expected : c.cell);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CellReplacing,
    ::testing::Values(ReplaceCase{"fire and Fire", "fire", "ice", {}, "ice and ice"},
                      ReplaceCase{"fire and Fire", "fire", "ice", {.caseSensitive = true}, "ice and Fire"},
                      ReplaceCase{
                          "fire firestorm fire", "fire", "ice", {.wholeWords = true}, "ice firestorm ice"},
                      ReplaceCase{"fire fire", "fire", "ice", {.matchFromFirstChar = true}, "ice fire"},
                      ReplaceCase{"aaa", "a", "aa", {}, "aaaaaa"},  // the replacement is not searched again
                      ReplaceCase{"aaaaa", "aa", "b", {}, "bba"}, ReplaceCase{"Fire", "fire", "", {}, ""},
                      ReplaceCase{"Fireball", "fire*", "Frostbolt", {.wildcards = true}, "Frostbolt"},
                      ReplaceCase{"Fireball", "frost", "ice", {}, nullptr},
                      ReplaceCase{"Fireball", "fire", "ice", {.wholeWords = true}, nullptr}));

TEST(ReplaceInCell, LeavesCellWithoutMatchUnset) {
    TableGrid grid(2, 3);
    grid.setText(1, 1, "fire");
    EXPECT_FALSE(replaceInCell(grid, {1, 2}, "fire", "ice", {}));
    EXPECT_FALSE(grid.isEdited(1, 2));
}

// A small table: captions, row numbers in column 0, names and notes.
TableGrid spellGrid() {
    TableGrid grid(3, 4);
    const char* texts[4][3] = {
        {"Index", "Name", "Fire note"},
        {"1", "Fireball", "cast fire"},
        {"2", "Frostbolt", "no FIRE here? yes fire"},
        {"3", "Fire Ward", "ice"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) grid.setText(c, r, texts[r][c]);
    return grid;
}

TEST(ReplaceAll, ReplacesInEveryMatchingCellOfTheScopeInOrder) {
    TableGrid grid = spellGrid();
    const auto changed = replaceAll(grid, "fire", "ice", {.direction = D::LeftToRight}, {0, 1});
    EXPECT_EQ(changed, (std::vector<CellPos>{{1, 1}, {2, 1}, {2, 2}, {1, 3}}));
    EXPECT_EQ(grid.text(1, 1), "iceball");
    EXPECT_EQ(grid.text(2, 2), "no ice here? yes ice");
    EXPECT_EQ(grid.text(1, 3), "ice Ward");
    EXPECT_EQ(grid.text(2, 0), "Fire note");  // captions only with fixed cells
}

TEST(ReplaceAll, KeepsToTheScopeAndTakesCaptionsWithFixedCells) {
    TableGrid grid = spellGrid();
    const auto changed =
        replaceAll(grid, "fire", "ice", {.scope = S::CurrentColumn, .findInFixedCells = true}, {2, 3});
    EXPECT_EQ(changed, (std::vector<CellPos>{{2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(grid.text(2, 0), "ice note");
    EXPECT_EQ(grid.text(1, 1), "Fireball");
}

TEST(ReplaceAll, AsksBeforeEachMatchingCellAndSkipsDeclinedOnes) {
    TableGrid grid = spellGrid();
    std::vector<CellPos> asked;
    const auto changed = replaceAll(grid, "fire", "ice", {.scope = S::CurrentRow}, {1, 2}, [&](CellPos cell) {
        asked.push_back(cell);
        return false;
    });
    EXPECT_EQ(asked, (std::vector<CellPos>{{2, 2}}));
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(grid.text(2, 2), "no FIRE here? yes fire");

    asked.clear();
    const auto second = replaceAll(grid, "fire", "ice", {}, {0, 1}, [&](CellPos cell) {
        asked.push_back(cell);
        return asked.size() != 2;
    });
    EXPECT_EQ(asked, (std::vector<CellPos>{{1, 1}, {1, 3}, {2, 1}, {2, 2}}));
    EXPECT_EQ(second, (std::vector<CellPos>{{1, 1}, {2, 1}, {2, 2}}));
    EXPECT_EQ(grid.text(1, 3), "Fire Ward");
}

// ---------------------------------------------------------------------------------------------
// A loaded table: cells that nobody set are read from the file's values, strings where they lie and
// numbers only when their text could match. It must find exactly what a grid of the same texts finds.

TableGrid loadedGrid() {
    constexpr int kFields = 5;  // string, float, decimal, hex, empty
    struct Values {
        const char* text;
        float number;
        std::int32_t decimal;
        std::uint32_t hex;
    };
    const Values rows[] = {
        {"Fire Ball", 1.5f, -1, 0xFF},
        {"", 0.0001f, 0, 0},
        {"ice", std::numeric_limits<float>::infinity(), 12, 0xDEADBEEF},
        {"E-5 note", -std::numeric_limits<float>::infinity(), 2147483647, 0x12},
        {"nan", std::numeric_limits<float>::quiet_NaN(), -2147483647 - 1, 0xABC},
        {"12", -1e20f, 255, 0xFFFFFFFF},
    };
    auto records = std::make_shared<LoadedRecords>();
    std::string strings(1, '\0');
    std::string bytes;
    auto put = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    records->recordsOffset = 0;
    records->recordSize = 4 * kFields;
    records->fourByteFields = kFields;
    for (const Values& row : rows) {
        put(*row.text ? static_cast<std::uint32_t>(strings.size()) : 0);
        if (*row.text) strings.append(row.text).push_back('\0');
        put(std::bit_cast<std::uint32_t>(row.number));
        put(static_cast<std::uint32_t>(row.decimal));
        put(row.hex);
        put(7);
    }
    records->stringsOffset = bytes.size();
    records->stringsSize = strings.size();
    records->bytes = bytes + strings;
    records->decimalSeparator = ',';
    records->formats = {CellFormat::Empty,   CellFormat::String, CellFormat::Float,
                        CellFormat::Decimal, CellFormat::Hex,    CellFormat::Empty};
    TableGrid grid(records, 6, 9, {"Index", "Name", "Speed", "Count", "Flags", "Unused"});
    grid.setText(3, 2, "hello");  // a number the user overwrote with a word
    grid.setText(5, 3, "x");
    grid.setText(1, 4, "ff");
    return grid;
}

TableGrid sameTextsSet(const TableGrid& loaded) {
    TableGrid plain(loaded.columnCount(), loaded.rowCount());
    for (int r = 0; r < loaded.rowCount(); ++r)
        for (int c = 0; c < loaded.columnCount(); ++c) plain.setText(c, r, loaded.text(c, r));
    return plain;
}

TEST(LoadedTableSearch, FindsWhatTheSameTextsFind) {
    const TableGrid loaded = loadedGrid();
    ASSERT_EQ(loaded.text(2, 2), "9,99999974737875E-5");
    ASSERT_EQ(loaded.text(4, 3), "DEADBEEF");
    const TableGrid plain = sameTextsSet(loaded);
    const char* texts[] = {"e", "E",     "ff",  "FF",  "12", "-", ",",  "nan", "NAN",   "inf", "5", "E-5",
                           "x", "hello", "ice", "zzz", "",   "*", "1*", "?",   "d?ad*", "-*",  "9"};
    int hits = 0;
    for (const char* text : texts)
        for (bool caseSensitive : {false, true})
            for (bool wildcards : {false, true}) {
                const SearchOptions options{
                    .caseSensitive = caseSensitive, .findInFixedCells = true, .wildcards = wildcards};
                const auto expected = allMatches(plain, text, options);
                EXPECT_EQ(allMatches(loaded, text, options), expected)
                    << '"' << text << "\" case " << caseSensitive << " wildcards " << wildcards;
                hits += static_cast<int>(expected.size());
            }
    EXPECT_GT(hits, 100);  // the texts do find things, so the comparison means something
}

}  // namespace
}  // namespace rokkel
