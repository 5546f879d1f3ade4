#include "spells/recordcompare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spells/textgrid.h"

namespace rokkel {
namespace {

using test::textGrid;
using test::textsOf;
using Texts = std::vector<std::string>;
using Lines = std::vector<Texts>;

TEST(SplitPieces, SplitsAtEveryCommaKeepingBlanksAndEmptyPieces) {
    struct Case {
        const char* text;
        Texts pieces;
    };
    const Case cases[] = {
        {"", {""}},
        {"55", {"55"}},
        {"55,87,128", {"55", "87", "128"}},
        {"55, 87", {"55", " 87"}},
        {"55,", {"55", ""}},
        {",55", {"", "55"}},
        {"55,,87", {"55", "", "87"}},
        {",", {"", ""}},
        {" 55 ", {" 55 "}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitPieces(c.text), c.pieces) << '"' << c.text << '"';
}

// Records side by side. Columns: ID | A | B | C. In the records 1, 2 and 3:
//   A: x, x, x (all agree)     B: p, q, p (neighbours differ, ends agree)     C: s, s, t (A, A, B)
// ID 4 occurs twice; the later row holds "late".
TableGrid table() {
    return textGrid({{"Index", "ID", "A", "B", "C"},
                     {"1", "1", "x", "p", "s"},
                     {"2", "2", "x", "q", "s"},
                     {"3", "3", "x", "p", "t"},
                     {"4", "4", "early", "e", "e"},
                     {"5", "4", "late", "l", "l"}});
}

const Texts kCaptions{"ID", "A", "B", "C"};

TEST(CompareRecords, ModesKeepTheColumnsTheyShow) {
    struct Case {
        const char* ids;
        CompareMode mode;
        Lines rows;  // below the captions
    };
    const Case cases[] = {
        {"1,2,3",
         CompareMode::EntireRows,
         {{"1", "x", "p", "s"}, {"2", "x", "q", "s"}, {"3", "x", "p", "t"}}},
        // A, A, B in C is emptied in both filtering modes; B (p, q, p) counts as different.
        {"1,2,3", CompareMode::SameColumns, {{"1", "x", "", ""}, {"2", "x", "", ""}, {"3", "x", "", ""}}},
        {"1,2,3",
         CompareMode::DifferentColumns,
         {{"1", "", "p", ""}, {"2", "", "q", ""}, {"3", "", "p", ""}}},
        // Two records: exactly where they agree, exactly where they differ.
        {"1,2", CompareMode::SameColumns, {{"1", "x", "", "s"}, {"2", "x", "", "s"}}},
        {"1,2", CompareMode::DifferentColumns, {{"1", "", "p", ""}, {"2", "", "q", ""}}},
        // One record: nothing is emptied.
        {"3", CompareMode::SameColumns, {{"3", "x", "p", "t"}}},
        {"3", CompareMode::DifferentColumns, {{"3", "x", "p", "t"}}},
        // The same ID twice: every column but the ID agrees.
        {"2,2", CompareMode::DifferentColumns, {{"2", "", "", ""}, {"2", "", "", ""}}},
        {"2,2", CompareMode::SameColumns, {{"2", "x", "q", "s"}, {"2", "x", "q", "s"}}},
        // A key held by two rows shows the later one.
        {"4", CompareMode::EntireRows, {{"4", "late", "l", "l"}}},
        // Pieces that match nothing leave their row empty and are compared like any other row.
        {"1, 2", CompareMode::EntireRows, {{"1", "x", "p", "s"}, {"", "", "", ""}}},
        {"1,", CompareMode::EntireRows, {{"1", "x", "p", "s"}, {"", "", "", ""}}},
        {"", CompareMode::EntireRows, {{"", "", "", ""}}},
        {"1,9", CompareMode::SameColumns, {{"1", "", "", ""}, {"", "", "", ""}}},
    };
    for (const Case& c : cases) {
        Lines expected{kCaptions};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(textsOf(compareRecords(table(), c.ids, c.mode)), expected)
            << '"' << c.ids << "\" mode " << static_cast<int>(c.mode);
    }
}

TEST(CompareRecords, TakesMoreThanFiftyIdsInTheFilteringModes) {
    Lines lines{{"Index", "ID", "Same", "Own"}};
    std::string ids;
    for (int i = 1; i <= 120; ++i) {
        lines.push_back({std::to_string(i), std::to_string(i), "same", "own" + std::to_string(i)});
        ids += (i > 1 ? "," : "") + std::to_string(i);
    }
    const TableGrid same = compareRecords(textGrid(lines), ids, CompareMode::SameColumns);
    ASSERT_EQ(same.rowCount(), 121);
    EXPECT_EQ(same.text(1, 120), "same");
    EXPECT_EQ(same.text(2, 120), "");
    EXPECT_EQ(same.text(0, 120), "120");
    const TableGrid different = compareRecords(textGrid(lines), ids, CompareMode::DifferentColumns);
    EXPECT_EQ(different.text(1, 120), "");
    EXPECT_EQ(different.text(2, 120), "own120");
}

TEST(CompareRecords, ATableOfOnlyTheKeyColumnGivesTheKeys) {
    const TableGrid grid =
        compareRecords(textGrid({{"Index", "ID"}, {"1", "7"}}), "7,8", CompareMode::SameColumns);
    EXPECT_EQ(textsOf(grid), (Lines{{"ID"}, {"7"}, {""}}));
}

}  // namespace
}  // namespace rokkel
