/*
 * Tests findNext, replaceInCell and replaceAll on TableGrid. The order tests walk every match
 * through findNext, from the start and then after each found cell, for each direction, scope and
 * the fixed-cells option. Matching and replacing are checked one cell at a time for case, whole
 * words, first-character and wildcard options. The remaining tests build grids on LoadedRecords,
 * whose unset cells are formatted from raw record bytes, and require them to give the same
 * matches, in the same order, as a plain grid with the same texts set in every cell. Among them
 * are randomly generated tables, random edits and random float values.
 */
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

// Lets gtest print a CellPos as "(column,row)" in failure messages. It lives in namespace rokkel,
// where argument-dependent lookup finds it.
void PrintTo(const CellPos& cell, std::ostream* os) {
    *os << "(" << cell.column << "," << cell.row << ")";
}

namespace {

// Every match in the order of the search: the first from the beginning, then each after the one before.
std::vector<CellPos> allMatches(const TableGrid& grid, std::string_view text, const SearchOptions& options,
                                CellPos current = {0, 1}) {
    std::vector<CellPos> found;
    // The first call uses SearchFrom::Beginning, so it finds the first match in search order
    // wherever current lies. Each later call continues after the match before it. The cap of 1000
    // ends the loop even if findNext kept returning cells.
    auto next = findNext(grid, text, options, current, SearchFrom::Beginning);
    while (next && found.size() < 1000) {
        found.push_back(*next);
        next = findNext(grid, text, options, *next);
    }
    return found;
}

// Three columns, two data rows, every cell (captions too) holding "x".
TableGrid gridOfX() {
    // Three columns and three rows: row 0 holds the captions, so there are six data cells and nine
    // cells with captions.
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
    // The cell the search is made from. It decides which row or column a CurrentRow or
    // CurrentColumn scope covers.
    CellPos current;
    // Every match in order, as allMatches collects them.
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

// Backward directions start from the last cell, (2,2), because allMatches starts from the
// beginning. In CurrentRow at (1,2), row 2 is searched from column 0, not from the current column.
// In the last case, the caption row is the current row but fixed cells are off, so there is
// nothing to search.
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
    // The cell the search continues after. In the expected field, nullopt means no later match in
    // that direction.
    CellPos after;
    std::optional<CellPos> expected;
};

void PrintTo(const AfterCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchAfter : public ::testing::TestWithParam<AfterCase> {};

TEST_P(SearchAfter, GoesOnFromTheCell) {
    const AfterCase& c = GetParam();
    // Without a SearchFrom argument, findNext continues after the given cell rather than starting
    // over.
    EXPECT_EQ(findNext(gridOfX(), "x", {.direction = c.direction}, c.after), c.expected);
}

// Going down, the end of a column leads to the top of the next column, and going up, the top of a
// column leads to the bottom of the one before. With fixed cells off, a caption cell counts as
// lying before row 1 going down and after row 1 going up. A column past the grid's last column
// finds nothing.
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
    // Forty columns are wider than the strips the search reads at once, so the order has to hold
    // across strip borders.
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
    // Returns a copy of marked sorted by the given comparison, which gives the expected order for
    // one direction.
    auto sorted = [&](auto before) {
        auto cells = marked;
        std::sort(cells.begin(), cells.end(), before);
        return cells;
    };
    const auto downColumns =
        sorted([](CellPos a, CellPos b) { return std::pair(a.column, a.row) < std::pair(b.column, b.row); });
    const auto alongRows =
        sorted([](CellPos a, CellPos b) { return std::pair(a.row, a.column) < std::pair(b.row, b.column); });
    // The two backward orders are exactly the forward orders reversed.
    const std::vector<CellPos> upColumns(downColumns.rbegin(), downColumns.rend());
    const std::vector<CellPos> backAlongRows(alongRows.rbegin(), alongRows.rend());

    EXPECT_EQ(allMatches(grid, "match", {.direction = D::TopToBottom}), downColumns);
    EXPECT_EQ(allMatches(grid, "match", {.direction = D::BottomToTop}), upColumns);
    EXPECT_EQ(allMatches(grid, "match", {.direction = D::LeftToRight}), alongRows);
    EXPECT_EQ(allMatches(grid, "match", {.direction = D::RightToLeft}), backAlongRows);
    // Replacing changes the texts, so each replaceAll gets a fresh grid. The cells it returns must
    // follow the same order as the search.
    TableGrid down = makeGrid();
    EXPECT_EQ(replaceAll(down, "match", "done", {.direction = D::TopToBottom}, {0, 1}), downColumns);
    TableGrid up = makeGrid();
    EXPECT_EQ(replaceAll(up, "match", "done", {.direction = D::BottomToTop}, {0, 1}), upColumns);
}

// ---------------------------------------------------------------------------------------------
// What matches

struct MatchCase {
    const char* cell;
    // The text searched for in cell.
    const char* text;
    SearchOptions options;
    // Whether findNext must find the cell.
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" in \"" << c.cell << '"';
}

class TextMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TextMatching, MatchesCellText) {
    const MatchCase& c = GetParam();
    // The cell under test is the only data cell of column 1. The CurrentColumn scope keeps the
    // search to that column, so any match must be that cell.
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

// With whole words, "fire" is found in "campfire fire" at the second word. With
// matchFromFirstChar, the match must start at the first character, and with whole words as well,
// that first word must be the whole word. With wildcards, the pattern must cover the whole cell
// text, "?" stands for exactly one character, and "*" matches even an empty cell. An empty search
// text finds nothing, even in an empty cell.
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
    // The text written in place of each match.
    const char* replacement;
    SearchOptions options;
    const char* expected;  // nullptr: the cell does not match and stays untouched
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" -> \"" << c.replacement << "\" in \"" << c.cell << '"';
}

