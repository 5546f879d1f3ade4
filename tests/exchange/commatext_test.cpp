#include "exchange/commatext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel {
namespace {

using Items = std::vector<std::string>;

// Items, the line they are written as, and the same items read back from it.
struct WrittenCase {
    Items items;
    std::string line;
};

void PrintTo(const WrittenCase& c, std::ostream* os) {
    *os << '[' << c.line << ']';
}

class CommaTextWritten : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(CommaTextWritten, IsWrittenSoAndReadsBackTheSame) {
    const auto& [items, line] = GetParam();
    EXPECT_EQ(toCommaText(items), line);
    EXPECT_EQ(fromCommaText(line), items);
}

const WrittenCase kWrittenCases[] = {
    {{"12", "Fireball", "-0.5"}, "12,Fireball,-0.5"},
    {{"a,b"}, "\"a,b\""},
    {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
    {{"\""}, "\"\"\"\""},
    {{"x\"y"}, "\"x\"\"y\""},  // a quote alone is reason enough to quote
    {{" "}, "\" \""},
    {{"a\tb", "c\x01"}, "\"a\tb\",\"c\x01\""},
    {{"  lead", "trail  "}, "\"  lead\",\"trail  \""},
    {{"1", "", "3"}, "1,,3"},
    {{"", "2"}, ",2"},
    {{"a", ""}, "a,"},
    {{"", ""}, ","},
    {{"", "", ""}, ",,"},
    {{"caf\xE9", "\xFF"}, "caf\xE9,\xFF"},  // 8-bit letters are no blanks
    {{"a,b", "", "c d", "\"q\""}, "\"a,b\",,\"c d\",\"\"\"q\"\"\""},
};
INSTANTIATE_TEST_SUITE_P(Items, CommaTextWritten, ::testing::ValuesIn(kWrittenCases));

// Lines no writer makes, read by the rules.
struct ReadCase {
    std::string line;
    Items items;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '[' << c.line << ']';
}

class CommaTextRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CommaTextRead, GivesTheItems) {
    EXPECT_EQ(fromCommaText(GetParam().line), GetParam().items);
}

const ReadCase kReadCases[] = {
    {"", {}},
    {" \t ", {}},
    {"a b", {"a", "b"}},       // an unquoted blank ends an item
    {"a\x01z", {"a", "z"}},    // so does any control character
    {"  a,b", {"a", "b"}},     // blanks at the start are skipped
    {"a , \tb", {"a", "b"}},   // and around a comma
    {"a,,b", {"a", "", "b"}},  // two commas: an empty item between them
    {",", {"", ""}},
    {"a,", {"a", ""}},  // a final comma adds an empty item
    {"a ,", {"a", ""}},
    {"a, ", {"a"}},  // ... only when it is the line's last character
    {"\"a", {"a"}},  // an unterminated quote runs to the end of the line
    {"\"a\"\"b, c", {"a\"b, c"}},
    {"\"\"", {""}},
    {"\"ab\"cd", {"ab", "cd"}},  // text after the closing quote starts the next item
    {"\"a,b\" , c", {"a,b", "c"}},
    {"a\"b", {"a\"b"}},  // a quote inside an unquoted item is an ordinary character
};
INSTANTIATE_TEST_SUITE_P(Lines, CommaTextRead, ::testing::ValuesIn(kReadCases));

TEST(CommaText, ASingleEmptyItemIsAnEmptyLineThatHoldsNoItems) {
    EXPECT_EQ(toCommaText({""}), "");
    EXPECT_EQ(toCommaText({}), "");
    EXPECT_TRUE(fromCommaText("").empty());
}

TEST(CommaText, PuttingALineIntoARowEmptiesItAndFillsItFromColumnZero) {
    TableGrid grid(4, 3);
    for (int c = 0; c < 4; ++c) grid.setText(c, 1, "old" + std::to_string(c));
    grid.setMarked(2, 1, true);

    putCommaTextIntoRow(grid, 1, "7,\"x y\"");
    EXPECT_EQ(grid.text(0, 1), "7");
    EXPECT_EQ(grid.text(1, 1), "x y");
    EXPECT_EQ(grid.text(2, 1), "");  // cells without an item are emptied, not kept
    EXPECT_EQ(grid.text(3, 1), "");
    EXPECT_TRUE(grid.isMarked(2, 1));  // the texts change, the marks stay

    putCommaTextIntoRow(grid, 2, "1,2,3,4,5,6");
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.text(3, 2), "4");  // items beyond the last column are dropped

    putCommaTextIntoRow(grid, 2, "");
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.text(c, 2), "");
}

// The check looks at eight characters at a time: every character that makes a quote, and ones that do not
// (0, which no text of a table holds but is no blank; bytes from 128 up, letters of a code page), at every
// place of texts longer and shorter than a word, against the rule character by character.
TEST(CommaText, QuotesAreNeededForTheSameCharactersWhereverTheyStand) {
    auto byRule = [](std::string_view item) {
        for (char c : item) {
            const auto code = static_cast<unsigned char>(c);
            if ((code >= 1 && code <= 32) || c == '"' || c == ',') return true;
        }
        return false;
    };
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (int code : {0, 1, 9, 31, 32, 33, 34, 44, 45, 127, 128, 160, 255}) {
                for (char filler : {'a', '\xE9'}) {
                    std::string item(length, filler);
                    item[at] = static_cast<char>(code);
                    ASSERT_EQ(commaItemNeedsQuotes(item), byRule(item)) << length << " " << at << " " << code;
                }
            }
        }
    }
    EXPECT_FALSE(commaItemNeedsQuotes(""));
}

}  // namespace
}  // namespace rokkel
