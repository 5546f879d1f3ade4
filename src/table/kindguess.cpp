/*
 * Guesses whether each four-byte field of loaded records holds string offsets, floats or integers.
 * For each field, guessLoadedKinds gathers the raw values of every record and hands them to
 * guessKind. guessKind tests them against the starts of the strings in the string block, marked by
 * TextStarts. If they are not text offsets, it tests whether they read as plausible floats.
 * Integer is the fallback.
 */
#include "table/kindguess.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "table/fielddefinitions.h"
#include "util/numbers.h"

namespace rokkel {

namespace {

// Enough different texts to be sure of a string column; see guessKind.
constexpr int kDistinctTexts = 3;
// Float magnitudes outside this range count as unlikely for real data.
constexpr float kSmallestOrdinary = 1e-6f;
constexpr float kLargestOrdinary = 1e9f;
constexpr int kRoundDigits = 6;

// Zero, subnormal, infinite and NaN values are rejected before the range test.
bool ordinaryFloat(std::uint32_t bits) {
    const float value = floatFromBits(bits);
    if (std::fpclassify(value) != FP_NORMAL) return false;
    const float size = std::fabs(value);
    return size >= kSmallestOrdinary && size <= kLargestOrdinary;
}

// Whether the shortest text that reads back as the float has few significant digits: 1.5, 100, 0.25.
bool roundFloat(std::uint32_t bits) {
    // The shortest scientific form counts every mantissa digit, e.g. 1.5f gives "1.5e+00", which
    // has 2 digits.
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), floatFromBits(bits),
                                      std::chars_format::scientific);
    int digits = 0;
    for (const char* p = text.data(); p != result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') ++digits;
    return digits <= kRoundDigits;
}

// Zeros are skipped, and every other value must be a string start. Only distinct starts of
// non-empty texts are counted, and collection stops once 3 are found.
bool looksLikeTexts(std::span<const std::uint32_t> values, const TextStarts& starts) {
    std::array<std::uint32_t, kDistinctTexts> seen{};
    int distinct = 0;
    for (std::uint32_t v : values) {
        if (v == 0) continue;
        if (!starts.isStart(v)) return false;
        if (distinct < kDistinctTexts && starts.startsText(v) &&
            std::find(seen.begin(), seen.begin() + distinct, v) == seen.begin() + distinct)
            seen[static_cast<std::size_t>(distinct++)] = v;
    }
    return distinct >= kDistinctTexts;
}

// Zeros are skipped. A column of only zeros leaves first at 0 and returns false. A single repeated
// nonzero value passes only if it is round.
bool looksLikeFloats(std::span<const std::uint32_t> values) {
    std::uint32_t first = 0;
    bool twoDistinct = false;
    for (std::uint32_t v : values) {
        if (v == 0) continue;
        if (!ordinaryFloat(v)) return false;
        if (first == 0)
            first = v;
        else if (v != first)
            twoDistinct = true;
    }
    return twoDistinct || (first != 0 && roundFloat(first));
}

}  // namespace

// kinds_ marks offset 0 and each offset after a NUL. For "ab\0\0c", offset 3 is kEmpty, offset 4
// is kText, and the rest are kNone.
TextStarts::TextStarts(std::string_view block) : kinds_(block.size(), kNone) {
    for (std::size_t i = 0; i < block.size(); ++i) {
        if (i != 0 && block[i - 1] != '\0') continue;
        kinds_[i] = block[i] == '\0' ? kEmpty : kText;
    }
}

// Texts are tried before floats.
GuessedKind guessKind(std::span<const std::uint32_t> values, const TextStarts& starts) {
    if (looksLikeTexts(values, starts)) return GuessedKind::String;
    if (looksLikeFloats(values)) return GuessedKind::Float;
    return GuessedKind::Integer;
}

std::vector<GuessedKind> guessLoadedKinds(const LoadedRecords& records, std::size_t recordCount) {
    const TextStarts starts(
        std::string_view(records.bytes).substr(records.stringsOffset, records.stringsSize));
    std::vector<GuessedKind> kinds(records.formats.size(), GuessedKind::Integer);
    std::vector<std::uint32_t> values(recordCount);
    // Column 0 and fields not four bytes wide keep the Integer default.
    for (int c = 1; c <= records.fourByteFields && static_cast<std::size_t>(c) < kinds.size(); ++c) {
        if (records.fieldBytes(c) != 4) continue;  // too narrow for a text offset or a float
        for (std::size_t i = 0; i < recordCount; ++i) values[i] = records.raw(i, c);
        kinds[static_cast<std::size_t>(c)] = guessKind(values, starts);
    }
    return kinds;
}

std::vector<GuessedKind> guessLoadedKinds(const LoadedRecords& records) {
    // The record count is the bytes between records and strings divided by the record size.
    // Records at 16, strings at 116 and size 20 give 5 records.
    const std::size_t recordCount =
        records.recordSize == 0 || records.stringsOffset < records.recordsOffset
            ? 0
            : (records.stringsOffset - records.recordsOffset) / records.recordSize;
    return guessLoadedKinds(records, recordCount);
}

// Integer, and any value the switch does not name, falls through to kKindInteger.
const char* kindName(GuessedKind kind) {
    switch (kind) {
        case GuessedKind::String:
            return kKindString;
        case GuessedKind::Float:
            return kKindFloat;
        case GuessedKind::Integer:
            break;
    }
    return kKindInteger;
}

}  // namespace rokkel