class CellReplacing : public ::testing::TestWithParam<ReplaceCase> {};

// replaceInCell returns whether the cell matched. The cell's text must then be the expected one,
// or unchanged when nothing matched.
TEST_P(CellReplacing, ReplacesEveryMatchingOccurrence) {
    const ReplaceCase& c = GetParam();
    TableGrid grid(2, 2);
    grid.setText(1, 1, c.cell);
    EXPECT_EQ(replaceInCell(grid, {1, 1}, c.text, c.replacement, c.options), c.expected != nullptr);
    EXPECT_EQ(grid.text(1, 1), c.expected ? c.expected : c.cell);
}

// Matches are replaced left to right without overlapping, so "aa" in "aaaaa" gives "bba". With
// matchFromFirstChar only the match at the start is replaced. A wildcard match replaces the whole
// text of the cell.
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
    // Cell (1,2) was never set. Without a match it must not become an edited cell.
    EXPECT_FALSE(replaceInCell(grid, {1, 2}, "fire", "ice", {}));
    EXPECT_FALSE(grid.isEdited(1, 2));
}

// A small table: captions, row numbers in column 0, names and notes.
TableGrid spellGrid() {
    // Three columns and four rows: captions in row 0, the row numbers "1" to "3" in column 0.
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
    // LeftToRight from (0,1) visits the cells row by row. Case is ignored by default, so "FIRE" in
    // (2,2) matches and is replaced along with "fire".
    const auto changed = replaceAll(grid, "fire", "ice", {.direction = D::LeftToRight}, {0, 1});
    EXPECT_EQ(changed, (std::vector<CellPos>{{1, 1}, {2, 1}, {2, 2}, {1, 3}}));
    EXPECT_EQ(grid.text(1, 1), "iceball");
    EXPECT_EQ(grid.text(2, 2), "no ice here? yes ice");
    EXPECT_EQ(grid.text(1, 3), "ice Ward");
    EXPECT_EQ(grid.text(2, 0), "Fire note");  // captions only with fixed cells
}

