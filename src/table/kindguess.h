#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel {

// What a column's raw values look like, whatever its definition says.
enum class GuessedKind : std::uint8_t {
    Integer,  // nothing points elsewhere: plain numbers, flags, or too little to tell
    String,   // offsets of texts in the string block
    Float,    // 32-bit floats of ordinary size
};

// The offsets at which a text of a string block starts: 0, and every offset right after a zero byte.
class TextStarts {
public:
    explicit TextStarts(std::string_view block);

    bool isStart(std::uint32_t offset) const { return offset < kinds_.size() && kinds_[offset] != kNone; }
    // A start whose text holds at least one character.
    bool startsText(std::uint32_t offset) const { return offset < kinds_.size() && kinds_[offset] == kText; }

private:
    static constexpr std::uint8_t kNone = 0, kEmpty = 1, kText = 2;
    std::vector<std::uint8_t> kinds_;
};

// The guess for one column. String: every value is 0 or a text start, and at least three different values
// start a text that is not empty, so that a column of 0/1 flags or of a few small numbers is not taken
// for texts (offset 1 starts a text in every block). Float: every value but 0 reads as a normal float
// between 1e-6 and 1e9 in size and there are two different ones, or the one there is reads as a number
// of a few digits (1.5, 100); small integers read as tiny denormals, negative ones as NaN, so they never
// pass. Anything else is Integer.
GuessedKind guessKind(std::span<const std::uint32_t> values, const TextStarts& starts);

// The guesses for grid columns 1..fourByteFields of a loaded table over its first recordCount records;
// entry 0 (the row numbers) and the one-byte fields are Integer.
std::vector<GuessedKind> guessLoadedKinds(const LoadedRecords& records, std::size_t recordCount);

// The guesses for every grid column of a loaded table, over every record the file holds.
std::vector<GuessedKind> guessLoadedKinds(const LoadedRecords& records);

// "ftInteger", "ftString" or "ftFloat".
const char* kindName(GuessedKind kind);

}  // namespace rokkel
