/*
 * Checks guessKind and guessLoadedKinds. guessKind labels a column of four-byte words as Integer,
 * Float or String, judging offsets against the text starts of a strings block. guessLoadedKinds
 * gives one kind per column of a loaded record set. Every table case uses the same kBlock through
 * a TextStarts, so offsets count as texts only when they hit a start in those 23 bytes.
 */
#include "table/kindguess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dbcbuilder.h"

namespace rokkel {
namespace {

using test::bitsOf;

// A block with texts at 1 ("Alpha"), 7 ("Be"), 10 ("Gamma"), 16 ("Delta"), and an empty text at 22.
const std::string kBlock = std::string("\0Alpha\0Be\0Gamma\0Delta\0\0", 23);

struct GuessCase {
    const char* name;
    std::vector<std::uint32_t> values;
    GuessedKind expected;
};

// Only TextOffsets, which hits all four non-empty starts, becomes String. An offset inside a text
// (3), past the block (400) or on the empty text at 22 keeps the column Integer.
const std::vector<GuessCase> kCases = {
    {"TextOffsets", {1, 7, 0, 10, 16, 7}, GuessedKind::String},
    {"TwoTextsAreTooFew", {1, 7, 0, 1}, GuessedKind::Integer},
    {"ZeroOneFlags", {0, 1, 1, 0, 1}, GuessedKind::Integer},
    {"EmptyTextsDoNotCount", {1, 7, 22}, GuessedKind::Integer},
    {"OneValueInsideAText", {1, 7, 10, 16, 3}, GuessedKind::Integer},
    {"PastTheBlock", {1, 7, 10, 16, 400}, GuessedKind::Integer},
    {"AllZero", {0, 0, 0}, GuessedKind::Integer},
    {"SmallNumbers", {2, 3, 4, 5, 6, 12}, GuessedKind::Integer},
    {"Floats", {bitsOf(1.5f), 0, bitsOf(-20.25f), bitsOf(0.001f)}, GuessedKind::Float},
    {"OneRoundFloat", {bitsOf(1.0f), bitsOf(1.0f), 0}, GuessedKind::Float},
    {"OneOddFloatIsNotEnough", {bitsOf(0.123456789f)}, GuessedKind::Integer},
    {"NegativeSmallIntegersAreNaN", {0xFFFFFFFFu, 0xFFFFFFFEu}, GuessedKind::Integer},
    {"LargeIntegersAreDenormals", {100000, 2000000, 8000000}, GuessedKind::Integer},
    {"TopBitFlag", {0x80000000u, 0}, GuessedKind::Integer},
    {"HugeFloats", {bitsOf(1e20f), bitsOf(3e21f)}, GuessedKind::Integer},
    {"NaNAmongFloats", {bitsOf(1.5f), 0x7FC00000u}, GuessedKind::Integer},
};

class KindGuess : public ::testing::TestWithParam<GuessCase> {};

TEST_P(KindGuess, GuessesTheKind) {
    const TextStarts starts(kBlock);
    EXPECT_EQ(guessKind(GetParam().values, starts), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, KindGuess, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KindGuessLoaded, GuessesEveryFourByteFieldOfALoadedTable) {
    test::DbcBuilder dbc(3);
    const char* names[] = {"One", "Two", "Three", "Four"};
    // Field 0 holds the ids 1 to 4, field 1 a name offset, and field 2 the floats 0.5, 1.0, 1.5
    // and 2.0.
    for (std::uint32_t i = 0; i < 4; ++i) dbc.record({i + 1, dbc.string(names[i]), bitsOf(0.5f * (i + 1))});
    LoadedRecords records;
    records.bytes = dbc.bytes();
    records.recordSize = 12;
    records.fourByteFields = 3;
    // A leading zero byte, then "One", "Two", "Three" and "Four" with their terminators: 1 + 4 + 4
    // + 6 + 5 = 20 bytes.
    records.stringsSize = 1 + 4 + 4 + 6 + 5;
    records.stringsOffset = records.bytes.size() - records.stringsSize;
    // Four formats cover the index column and the three fields. The expected kinds list the index
    // column first.
    records.formats.assign(4, CellFormat::Decimal);
    const std::vector<GuessedKind> kinds = guessLoadedKinds(records, 4);
    EXPECT_EQ(kinds, (std::vector<GuessedKind>{GuessedKind::Integer, GuessedKind::Integer,
                                               GuessedKind::String, GuessedKind::Float}));
}

}  // namespace
}  // namespace rokkel