TEST(ReplaceAll, KeepsToTheScopeAndTakesCaptionsWithFixedCells) {
    TableGrid grid = spellGrid();
    // The scope is column 2, the column of current cell (2,3), with its caption. Row 3 holds "ice"
    // and does not match, and column 1 is left alone.
    const auto changed =
        replaceAll(grid, "fire", "ice", {.scope = S::CurrentColumn, .findInFixedCells = true}, {2, 3});
    EXPECT_EQ(changed, (std::vector<CellPos>{{2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(grid.text(2, 0), "ice note");
    EXPECT_EQ(grid.text(1, 1), "Fireball");
}

TEST(ReplaceAll, AsksBeforeEachMatchingCellAndSkipsDeclinedOnes) {
    TableGrid grid = spellGrid();
    std::vector<CellPos> asked;
    // The callback is asked once for each matching cell in the scope, and returning false skips
    // that cell. In row 2, "Frostbolt" does not match, so only (2,2) is asked about.
    const auto changed = replaceAll(grid, "fire", "ice", {.scope = S::CurrentRow}, {1, 2}, [&](CellPos cell) {
        asked.push_back(cell);
        return false;
    });
    EXPECT_EQ(asked, (std::vector<CellPos>{{2, 2}}));
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(grid.text(2, 2), "no FIRE here? yes fire");

    asked.clear();
    // With default options the cells are visited down each column, as the asked order shows. The
    // callback declines the second cell, (1,3), so only that cell keeps its text.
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
    // Five fields per record. The fifth field has the format Empty and always holds 7.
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
        {"", 2.5f, 7, 0x7},
    };
    auto records = std::make_shared<LoadedRecords>();
    // The string block starts with a zero byte, so offset 0 reads as an empty string. Empty texts
    // are stored as offset 0.
    std::string strings(1, '\0');
    std::string bytes;
    // Appends v as four bytes, least significant byte first.
    auto put = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    records->recordsOffset = 0;
    records->recordSize = 4 * kFields;
    records->fourByteFields = kFields;
    for (const Values& row : rows) {
        // A non-empty text gets the current end of the string block as its offset and is then
        // appended with its terminating zero.
        put(*row.text ? static_cast<std::uint32_t>(strings.size()) : 0);
        if (*row.text) strings.append(row.text).push_back('\0');
        put(std::bit_cast<std::uint32_t>(row.number));
        put(static_cast<std::uint32_t>(row.decimal));
        put(row.hex);
        put(7);
    }
    records->stringsOffset = bytes.size();
    records->stringsSize = strings.size();
    // The records come first and the string block follows them, at stringsOffset.
    records->bytes = bytes + strings;
    // Floats are written with a comma separator, as the check of loaded.text(2, 2) below shows.
    records->decimalSeparator = ',';
    // Entry 0 belongs to the Index column, so the entries run one ahead of the record fields.
    records->formats = {CellFormat::Empty,   CellFormat::String, CellFormat::Float,
                        CellFormat::Decimal, CellFormat::Hex,    CellFormat::Empty};
    // Seven records back rows 1 to 7 of a grid of ten rows, caption row included. For example, row
    // 2 shows record 1's float.
    TableGrid grid(records, 7, 10, {"Index", "Name", "Speed", "Count", "Flags", "Unused"});
    // The three set texts cover a Decimal cell, a cell of the Empty format, and a String cell.
    // Their set texts must be searched instead of the record values.
    grid.setText(3, 2, "hello");  // a number the user overwrote with a word
    grid.setText(5, 3, "x");
    grid.setText(1, 4, "ff");
    return grid;
}

TableGrid sameTextsSet(const TableGrid& loaded) {
    // Builds a grid of the same size with every cell's text set explicitly. It is the reference
    // the loaded grid must agree with.
    TableGrid plain(loaded.columnCount(), loaded.rowCount());
    for (int r = 0; r < loaded.rowCount(); ++r)
        for (int c = 0; c < loaded.columnCount(); ++c) plain.setText(c, r, loaded.text(c, r));
    return plain;
}

TEST(LoadedTableSearch, FindsWhatTheSameTextsFind) {
    const TableGrid loaded = loadedGrid();
    // Shows 0.0001f formatted with the comma separator.
    ASSERT_EQ(loaded.text(2, 2), "9,99999974737875E-5");
    // A hex value reads back in upper case, without a prefix.
    ASSERT_EQ(loaded.text(4, 3), "DEADBEEF");
    const TableGrid plain = sameTextsSet(loaded);
    // Letters and signs that appear in formatted numbers, including NaN and infinity texts, digit
    // runs around the int32 limits and past them, an empty text, and wildcard patterns.
    const char* texts[] = {"e", "E", "ff", "FF", "12", "-", ",", "nan", "NAN", "inf", "5", "E-5", "x",
                           "hello", "ice", "zzz", "", "*", "1*", "?", "d?ad*", "-*", "9",
                           // digits: leading zeros, whole numbers, past the longest number
                           "7", "07", "0", "00", "2147483648", "2147483647", "214748364", "-2147483648",
                           "55"};
    int hits = 0;
    for (const char* text : texts)
        for (int flags = 0; flags < 16; ++flags) {
            const SearchOptions options{.caseSensitive = (flags & 1) != 0,
                                        .wholeWords = (flags & 2) != 0,
                                        .matchFromFirstChar = (flags & 4) != 0,
                                        .findInFixedCells = true,
                                        .wildcards = (flags & 8) != 0};
            const auto expected = allMatches(plain, text, options);
            EXPECT_EQ(allMatches(loaded, text, options), expected) << '"' << text << "\" options " << flags;
            hits += static_cast<int>(expected.size());
        }
    EXPECT_GT(hits, 100);  // the texts do find things, so the comparison means something
}

// ---------------------------------------------------------------------------------------------
// Random loaded tables against the same texts set in every cell: the search reads loaded cells from their
// values and rules whole columns out by their values' ranges; it must find what formatting every cell finds,
// in the same order, with every option.

class Random {
public:
    // The seed is mixed into the starting state for an xorshift generator. The same seed always
    // gives the same sequence.
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    std::uint32_t bits() {
        // The 13, 17, 5 shift triple of a 32-bit xorshift step.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Takes the remainder of bits() divided by n, so n must be positive.
    int below(int n) { return static_cast<int>(bits() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

private:
    std::uint32_t state_;
};

// How a random column fills its values.
enum class Spread { Small, Medium, Negative, Full, Bits, Floats, Strings, Constant };

std::uint32_t randomValue(Random& random, Spread spread, std::uint32_t constant,
                          const std::vector<std::uint32_t>& stringOffsets) {
    static const float kFloats[] = {0.0f,
                                    -0.0f,
                                    1.5f,
                                    0.1f,
                                    0.0001f,
                                    1e20f,
                                    -1e-7f,
                                    100.0f,
                                    123456.789f,
                                    9.99999974737875e-5f,
                                    2.25f,
                                    -40.0f,
                                    3.4e38f,
                                    1.17549435e-38f,
                                    1e-45f,
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::quiet_NaN()};
    // Small gives 0 to 15, and Medium gives 0 to 100000. Negative gives -10 to 10, stored as two's
    // complement bits. Bits gives zero 30% of the time, otherwise a single set bit.
    switch (spread) {
        case Spread::Small:
            return static_cast<std::uint32_t>(random.below(16));
        case Spread::Medium:
            return static_cast<std::uint32_t>(random.below(100001));
        case Spread::Negative:
            return static_cast<std::uint32_t>(random.below(21) - 10);
        case Spread::Full:
            return random.bits();
        case Spread::Bits:
            return random.chance(30) ? 0u : 1u << random.below(32);
        case Spread::Floats:
            // Floats come from one of four sources: the fixed list, an eighth of an integer
            // between -1000 and 999, a random bit pattern, or a 32-bit integer scaled toward the
            // range 0 to 1.
            switch (random.below(4)) {
                case 0:
                    return std::bit_cast<std::uint32_t>(random.pick(kFloats));
                case 1:
                    return std::bit_cast<std::uint32_t>(static_cast<float>(random.below(2000) - 1000) / 8.0f);
                case 2:
                    return random.bits();  // any pattern: huge, tiny, denormal, NaN
                default:
                    return std::bit_cast<std::uint32_t>(static_cast<float>(random.bits()) / 4294967296.0f);
            }
        case Spread::Strings:
            // Returns one of the string offsets built for kStrings. Offset 0 stands for the empty
            // text.
            return stringOffsets[static_cast<std::size_t>(
                random.below(static_cast<int>(stringOffsets.size())))];
        case Spread::Constant:
            return constant;
    }
    // Reached only for a value outside the enum.
    return 0;
}

struct RandomTable {
    std::shared_ptr<LoadedRecords> records;
    // The number of records. It may be zero.
    int loadedCount = 0;
    // All rows including the caption row, so at least loadedCount + 1.
    int rowCount = 0;
    std::vector<std::string> captions;
};

RandomTable randomTable(Random& random) {
    static const char* kStrings[] = {"Fire Ball", "12",     "-7",       "ab_12 cd", "1.5",
                                     "0x1F",      "E-5",    "nan",      "INF",      "9876",
                                     "x*y?",      "  42  ", "DEADBEEF", "",         "\xC4rger 3"};
    RandomTable table;
    // 15% of the tables are wide, with up to 90 four-byte fields and at most 11 records. The
    // others have up to 10 fields and 59 records.
    const int wideTable = random.chance(15);
    const int fourByteFields = 1 + random.below(wideTable ? 90 : 10);
    // One in five tables ends each record with one to three single-byte fields, after the
    // four-byte fields.
    const int byteFields = random.chance(20) ? 1 + random.below(3) : 0;
    const int fields = fourByteFields + byteFields;
    table.loadedCount = random.below(wideTable ? 12 : 60);
    // Adds up to three rows beyond the loaded records, plus the caption row.
    table.rowCount = 1 + table.loadedCount + random.below(4);

    auto records = std::make_shared<LoadedRecords>();
    // Zero byte first, so that offset 0 is the empty string.
    std::string strings(1, '\0');
    std::vector<std::uint32_t> offsets;
    for (const char* text : kStrings) {
        if (!*text) {
            offsets.push_back(0);
            continue;
        }
        offsets.push_back(static_cast<std::uint32_t>(strings.size()));
        strings.append(text).push_back('\0');
    }
    // One format per field plus entry 0 for the Index column. Byte fields keep the format Empty.
    records->formats.assign(static_cast<std::size_t>(fields) + 1, CellFormat::Empty);
    std::vector<Spread> spreads;
    std::vector<std::uint32_t> constants;
    for (int c = 1; c <= fourByteFields; ++c) {
        static const CellFormat kFormats[] = {CellFormat::String, CellFormat::Float, CellFormat::Decimal,
                                              CellFormat::Hex, CellFormat::Empty};
        static const Spread kNumberSpreads[] = {Spread::Small, Spread::Medium, Spread::Negative, Spread::Full,
                                                Spread::Bits,  Spread::Floats, Spread::Constant};
        const CellFormat format = random.pick(kFormats);
        records->formats[static_cast<std::size_t>(c)] = format;
        // String columns always hold string offsets. Every other format gets a numeric spread, so
        // a Hex or Float column may just as well hold small integers.
        spreads.push_back(format == CellFormat::String ? Spread::Strings : random.pick(kNumberSpreads));
        // Half the columns get a random 32-bit constant, the other half 0, 1 or 2. It is used only
        // by the Constant spread.
        constants.push_back(random.chance(50) ? random.bits() : static_cast<std::uint32_t>(random.below(3)));
    }
    std::string bytes;
    for (int r = 0; r < table.loadedCount; ++r) {
        for (int f = 0; f < fourByteFields; ++f) {
            const std::uint32_t v = randomValue(random, spreads[static_cast<std::size_t>(f)],
                                                constants[static_cast<std::size_t>(f)], offsets);
            // The same little-endian layout as the put lambda in loadedGrid.
            for (int k = 0; k < 4; ++k) bytes += static_cast<char>((v >> (8 * k)) & 0xFF);
        }
        for (int b = 0; b < byteFields; ++b) bytes += static_cast<char>(random.below(256));
    }
    records->recordsOffset = 0;
    records->recordSize = static_cast<std::size_t>(4 * fourByteFields + byteFields);
    records->fourByteFields = fourByteFields;
    records->stringsOffset = bytes.size();
    records->stringsSize = strings.size();
    records->bytes = bytes + strings;
    records->decimalSeparator = random.chance(50) ? '.' : ',';
    table.records = std::move(records);
    table.captions.push_back("Index");
    // Every third caption is "12", so digit searches with fixed cells can match a caption.
    for (int c = 1; c <= fields; ++c) table.captions.push_back(c % 3 ? "Field " + std::to_string(c) : "12");
    return table;
}

// A text to look for: digits, a piece of a cell, signs, hexadecimal letters, separators, wildcards.
std::string randomText(Random& random, const TableGrid& grid, bool wildcards) {
    std::string text;
    // Cases 1 and 2 take a piece of a random cell, caption row included. An empty cell leaves the
    // text empty, and an empty text must find nothing on both grids.
    switch (random.below(6)) {
        case 0:
            for (int n = 1 + random.below(12); n > 0; --n) text += static_cast<char>('0' + random.below(10));
            break;
        case 1:
        case 2: {
            const std::string cell =
                grid.text(random.below(grid.columnCount()), random.below(grid.rowCount()));
            if (cell.empty()) break;
            const auto from = static_cast<std::size_t>(random.below(static_cast<int>(cell.size())));
            // from lies within the cell, and the length runs from 1 to the rest of the cell. For
            // example, from 2 in "Fire" gives "r" or "re".
            text = cell.substr(
                from, 1 + static_cast<std::size_t>(random.below(static_cast<int>(cell.size() - from))));
            break;
        }
        case 3: {
            static const char* kPieces[] = {
                "-", "-1", "-2147483648", "4294967295", "FFFFFFFF", "ff",  "a", "E", "e-", "E+",
                ".", ",",  "0.",          "0,0",        "inf",      "NAN", "_", " ", "00"};
            text = random.pick(kPieces);
            break;
        }
        default: {
            static const char kAlphabet[] = "0123456789-ABCDEFabcdef.,EIN _";
            for (int n = 1 + random.below(6); n > 0; --n)
                text += kAlphabet[random.below(sizeof kAlphabet - 1)];
        }
    }
    if (wildcards) {
        // Inserts up to two wildcard characters at any position, the end included. Each one is "*"
        // with a 60% chance, otherwise "?".
        for (int n = random.below(3); n > 0; --n) {
            const auto at = static_cast<std::size_t>(random.below(static_cast<int>(text.size()) + 1));
            text.insert(at, 1, random.chance(60) ? '*' : '?');
        }
    }
    return text;
}

// Some cells set, rows taken away, added and emptied, as a user leaves a table.
void editRandomly(Random& random, TableGrid& grid) {
    static const char* kTexts[] = {"12", "-5", "hello 77", "", "FF", "1,5", "x"};
    // Up to three random cells in data rows are set, column 0 included. Then a row may be removed,
    // appended, copied or cleared. Removing and clearing only happen when more than one data row
    // is left.
    for (int n = random.below(4); n > 0 && grid.dataRowCount() > 0; --n)
        grid.setText(random.below(grid.columnCount()), 1 + random.below(grid.dataRowCount()),
                     random.pick(kTexts));
    if (random.chance(30) && grid.dataRowCount() > 1) grid.removeRow(1 + random.below(grid.dataRowCount()));
    if (random.chance(30)) grid.appendRow();
    if (random.chance(30) && grid.dataRowCount() > 0)
        grid.appendCopyOfRow(1 + random.below(grid.dataRowCount()));
    if (random.chance(20) && grid.dataRowCount() > 1) grid.clearRow(1 + random.below(grid.dataRowCount()));
}

// The first few matches in the order of the search from a given cell.
std::vector<CellPos> firstMatches(const TableGrid& grid, std::string_view text, const SearchOptions& options,
                                  CellPos current) {
    // Unlike allMatches, this starts after current rather than from the beginning, and stops after
    // 25 matches.
    std::vector<CellPos> found;
    auto next = findNext(grid, text, options, current);
    while (next && found.size() < 25) {
        found.push_back(*next);
        next = findNext(grid, text, options, *next);
    }
    return found;
}

// Builds a one-line account of the search text, every option and the start cell, for failure
// messages.
std::string describe(const std::string& text, const SearchOptions& o, CellPos current) {
    return "\"" + text + "\" direction " + std::to_string(static_cast<int>(o.direction)) + " scope " +
           std::to_string(static_cast<int>(o.scope)) + " case " + std::to_string(o.caseSensitive) +
           " words " + std::to_string(o.wholeWords) + " first " + std::to_string(o.matchFromFirstChar) +
           " fixed " + std::to_string(o.findInFixedCells) + " wildcards " + std::to_string(o.wildcards) +
           " from (" + std::to_string(current.column) + "," + std::to_string(current.row) + ")";
}

TEST(LoadedTableSearch, RandomTablesFindWhatFormattingEveryCellFinds) {
    int hits = 0;
    for (std::uint32_t seed = 1; seed <= 250; ++seed) {
        Random random(seed);
        const RandomTable table = randomTable(random);
        auto makeGrid = [&] {
            return TableGrid(table.records, table.loadedCount, table.rowCount, table.captions);
        };
        TableGrid loaded = makeGrid();
        // Stores the seed of each round of edits, so the same edits can be replayed on fresh
        // grids.
        std::vector<std::uint32_t> edits;  // the same edits again for the grids that replace
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {  // the value ranges are known by now; edits must not fool them
                const std::uint32_t editSeed = random.bits();
                Random editing(editSeed);
                editRandomly(editing, loaded);
                edits.push_back(editSeed);
            }
            // Rebuilt in each round from the loaded grid's current texts, so it reflects the
            // edits.
            const TableGrid plain = sameTextsSet(loaded);
            for (int search = 0; search < 12; ++search) {
                SearchOptions options;
                options.direction = static_cast<SearchDirection>(random.below(4));
                // The AllCells scope 70% of the time, otherwise one of the scopes numbered 1 and
                // 2.
                options.scope =
                    random.chance(70) ? SearchScope::AllCells : static_cast<SearchScope>(1 + random.below(2));
                options.caseSensitive = random.chance(40);
                options.wholeWords = random.chance(30);
                options.matchFromFirstChar = random.chance(20);
                options.findInFixedCells = random.chance(20);
                options.wildcards = random.chance(25);
                const std::string text = randomText(random, loaded, options.wildcards);
                // The start cell may be any cell, a caption or a cell in column 0 included.
                const CellPos current{random.below(loaded.columnCount()), random.below(loaded.rowCount())};
                const auto expected = firstMatches(plain, text, options, current);
                ASSERT_EQ(firstMatches(loaded, text, options, current), expected)
                    << "seed " << seed << " round " << round << ' ' << describe(text, options, current);
                hits += static_cast<int>(expected.size());

                // Replace all is checked only for searches 0, 3, 6 and 9.
                if (search % 3 != 0) continue;
                // Replace all, on fresh grids of the same texts.
                TableGrid replacedLoaded = makeGrid();
                for (std::uint32_t editSeed : edits) {
                    Random editing(editSeed);
                    editRandomly(editing, replacedLoaded);
                }
                TableGrid replacedPlain = sameTextsSet(replacedLoaded);
                const auto changed = replaceAll(replacedPlain, text, "#", options, current);
                // Both grids must report the same changed cells in the same order, and then hold
                // the same text in every cell.
                ASSERT_EQ(replaceAll(replacedLoaded, text, "#", options, current), changed)
                    << "seed " << seed << " round " << round << ' ' << describe(text, options, current);
                for (int r = 0; r < replacedPlain.rowCount(); ++r)
                    for (int c = 0; c < replacedPlain.columnCount(); ++c)
                        ASSERT_EQ(replacedLoaded.text(c, r), replacedPlain.text(c, r)) << "seed " << seed;
            }
        }
    }
    EXPECT_GT(hits, 1000);  // the texts do find things, so the comparison means something
}

// Digits in floats: the search rules most floats out from their value alone, so every float that holds the
// digits must still be found, wherever they stand (before or after the separator, after leading zeros,
// beside the exponent) and however close the value is to a rounding step.
TEST(LoadedTableSearch, FloatsHoldingDigitsAreFound) {
    // A fixed seed keeps the 3000 values the same on every run.
    Random random(99);
    constexpr int kRows = 3000;
    auto records = std::make_shared<LoadedRecords>();
    std::string bytes;
    for (int r = 0; r < kRows; ++r) {
        std::uint32_t bits = random.bits();
        // Every third row holds an integer below 1000000 divided by a power of two up to 2^23,
        // which is exactly representable. One is then added to or taken from its bits, or neither,
        // which gives a neighbouring float. The other rows hold any 32-bit pattern.
        if (r % 3 == 1)  // values of every size the exact paths handle, and neighbours of round ones
            bits = std::bit_cast<std::uint32_t>(static_cast<float>(random.below(1000000)) /
                                                static_cast<float>(1 << random.below(24))) +
                   static_cast<std::uint32_t>(random.below(3)) - 1;
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((bits >> (8 * k)) & 0xFF);
    }
    // One float field per four-byte record. The string block is a single zero byte.
    records->recordsOffset = 0;
    records->recordSize = 4;
    records->fourByteFields = 1;
    records->stringsOffset = bytes.size();
    records->stringsSize = 1;
    records->bytes = bytes + std::string(1, '\0');
    records->formats = {CellFormat::Empty, CellFormat::Float};
    // kRows records behind rows 1 to kRows, with row 0 holding the captions.
    const TableGrid loaded(records, kRows, kRows + 1, {"Index", "Amount"});
    const TableGrid plain = sameTextsSet(loaded);
    int hits = 0;
    for (int search = 0; search < 300; ++search) {
        std::string digits;
        if (search % 4 == 0) {
            // Every fourth search uses three to ten random digits, which may appear in no value at
            // all.
            for (int n = 3 + random.below(8); n > 0; --n) digits += static_cast<char>('0' + random.below(10));
        } else {  // a run of digits out of a float's text
            const std::string text = loaded.text(1, 1 + random.below(kRows));
            std::string run;
            std::vector<std::string> runs;
            // Collects runs of at least three digits from the cell's text. The appended space ends
            // a run that reaches the last character.
            for (char ch : text + ' ') {
                if (ch >= '0' && ch <= '9') {
                    run += ch;
                } else {
                    if (run.size() >= 3) runs.push_back(run);
                    run.clear();
                }
            }
            // A text without such a run gives no search, and the loop goes on.
            if (runs.empty()) continue;
            const std::string& from =
                runs[static_cast<std::size_t>(random.below(static_cast<int>(runs.size())))];
            // Picks a length from 3 to the run's size and a start that keeps the piece inside the
            // run. For example, a run of 5 digits gives a length of 3 to 5, and a length of 3 can
            // start at 0, 1 or 2.
            const int length = 3 + random.below(static_cast<int>(from.size()) - 2);
            digits = from.substr(
                static_cast<std::size_t>(random.below(static_cast<int>(from.size()) - length + 1)),
                static_cast<std::size_t>(length));
        }
        // Only the float column is searched. Every fifth search also requires whole words.
        const SearchOptions options{.scope = SearchScope::CurrentColumn, .wholeWords = search % 5 == 0};
        // Starts from the caption of column 1. Fixed cells are off, so the search goes on at row 1
        // of that column.
        const auto expected = firstMatches(plain, digits, options, {1, 0});
        ASSERT_EQ(firstMatches(loaded, digits, options, {1, 0}), expected) << '"' << digits << '"';
        hits += static_cast<int>(expected.size());
    }
    EXPECT_GT(hits, 200);
}

}  // namespace
}  // namespace rokkel
