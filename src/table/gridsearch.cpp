#include "table/gridsearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "util/littleendian.h"

namespace rokkel {

namespace {

constexpr std::array<unsigned char, 256> kFolded = [] {
    std::array<unsigned char, 256> table{};
    for (int ch = 0; ch < 256; ++ch)
        table[static_cast<std::size_t>(ch)] =
            static_cast<unsigned char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
    return table;
}();

unsigned char folded(char ch) {
    return kFolded[static_cast<unsigned char>(ch)];
}

bool isWordChar(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c >= 0x80;
}

struct Occurrence {
    std::size_t position;
    std::size_t length;
};

// The text to find, prepared once for a whole search.
class Matcher {
public:
    Matcher(std::string_view text, const SearchOptions& options)
        : pattern_(text),
          caseSensitive_(options.caseSensitive),
          wholeWords_(options.wholeWords),
          fromFirstChar_(options.matchFromFirstChar),
          wildcards_(options.wildcards) {
        if (!caseSensitive_)
            for (char& ch : pattern_) ch = static_cast<char>(folded(ch));
    }

    bool matches(std::string_view cell) const {
        if (wildcards_) return wildcardMatch(cell);
        return occurrence(cell, 0).has_value();
    }

    // The first occurrence starting at or after `from` (not used with wildcards).
    std::optional<Occurrence> occurrence(std::string_view cell, std::size_t from) const {
        const std::size_t length = pattern_.size();
        if (length == 0 || cell.size() < length) return std::nullopt;
        const std::size_t last = fromFirstChar_ ? 0 : cell.size() - length;
        for (std::size_t at = from; at <= last; ++at) {
            if (caseSensitive_) {
                at = cell.find(pattern_, at);
                if (at == std::string_view::npos || at > last) return std::nullopt;
            } else if (!equalFoldedAt(cell, at)) {
                continue;
            }
            if (wholeWords_ && !isWholeWord(cell, at, length)) continue;
            return Occurrence{at, length};
        }
        return std::nullopt;
    }

    // Whether a text made of the given characters could match at all; every character of the pattern
    // that is not a wildcard has to appear in the text.
    bool couldMatchTextOf(std::string_view alphabet) const {
        for (char ch : pattern_) {
            if (wildcards_ && (ch == '*' || ch == '?')) continue;
            bool found = false;
            for (char a : alphabet)
                if (ch == (caseSensitive_ ? a : static_cast<char>(folded(a)))) {
                    found = true;
                    break;
                }
            if (!found) return false;
        }
        return true;
    }

    // The fewest characters a text must have to match.
    std::size_t shortestMatch() const {
        if (!wildcards_) return pattern_.size();
        return static_cast<std::size_t>(
            std::count_if(pattern_.begin(), pattern_.end(), [](char ch) { return ch != '*'; }));
    }

    // A text of decimal digits only, looked for without wildcards: what it finds in a decimal number's text
    // follows from the number's value alone.
    bool digitsOnly(std::size_t shortest, std::size_t longest = std::string::npos) const {
        return !wildcards_ && pattern_.size() >= shortest && pattern_.size() <= longest &&
               std::all_of(pattern_.begin(), pattern_.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    }
    bool wholeWords() const { return wholeWords_; }
    bool fromFirstChar() const { return fromFirstChar_; }
    const std::string& pattern() const { return pattern_; }

    // Whether every matching text holds the character (not a letter, whose case may be folded).
    bool needsCharacter(char ch) const {
        if (wildcards_ && (ch == '*' || ch == '?')) return false;
        return pattern_.find(ch) != std::string::npos;
    }

private:
    bool equalFoldedAt(std::string_view cell, std::size_t at) const {
        for (std::size_t k = 0; k < pattern_.size(); ++k)
            if (folded(cell[at + k]) != static_cast<unsigned char>(pattern_[k])) return false;
        return true;
    }

    bool same(char patternChar, char cellChar) const {
        return caseSensitive_ ? patternChar == cellChar
                              : static_cast<unsigned char>(patternChar) == folded(cellChar);
    }

    static bool isWholeWord(std::string_view cell, std::size_t at, std::size_t length) {
        const bool startsWord = at == 0 || !isWordChar(cell[at - 1]);
        const bool endsWord = at + length == cell.size() || !isWordChar(cell[at + length]);
        return startsWord && endsWord;
    }

    // The whole cell against the pattern; on a mismatch after a "*" the star takes one more character.
    bool wildcardMatch(std::string_view cell) const {
        std::size_t p = 0;
        std::size_t t = 0;
        std::size_t star = std::string_view::npos;
        std::size_t starText = 0;
        while (t < cell.size()) {
            if (p < pattern_.size() && pattern_[p] == '*') {
                star = p++;
                starText = t;
            } else if (p < pattern_.size() && (pattern_[p] == '?' || same(pattern_[p], cell[t]))) {
                ++p;
                ++t;
            } else if (star != std::string_view::npos) {
                p = star + 1;
                t = ++starText;
            } else {
                return false;
            }
        }
        while (p < pattern_.size() && pattern_[p] == '*') ++p;
        return p == pattern_.size();
    }

    std::string pattern_;
    bool caseSensitive_;
    bool wholeWords_;
    bool fromFirstChar_;
    bool wildcards_;
};

// The longest texts the loader writes for numbers: "-2147483648", "FFFFFFFF", "-1.23456789012345E-38".
constexpr std::size_t kLongestDecimalText = 11;
constexpr std::size_t kLongestHexText = 8;
constexpr std::size_t kLongestFloatText = 21;

std::size_t decimalLength(std::int32_t value) {
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::size_t length = value < 0 ? 2 : 1;
    for (; magnitude >= 10; magnitude /= 10) ++length;
    return length;
}

std::size_t hexLength(std::uint32_t value) {
    std::size_t length = 1;
    for (; value >= 16; value >>= 4) ++length;
    return length;
}

// Powers of ten as doubles, 1e-25 to 1e59, each the double nearest to it.
constexpr double kPowersOfTen[] = {
    1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11,
    1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,
    1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,
    1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,
    1e35,  1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43,  1e44,  1e45,  1e46,  1e47,  1e48,  1e49,
    1e50,  1e51,  1e52,  1e53,  1e54,  1e55,  1e56,  1e57,  1e58,  1e59};
constexpr int kLowestPowerOfTen = -25;

// Whether a text of three or more decimal digits may be in a float's text. The text holds the float's 15
// significant digits (less those that end in zeros), split by the separator or followed by an exponent of
// two digits at most, with at most three zeros in front of them ("0.000123"): any three digits in a row lie
// in "000" followed by the 15 digits. Working those digits out exactly is dear; the double product of the
// value and a power of ten gives them off by one in the last place at most, so the digits such a unit can
// change are left open, and only where the digits can hold the text is the float written out. So is a value
// next to a power of ten, or one whose digits end in a long run of zeros or nines (the round values).
bool floatDigitsMayHold(std::uint32_t bits, std::string_view digits) {
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value)) return false;  // "INF", "-INF", "NAN"
    if (value == 0) return digits == "0";     // "0", "-0"
    const double magnitude = std::fabs(static_cast<double>(value));
    const int binaryExponent = std::ilogb(magnitude);
    int scale = 14 - ((binaryExponent * 1233) >> 12);  // the 15-digit scale or one more
    double scaled = magnitude * kPowersOfTen[scale - kLowestPowerOfTen];
    if (scaled >= 1e15) scaled = magnitude * kPowersOfTen[--scale - kLowestPowerOfTen];
    if (scaled < 1e14 + 1 || scaled > 1e15 - 2) return true;
    std::uint64_t near = static_cast<std::uint64_t>(scaled + 0.5);
    // The trailing digits a unit more or less can change: the last one; after a run of zeros or nines, the
    // whole run and the digit before it.
    int open = 1;
    const std::uint64_t last = near % 10;
    if (last == 0 || last == 9) {
        for (std::uint64_t rest = near / 10; open < 15 && rest % 10 == last; rest /= 10) ++open;
        ++open;
    }
    if (open > 6) return true;
    // The digits two at a time, from the right.
    static constexpr std::array<char, 200> kPairs = [] {
        std::array<char, 200> pairs{};
        for (int n = 0; n < 100; ++n) {
            pairs[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
            pairs[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
        }
        return pairs;
    }();
    char text[18] = {'0', '0', '0'};
    auto low = static_cast<std::uint32_t>(near % 100000000);
    auto high = static_cast<std::uint32_t>(near / 100000000);  // 7 digits
    for (int k = 16; k >= 10; k -= 2, low /= 100) std::memcpy(text + k, &kPairs[2 * (low % 100)], 2);
    for (int k = 8; k >= 4; k -= 2, high /= 100) std::memcpy(text + k, &kPairs[2 * (high % 100)], 2);
    text[3] = static_cast<char>('0' + high);
    const auto fixed = static_cast<std::size_t>(18 - open);
    for (std::size_t at = 0; at + digits.size() <= 18; ++at) {
        std::size_t k = 0;
        while (k < digits.size() && (at + k >= fixed || text[at + k] == digits[k])) ++k;
        if (k == digits.size()) return true;
    }
    return false;
}

// Whether a float's text may hold a minus sign: only a negative value's text starts with one, and only
// the exponent of a value below 1E-4 has one ("1E-5"; a little room is left for values that round up).
bool floatTextMayHoldMinus(std::uint32_t bits) {
    const float value = std::bit_cast<float>(bits);
    return std::signbit(value) || std::fabs(value) < 2e-4f;
}

// How the loaded values of a column are tested in one search.
enum class ValueTest : std::uint8_t {
    Never,    // no loaded value of the column can match: only a text someone set can
    Always,   // every loaded value matches (an empty column and a pattern of the empty text)
    String,   // matched where it lies in the string block
    Decimal,  // written on the stack and matched
    Digits,   // a decimal column searched for digits: the value is compared, never written
    Hex,
    Float,  // written out once per distinct recent value
    Text,   // through the cell's text, as the grid makes it
};

// Tells whether a cell matches, reading its text as cheaply as the cell allows. A cell nobody set is tested
// from its loaded value: a string where it lies in the file's string block, a number written on the stack.
// Before that, whole columns are ruled out: numbers are written with a few characters only, so a text with
// another character cannot be in a numeric column, nor a text longer than the longest its values give
// (from the least and greatest value the column holds), nor a minus sign where no value is negative.
// Rows with nothing set (most of them) are tested straight from their record.
class CellTester {
public:
    // wholeColumns: the search goes through enough cells that the column ranges are worth reading.
    CellTester(const TableGrid& grid, const Matcher& matcher, bool wholeColumns)
        : grid_(grid), matcher_(matcher) {
        buffer_.reserve(256);
        records_ = grid.loadedRecords();
        // Fields placed by their sizes are tested through their texts.
        if (records_ && !records_->places.empty()) records_ = nullptr;
        if (!records_) return;
        if (matcher.digitsOnly(1, 10)) {
            digits_ = DigitsPattern{};
            for (char ch : matcher.pattern())
                digits_->value = 10 * digits_->value + static_cast<std::uint32_t>(ch - '0');
            digits_->length = static_cast<int>(matcher.pattern().size());
            digits_->wholeNumber = matcher.wholeWords();
            digits_->atStart = matcher.fromFirstChar();
        }
        floatDigits_ = matcher.digitsOnly(3);
        minus_ = matcher.needsCharacter('-');
        const std::size_t shortest = matcher.shortestMatch();
        const bool emptyMatches = matcher.matches({});
        const bool decimalMayMatch =
            shortest <= kLongestDecimalText && matcher.couldMatchTextOf("0123456789-");
        const bool hexMayMatch = shortest <= kLongestHexText && matcher.couldMatchTextOf("0123456789ABCDEF");
        const bool floatMayMatch =
            shortest <= kLongestFloatText &&
            matcher.couldMatchTextOf(std::string("0123456789-EINFA") + records_->decimalSeparator);
        const std::vector<TableGrid::ValueRange>* ranges =
            wholeColumns && (decimalMayMatch || hexMayMatch) ? &grid.loadedValueRanges() : nullptr;
        tests_.assign(static_cast<std::size_t>(grid.columnCount()), ValueTest::Text);
        for (int c = 1; c < grid.columnCount() && c <= records_->fourByteFields &&
                        static_cast<std::size_t>(c) < records_->formats.size();
             ++c) {
            const auto column = static_cast<std::size_t>(c);
            ValueTest test = ValueTest::Never;
            switch (records_->formats[column]) {
                case CellFormat::String:
                    test = ValueTest::String;
                    break;
                case CellFormat::Empty:
                    test = emptyMatches ? ValueTest::Always : ValueTest::Never;
                    break;
                case CellFormat::Decimal:
                    if (!decimalMayMatch) break;
                    if (ranges && column < ranges->size()) {
                        const TableGrid::ValueRange& range = (*ranges)[column];
                        if (range.low > range.high) break;  // no loaded record
                        if (shortest > std::max(decimalLength(range.low), decimalLength(range.high))) break;
                        if (minus_ && range.low >= 0) break;
                    }
                    test = digits_ ? ValueTest::Digits : ValueTest::Decimal;
                    break;
                case CellFormat::Hex:
                    if (!hexMayMatch) break;
                    if (ranges && column < ranges->size()) {
                        const TableGrid::ValueRange& range = (*ranges)[column];
                        if (range.lowUnsigned > range.highUnsigned) break;
                        if (shortest > hexLength(range.highUnsigned)) break;
                    }
                    test = ValueTest::Hex;
                    break;
                case CellFormat::Float:
                    if (floatMayMatch) test = ValueTest::Float;
                    break;
            }
            tests_[column] = test;
        }
    }

    // Whether the loaded values of a column can match in rows where nothing was set.
    bool valuesMayMatch(int column) const {
        return !records_ || tests_[static_cast<std::size_t>(column)] != ValueTest::Never;
    }

    // The record behind a row that holds it untouched (nothing set in it), to be tested with valueMatches;
    // nullptr for any other row, whose cells are tested with matches.
    const char* untouchedRecord(int row) const {
        if (!records_ || row == 0) return nullptr;
        const std::int32_t record = grid_.loadedRecord(row);
        if (record < 0 || grid_.editedColumnCount(row) != 0) return nullptr;
        return records_->bytes.data() + records_->recordsOffset +
               static_cast<std::size_t>(record) * records_->recordSize;
    }

    // A cell of an untouched row, given its record.
    bool valueMatches(CellPos cell, const char* record) {
        const ValueTest test = tests_[static_cast<std::size_t>(cell.column)];
        if (test == ValueTest::Never) return false;
        if (test == ValueTest::Always) return true;
        if (test == ValueTest::Text) return textMatches(cell);
        const std::uint32_t value =
            readLittleEndian32(record + 4 * static_cast<std::size_t>(cell.column - 1));
        char digits[16];
        switch (test) {
            case ValueTest::String:
                return matcher_.matches(records_->stringAt(value));
            case ValueTest::Digits:
                return digitsMatch(static_cast<std::int32_t>(value));
            case ValueTest::Decimal: {
                const auto end =
                    std::to_chars(digits, digits + sizeof digits, static_cast<std::int32_t>(value));
                return matcher_.matches(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
            }
            case ValueTest::Hex: {
                const auto end = std::to_chars(digits, digits + sizeof digits, value, 16);
                for (char* p = digits; p != end.ptr; ++p)
                    if (*p >= 'a') *p = static_cast<char>(*p - 'a' + 'A');
                return matcher_.matches(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
            }
            default:
                if (floatDigits_ && !floatDigitsMayHold(value, matcher_.pattern())) return false;
                if (minus_ && !floatTextMayHoldMinus(value)) return false;
                return floatMatches(value, cell);
        }
    }

    // Any cell.
    bool matches(CellPos cell) {
        if (records_ && cell.row > 0 && cell.column > 0 && !grid_.isEdited(cell.column, cell.row))
            if (const char* record = untouchedRecordOf(cell.row)) return valueMatches(cell, record);
        return textMatches(cell);
    }

private:
    // The record behind a row, set cells or not (the cell asked about is not set).
    const char* untouchedRecordOf(int row) const {
        const std::int32_t record = grid_.loadedRecord(row);
        if (record < 0) return nullptr;
        return records_->bytes.data() + records_->recordsOffset +
               static_cast<std::size_t>(record) * records_->recordSize;
    }

    // The digits of a decimal number's text are those of its magnitude, after a minus sign for a negative
    // value. The minus sign is no word character, so a whole word of digits is the whole magnitude; and a
    // text of digits at the first character wants a value that is not negative.
    bool digitsMatch(std::int32_t value) const {
        static constexpr std::uint64_t kPowers[] = {
            1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000};
        const DigitsPattern& wanted = *digits_;
        const std::uint64_t magnitude =
            value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                      : static_cast<std::uint64_t>(value);
        int length = 1;
        while (length < 10 && magnitude >= kPowers[length]) ++length;
        if (length < wanted.length) return false;
        if (wanted.atStart) {
            if (value < 0) return false;
            return (!wanted.wholeNumber || length == wanted.length) &&
                   magnitude / kPowers[length - wanted.length] == wanted.value;
        }
        if (wanted.wholeNumber) return length == wanted.length && magnitude == wanted.value;
        const std::uint64_t window = kPowers[wanted.length];
        for (int shift = 0; shift <= length - wanted.length; ++shift)
            if (magnitude / kPowers[shift] % window == wanted.value) return true;
        return false;
    }

    bool textMatches(CellPos cell) {
        buffer_.clear();
        grid_.appendText(buffer_, cell.column, cell.row);
        return matcher_.matches(buffer_);
    }

    // Floats are dear to write out, and tables repeat their values a lot (zero most of all), so the answers
    // for recent float values are kept; the table is made on the first float, big enough that a run of
    // values seen once does not push out those that come back.
    bool floatMatches(std::uint32_t value, CellPos cell) {
        if (knownValues_.empty()) knownValues_.resize(std::size_t{1} << kKnownValueBits);
        const std::uint32_t hash = value * 0x9E3779B1u;
        KnownValue& known = knownValues_[hash >> (32 - kKnownValueBits)];
        if (known.filled && known.value == value) return known.matches;
        known = KnownValue{value, true, textMatches(cell)};
        return known.matches;
    }

    struct KnownValue {
        std::uint32_t value = 0;
        bool filled = false;
        bool matches = false;
    };
    static constexpr int kKnownValueBits = 15;

    const TableGrid& grid_;
    const Matcher& matcher_;
    const LoadedRecords* records_ = nullptr;
    std::string buffer_;
    std::vector<KnownValue> knownValues_;
    std::vector<ValueTest> tests_;  // per grid column
    struct DigitsPattern {
        std::uint64_t value =
            0;  // the digits read as a number (leading zeros drop out; the length keeps them)
        int length = 0;
        bool wholeNumber = false;
        bool atStart = false;
    };
    std::optional<DigitsPattern> digits_;  // when the text is digits only
    bool floatDigits_ = false;             // the text is three digits or more
    bool minus_ = false;                   // every matching text holds a minus sign
};

// The cells of a scope in the order of a direction: an outer line (a column or a row) after another, and
// the cells of each line.
class Walk {
public:
    Walk(const TableGrid& grid, const SearchOptions& options, CellPos current) {
        const int firstRow = options.findInFixedCells ? 0 : 1;
        int rowLow = firstRow;
        int rowHigh = grid.rowCount() - 1;
        int columnLow = 0;
        int columnHigh = grid.columnCount() - 1;
        if (options.scope == SearchScope::CurrentRow) {
            rowLow = rowHigh = current.row;
            if (current.row < firstRow || current.row >= grid.rowCount()) rowHigh = rowLow - 1;
        } else if (options.scope == SearchScope::CurrentColumn) {
            columnLow = columnHigh = current.column;
            if (current.column < 0 || current.column >= grid.columnCount()) columnHigh = columnLow - 1;
        }
        const bool forward = options.direction == SearchDirection::TopToBottom ||
                             options.direction == SearchDirection::LeftToRight;
        columnsOuter_ = options.direction == SearchDirection::TopToBottom ||
                        options.direction == SearchDirection::BottomToTop;
        outer_ = columnsOuter_ ? Line(columnLow, columnHigh, forward) : Line(rowLow, rowHigh, forward);
        inner_ = columnsOuter_ ? Line(rowLow, rowHigh, forward) : Line(columnLow, columnHigh, forward);
    }

    bool columnsOuter() const { return columnsOuter_; }
    int outerCount() const { return outer_.count; }
    int innerCount() const { return inner_.count; }

    CellPos at(int outer, int inner) const {
        const int a = outer_.value(outer);
        const int b = inner_.value(inner);
        return columnsOuter_ ? CellPos{a, b} : CellPos{b, a};
    }

    // The steps (outer, inner) of the cell after `cell`; outer == outerCount() when there is none.
    std::pair<int, int> stepAfter(CellPos cell) const {
        const int outer = outer_.steps(columnsOuter_ ? cell.column : cell.row);
        const int inner = inner_.steps(columnsOuter_ ? cell.row : cell.column);
        if (outer < 0) return {0, 0};
        if (outer >= outer_.count) return {outer_.count, 0};
        if (inner < 0) return {outer, 0};
        if (inner >= inner_.count - 1) return {outer + 1, 0};
        return {outer, inner + 1};
    }

private:
    struct Line {
        Line() = default;
        Line(int low, int high, bool forward)
            : first(forward ? low : high), step(forward ? 1 : -1), count(high >= low ? high - low + 1 : 0) {}
        int value(int steps) const { return first + steps * step; }
        int steps(int value) const { return (value - first) * step; }
        int first = 0;
        int step = 1;
        int count = 0;
    };

    bool columnsOuter_ = true;
    Line outer_;
    Line inner_;
};

enum class Wanted { First, All };

// Asks for the cache line at `at` to be read ahead of its use; only a hint.
inline void prefetch(const char* at) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(at);
#else
    (void)at;
#endif
}

// Searches through this many cells or more read the value ranges of the columns (once per table; a search
// along one row of a big table does without).
constexpr std::int64_t kWholeColumnsCells = 256;

// Visits the matching cells from a starting step, in the order of the walk, until `visit` returns false.
// `visit` may set the text of the cell it is given, and of no other.
//
// Going down the columns one cell at a time would read the loaded records a whole record apart, a fresh
// cache line (and often a fresh page) per cell. So the full columns are taken in strips of neighbours, read
// row by row (their values lie side by side in a record), and the strip's matches are then handed out
// column by column. Looking for the first match only, the columns after the best match so far are left
// alone. Strips start narrow, so that a match near the start costs little, and widen as the search goes on.
// In a row with nothing set only the columns whose values may match are looked at.
template <typename Visit>
void forEachMatch(const TableGrid& grid, const Matcher& matcher, const Walk& walk, std::pair<int, int> start,
                  Wanted wanted, Visit&& visit) {
    constexpr int kFirstStripWidth = 8;
    constexpr int kWidestStrip = 64;
    constexpr int kRowsAhead = 8;
    CellTester tester(grid, matcher,
                      static_cast<std::int64_t>(walk.outerCount()) * walk.innerCount() >= kWholeColumnsCells);
    auto [outer, inner] = start;
    if (outer >= walk.outerCount()) return;
    if (!walk.columnsOuter()) {
        // Rows, which lie in memory as they are read: the steps along a row whose column may match.
        std::vector<int> mayMatch;
        for (int step = 0; step < walk.innerCount(); ++step)
            if (tester.valuesMayMatch(walk.at(0, step).column)) mayMatch.push_back(step);
        std::vector<CellPos> found;
        for (; outer < walk.outerCount(); ++outer, inner = 0) {
            const int row = walk.at(outer, 0).row;
            found.clear();
            if (const char* record = tester.untouchedRecord(row)) {
                for (auto step = std::lower_bound(mayMatch.begin(), mayMatch.end(), inner);
                     step != mayMatch.end(); ++step) {
                    const CellPos cell = walk.at(outer, *step);
                    if (tester.valueMatches(cell, record)) {
                        if (wanted == Wanted::First) return void(visit(cell));
                        found.push_back(cell);
                    }
                }
            } else {
                for (; inner < walk.innerCount(); ++inner) {
                    const CellPos cell = walk.at(outer, inner);
                    if (tester.matches(cell)) {
                        if (wanted == Wanted::First) return void(visit(cell));
                        found.push_back(cell);
                    }
                }
            }
            for (CellPos cell : found)
                if (!visit(cell)) return;
        }
        return;
    }
    if (inner > 0) {
        // The rest of the column the search starts in.
        for (; inner < walk.innerCount(); ++inner) {
            const CellPos cell = walk.at(outer, inner);
            if (tester.matches(cell) && !visit(cell)) return;
        }
        ++outer;
    }
    // The steps across the columns whose values may match.
    std::vector<int> mayMatch;
    for (int step = 0; step < walk.outerCount(); ++step)
        if (tester.valuesMayMatch(walk.at(step, 0).column)) mayMatch.push_back(step);
    std::vector<std::pair<int, int>> found;  // (column in the strip, row step)
    for (int stripWidth = kFirstStripWidth; outer < walk.outerCount();
         outer += stripWidth, stripWidth = std::min(2 * stripWidth, kWidestStrip)) {
        int width = std::min(stripWidth, walk.outerCount() - outer);
        const auto firstMayMatch = std::lower_bound(mayMatch.begin(), mayMatch.end(), outer);
        found.clear();
        // The bytes of the strip's columns in a record, fetched some rows ahead: the records lie a whole
        // record apart, further than the processor guesses by itself.
        std::size_t stripFirst = 0;
        std::size_t stripEnd = 0;
        if (firstMayMatch != mayMatch.end() && *firstMayMatch < outer + width) {
            int low = walk.at(*firstMayMatch, 0).column;
            int high = walk.at(outer + width - 1, 0).column;
            if (low > high) std::swap(low, high);
            stripFirst = 4 * static_cast<std::size_t>(std::max(low - 1, 0));
            stripEnd = 4 * static_cast<std::size_t>(std::max(high, 1));
        }
        for (int row = 0; row < walk.innerCount() && width > 0; ++row) {
            const int gridRow = walk.at(outer, row).row;
            if (row + kRowsAhead < walk.innerCount())
                if (const char* ahead = tester.untouchedRecord(walk.at(outer, row + kRowsAhead).row))
                    for (std::size_t at = stripFirst; at < stripEnd + 63; at += 64)
                        prefetch(ahead + std::min(at, stripEnd - 1));
            if (const char* record = tester.untouchedRecord(gridRow)) {
                for (auto step = firstMayMatch; step != mayMatch.end() && *step < outer + width; ++step)
                    if (tester.valueMatches(walk.at(*step, row), record)) {
                        const int k = *step - outer;
                        found.emplace_back(k, row);
                        if (wanted == Wanted::First) width = k;  // the columns from k on come after this cell
                    }
            } else {
                for (int k = 0; k < width; ++k)
                    if (tester.matches(walk.at(outer + k, row))) {
                        found.emplace_back(k, row);
                        if (wanted == Wanted::First) width = k;
                    }
            }
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [k, row] : found)
            if (!visit(walk.at(outer + k, row))) return;
    }
}

}  // namespace

std::optional<CellPos> findNext(const TableGrid& grid, std::string_view text, const SearchOptions& options,
                                CellPos current, SearchFrom from) {
    const Matcher matcher(text, options);
    const Walk walk(grid, options, current);
    std::optional<CellPos> found;
    forEachMatch(grid, matcher, walk,
                 from == SearchFrom::Beginning ? std::pair{0, 0} : walk.stepAfter(current), Wanted::First,
                 [&](CellPos cell) {
                     found = cell;
                     return false;
                 });
    return found;
}

bool replaceInCell(TableGrid& grid, CellPos cell, std::string_view text, std::string_view replacement,
                   const SearchOptions& options) {
    const Matcher matcher(text, options);
    const std::string old = grid.text(cell.column, cell.row);
    if (options.wildcards) {
        if (!matcher.matches(old)) return false;
        grid.setText(cell.column, cell.row, std::string(replacement));
        return true;
    }
    std::string changed;
    std::size_t from = 0;
    while (const auto found = matcher.occurrence(old, from)) {
        changed.append(old, from, found->position - from);
        changed += replacement;
        from = found->position + found->length;
    }
    if (from == 0) return false;  // an occurrence is never empty, so nothing was found
    changed.append(old, from);
    grid.setText(cell.column, cell.row, std::move(changed));
    return true;
}

std::vector<CellPos> replaceAll(TableGrid& grid, std::string_view text, std::string_view replacement,
                                const SearchOptions& options, CellPos current,
                                const std::function<bool(CellPos)>& confirm) {
    const Matcher matcher(text, options);
    const Walk walk(grid, options, current);
    std::vector<CellPos> changed;
    forEachMatch(grid, matcher, walk, {0, 0}, Wanted::All, [&](CellPos cell) {
        if ((!confirm || confirm(cell)) && replaceInCell(grid, cell, text, replacement, options))
            changed.push_back(cell);
        return true;
    });
    return changed;
}

}  // namespace rokkel
