/*
 * Tests the text rules for 32-bit integers and floats. parseIntegerText and integerFromText read
 * decimal and hexadecimal texts, and decimalText and hexText write them. floatText,
 * appendFloatText and writeFloatText write floats with 15 significant digits, and floatFromText
 * reads them back. Fixed cases pin the exact texts and error messages. Round trips check that
 * every shown text reads back to the same bits. Reference writers built on snprintf and
 * std::to_string check the fast writers byte for byte over edges and pseudo-random bit patterns.
 */
#include "util/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "util/error.h"

namespace rokkel {
namespace {

// ---------------------------------------------------------------------------------------------
// Integer text rule

struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value;  // nothing: the text does not read
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class IntegerTextRule : public ::testing::TestWithParam<IntegerCase> {};

// parseIntegerText returns nullopt instead of throwing, so one comparison covers both the value
// and the refusal.
TEST_P(IntegerTextRule, ReadsOrRefuses) {
    const IntegerCase& c = GetParam();
    EXPECT_EQ(parseIntegerText(c.text), c.value);
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Decimal texts may carry one sign and leading spaces, and leading zeros do not count toward
// overflow. Hexadecimal texts take $, x, X, 0x or 0X after the sign, and up to 32 significant bits
// read as a bit pattern: "$FFFFFFFF" is -1 and "-$80000000" wraps back to kMin. Trailing spaces,
// tabs, a second sign or prefix, and a prefix behind a digit ("0$1") are all refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerTextRule,
    ::testing::Values(
        // decimal
        IntegerCase{"0", 0}, IntegerCase{"255", 255}, IntegerCase{"-1", -1}, IntegerCase{"+7", 7},
        IntegerCase{"-0", 0}, IntegerCase{"   42", 42}, IntegerCase{"  -42", -42}, IntegerCase{"000123", 123},
        IntegerCase{"2147483647", kMax}, IntegerCase{"-2147483648", kMin}, IntegerCase{"0002147483647", kMax},
        IntegerCase{"2147483648", std::nullopt}, IntegerCase{"-2147483649", std::nullopt},
        IntegerCase{"99999999999999999999", std::nullopt},
        // hexadecimal after every prefix
        IntegerCase{"$1f", 31}, IntegerCase{"$1F", 31}, IntegerCase{"x10", 16}, IntegerCase{"X10", 16},
        IntegerCase{"0x10", 16}, IntegerCase{"0X10", 16}, IntegerCase{"-$10", -16}, IntegerCase{"+$10", 16},
        IntegerCase{"  $ff", 255}, IntegerCase{"$FFFFFFFF", -1}, IntegerCase{"$80000000", kMin},
        IntegerCase{"$7FFFFFFF", kMax}, IntegerCase{"-$80000000", kMin}, IntegerCase{"$000000001", 1},
        IntegerCase{"$00000000FFFFFFFF", -1}, IntegerCase{"$100000000", std::nullopt},
        IntegerCase{"$123456789", std::nullopt},
        // nothing to read, or something left over
        IntegerCase{"", std::nullopt}, IntegerCase{" ", std::nullopt}, IntegerCase{"+", std::nullopt},
        IntegerCase{"-", std::nullopt}, IntegerCase{"$", std::nullopt}, IntegerCase{"x", std::nullopt},
        IntegerCase{"0x", std::nullopt}, IntegerCase{"-0x", std::nullopt}, IntegerCase{"12 ", std::nullopt},
        IntegerCase{"$1f ", std::nullopt}, IntegerCase{"\t12", std::nullopt},
        IntegerCase{"- 5", std::nullopt}, IntegerCase{"--5", std::nullopt}, IntegerCase{"+-5", std::nullopt},
        IntegerCase{"$-5", std::nullopt}, IntegerCase{"0x0x1", std::nullopt},
        IntegerCase{"$$1", std::nullopt}, IntegerCase{"1.0", std::nullopt}, IntegerCase{"12a", std::nullopt},
        IntegerCase{"$1g", std::nullopt}, IntegerCase{"1 2", std::nullopt},
        IntegerCase{"0$1", std::nullopt}));

// integerFromText throws where parseIntegerText gives nullopt. Its message quotes the text
// unchanged, trailing space included; " -$1f" reads as -31.
TEST(IntegerText, ErrorQuotesTheTextAsGiven) {
    EXPECT_EQ(integerFromText(" -$1f"), -31);
    try {
        integerFromText("$");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'$' is not a valid integer value");
    }
    try {
        integerFromText("12 ");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'12 ' is not a valid integer value");
    }
}

// hexText takes the unsigned bits and writes upper case with no prefix or leading zeros, so
// 0x80000000 shows as "80000000" and 0 as "0".
TEST(IntegerText, DecimalAndHexTexts) {
    EXPECT_EQ(decimalText(0), "0");
    EXPECT_EQ(decimalText(-1), "-1");
    EXPECT_EQ(decimalText(kMin), "-2147483648");
    EXPECT_EQ(decimalText(kMax), "2147483647");

    EXPECT_EQ(hexText(0), "0");
    EXPECT_EQ(hexText(255), "FF");
    EXPECT_EQ(hexText(0xABCDEF), "ABCDEF");
    EXPECT_EQ(hexText(0x80000000u), "80000000");
    EXPECT_EQ(hexText(0xFFFFFFFFu), "FFFFFFFF");
}

// What the hex columns show must read back to the same bits once "$" is put in front of it, and what the
// decimal columns show must read back as it is.
TEST(IntegerText, ShownTextsReadBackToTheSameBits) {
    // The patterns sit on digit-count and sign edges. 0x80000000 shows as "80000000" and reads
    // back as kMin, the same bits taken as signed.
    const std::uint32_t patterns[] = {0,          1,          9,          10,         15,         16,
                                      255,        256,        0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFF,
                                      0xDEADBEEF, 0x0000FFFF, 0x00010000, 0x12345678};
    for (std::uint32_t bits : patterns) {
        SCOPED_TRACE(bits);
        EXPECT_EQ(parseIntegerText("$" + hexText(bits)), static_cast<std::int32_t>(bits));
        const auto value = static_cast<std::int32_t>(bits);
        EXPECT_EQ(parseIntegerText(decimalText(value)), value);
    }
}

// ---------------------------------------------------------------------------------------------
// Float texts

float floatOf(std::uint32_t bits) {
    // floatFromBits takes the bits as a float, so floatOf(1) is the smallest denormal, 2^-149.
    return floatFromBits(bits);
}

struct FloatTextCase {
    float value;
    char separator;
    const char* text;
};

void PrintTo(const FloatTextCase& c, std::ostream* os) {
    *os << c.text;
}

class FloatTextFormat : public ::testing::TestWithParam<FloatTextCase> {};

// Both writers must give the same text, and the append must keep the "x" already in the string.
TEST_P(FloatTextFormat, WritesTheGeneralForm) {
    const FloatTextCase& c = GetParam();
    EXPECT_EQ(floatText(c.value, c.separator), c.text);
    std::string appended = "x";
    appendFloatText(appended, c.value, c.separator);
    EXPECT_EQ(appended, std::string("x") + c.text);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// Texts carry at most 15 significant digits with trailing zeros dropped, and the separator stands
// for the decimal point in both forms. Fixed form is used while the value is 0.d x 10^e with e
// from -3 to 15. 0.0005f is 0.5 x 10^-3 and stays fixed, while 0.0001f is really 0.99999997 x
// 10^-4 and goes to E form. NaN of either sign shows as "NAN", but -0 keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatTextFormat,
    ::testing::Values(
        FloatTextCase{1.5f, '.', "1.5"}, FloatTextCase{0.1f, '.', "0.100000001490116"},
        FloatTextCase{1.1f, '.', "1.10000002384186"}, FloatTextCase{123456.789f, '.', "123456.7890625"},
        FloatTextCase{100.0f, '.', "100"}, FloatTextCase{0.0001f, '.', "9.99999974737875E-5"},
        FloatTextCase{1E20f, '.', "1.00000002004088E20"}, FloatTextCase{kInf, '.', "INF"},
        FloatTextCase{-kInf, '.', "-INF"}, FloatTextCase{std::numeric_limits<float>::quiet_NaN(), '.', "NAN"},
        FloatTextCase{-std::numeric_limits<float>::quiet_NaN(), '.', "NAN"}, FloatTextCase{0.0f, '.', "0"},
        FloatTextCase{-0.0f, '.', "-0"}, FloatTextCase{-1.5f, '.', "-1.5"}, FloatTextCase{1.5f, ',', "1,5"},
        FloatTextCase{0.0001f, ',', "9,99999974737875E-5"}, FloatTextCase{100.0f, ',', "100"},
        // the edges of fixed notation: 0.d x 10^e with -3 <= e <= 15
        FloatTextCase{0.0005f, '.', "0.000500000023748726"},
        FloatTextCase{0.001f, '.', "0.00100000004749745"},
        FloatTextCase{562949953421312.0f, '.', "562949953421312"},       // 2^49, e = 15
        FloatTextCase{1125899906842624.0f, '.', "1.12589990684262E15"},  // 2^50, e = 16
        FloatTextCase{-1125899906842624.0f, '.', "-1.12589990684262E15"}, FloatTextCase{0.25f, '.', "0.25"},
        FloatTextCase{FLT_MAX, '.', "3.40282346638529E38"},
        FloatTextCase{FLT_MIN, '.', "1.17549435082229E-38"},
        FloatTextCase{floatOf(1), '.', "1.40129846432482E-45"},  // the smallest denormal
        FloatTextCase{0.99999994f, '.', "0.999999940395355"}));

struct FloatReadCase {
    const char* text;
    char separator;
    float value;
};

void PrintTo(const FloatReadCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class FloatTextRead : public ::testing::TestWithParam<FloatReadCase> {};

// Bits are compared rather than values, so "-0" must give negative zero and not merely something
// equal to 0.
TEST_P(FloatTextRead, ReadsTheNearestFloat) {
    const FloatReadCase& c = GetParam();
    const float value = floatFromText(c.text, c.separator);
    EXPECT_EQ(floatBits(value), floatBits(c.value)) << value;
}

// Values too small for a float round to zero rather than failing: "1E-46" gives 0, while "1E-45"
// rounds to the smallest denormal.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatTextRead,
    ::testing::Values(FloatReadCase{"1.5", '.', 1.5f}, FloatReadCase{"  1.5  ", '.', 1.5f},
                      FloatReadCase{"-2.5E3", '.', -2500.0f}, FloatReadCase{"+2.5e-1", '.', 0.25f},
                      FloatReadCase{"1,5", ',', 1.5f}, FloatReadCase{"7", '.', 7.0f},
                      FloatReadCase{"0.1", '.', 0.1f}, FloatReadCase{"1E-50", '.', 0.0f},
                      FloatReadCase{"1E-5000", '.', 0.0f}, FloatReadCase{"1E-46", '.', 0.0f},
                      FloatReadCase{"1E-45", '.', floatOf(1)},
                      FloatReadCase{"3.40282346638529E38", '.', FLT_MAX}, FloatReadCase{"INF", '.', kInf},
                      FloatReadCase{"-INF", '.', -kInf}, FloatReadCase{"-0", '.', -0.0f},
                      FloatReadCase{"0", '.', 0.0f}));

// NaN is checked by isnan because its bits are not pinned.
TEST(FloatTextRead, NanReadsBack) {
    EXPECT_TRUE(std::isnan(floatFromText("NAN")));
}

struct FloatErrorCase {
    const char* text;
    char separator;
    const char* message;
};

void PrintTo(const FloatErrorCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class FloatTextError : public ::testing::TestWithParam<FloatErrorCase> {};

TEST_P(FloatTextError, Refuses) {
    const FloatErrorCase& c = GetParam();
    try {
        const float value = floatFromText(c.text, c.separator);
        FAIL() << "read as " << value;
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

// A finite text beyond the float range, 3.5E38 just past FLT_MAX included, fails as an overflow
// rather than reading as INF. Texts that do not read give the other message with the text quoted:
// lower-case "inf", hexadecimal floats and the wrong separator among them.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatTextError,
    ::testing::Values(FloatErrorCase{"1E39", '.', "Floating point overflow"},
                      FloatErrorCase{"-1E39", '.', "Floating point overflow"},
                      FloatErrorCase{"1E5000", '.', "Floating point overflow"},
                      FloatErrorCase{"3.5E38", '.', "Floating point overflow"},
                      FloatErrorCase{"", '.', "'' is not a valid floating point value"},
                      FloatErrorCase{"   ", '.', "'   ' is not a valid floating point value"},
                      FloatErrorCase{"abc", '.', "'abc' is not a valid floating point value"},
                      FloatErrorCase{"1.5x", '.', "'1.5x' is not a valid floating point value"},
                      FloatErrorCase{"1E", '.', "'1E' is not a valid floating point value"},
                      FloatErrorCase{"E5", '.', "'E5' is not a valid floating point value"},
                      FloatErrorCase{".", '.', "'.' is not a valid floating point value"},
                      FloatErrorCase{"-", '.', "'-' is not a valid floating point value"},
                      FloatErrorCase{"1 5", '.', "'1 5' is not a valid floating point value"},
                      FloatErrorCase{"1.5", ',', "'1.5' is not a valid floating point value"},
                      FloatErrorCase{"1,5", '.', "'1,5' is not a valid floating point value"},
                      FloatErrorCase{"0x1p3", '.', "'0x1p3' is not a valid floating point value"},
                      FloatErrorCase{"inf", '.', "'inf' is not a valid floating point value"},
                      // Only spaces may stand around the number.
                      FloatErrorCase{"\t1.5", '.', "'\t1.5' is not a valid floating point value"},
                      FloatErrorCase{"1.5\t", '.', "'1.5\t' is not a valid floating point value"},
                      FloatErrorCase{"\r\n2", '.', "'\r\n2' is not a valid floating point value"},
                      FloatErrorCase{"2\x01", '.', "'2\x01' is not a valid floating point value"},
                      FloatErrorCase{" \x1F-INF", '.', "' \x1F-INF' is not a valid floating point value"}));

// Every finite float the loader shows must be stored back with the very same bits.
void expectRoundTrip(std::uint32_t bits, char separator) {
    // A text that throws is reported as a failure for that pattern, and the helper returns, since
    // there is nothing to compare.
    const float value = floatFromBits(bits);
    const std::string text = floatText(value, separator);
    float back = 0;
    try {
        back = floatFromText(text, separator);
    } catch (const Error& e) {
        ADD_FAILURE() << std::hex << bits << " shown as " << text << ": " << e.what();
        return;
    }
    EXPECT_EQ(floatBits(back), bits) << std::hex << bits << " shown as " << text;
}

TEST(FloatTextRoundTrip, ChosenPatternsKeepTheirBits) {
    const std::uint32_t patterns[] = {
        0x00000000, 0x00000001, 0x00000002, 0x00000003, 0x000FFFFF, 0x00400000, 0x007FFFFE, 0x007FFFFF,
        0x00800000, 0x00800001, 0x3DCCCCCD, 0x3F7FFFFF, 0x3F800000, 0x3F800001, 0x3F8CCCCD, 0x3FC00000,
        0x4B000000, 0x4B7FFFFF, 0x58635FA9, 0x60AD78EC, 0x7F000000, 0x7F7FFFFE, 0x7F7FFFFF, 0x7F800000,
    };
    for (std::uint32_t bits : patterns) {
        expectRoundTrip(bits, '.');
        // Setting the sign bit turns 0 into -0 and 0x7F800000 into -INF, so both signs of each
        // edge are covered.
        expectRoundTrip(bits | 0x80000000u, '.');  // the negative twin (and -INF, -0)
        expectRoundTrip(bits, ',');
    }
}

TEST(FloatTextRoundTrip, SpreadOfPatternsKeepTheirBits) {
    // A fixed pseudo-random walk over the bit patterns, so every exponent and denormals are visited.
    std::uint32_t state = 0x2545F491u;
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // A linear congruential step. The xor with the shifted state below mixes its high bits
        // into the low ones, so the low mantissa bits vary too.
        state = state * 1664525u + 1013904223u;
        const std::uint32_t bits = state ^ (state >> 15);
        const float value = floatFromBits(bits);
        // NaN bit patterns are under 1% of all patterns, so skipping them still leaves checked
        // well above 190000 of the 200000.
        if (std::isnan(value) || bits == 0x80000000u) continue;  // NAN has no bits of its own; -0 shows as 0
        expectRoundTrip(bits, '.');
        if (::testing::Test::HasFailure()) break;  // one pattern tells the story
        ++checked;
    }
    EXPECT_GT(checked, 190000);
}

// ---------------------------------------------------------------------------------------------
// The fast writers against plain references: every text byte for byte as before

// The exactly rounded 15 significant digits from the C library (round half to even, as printf rounds),
// laid out by the general form's rules; slow but plainly right.
std::string referenceFloatText(float value, char separator) {
    // Worked example for 0.0005f: "%.14e" gives "5.00000023748726e-04", the digits become
    // "500000023748726" and e becomes -3. That takes the e <= 0 branch and gives
    // "0.000500000023748726".
    if (std::isnan(value)) return "NAN";
    std::string out = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return out + "INF";
    if (value == 0) return out + "0";
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(static_cast<double>(value)));
    std::string digits;
    const char* at = scientific;
    for (; *at != 'e'; ++at)
        if (*at != '.') digits += *at;
    // The C exponent counts from d.ddd; the +1 converts to the 0.ddd form the fixed-form range is
    // stated in.
    const int e = std::atoi(at + 1) + 1;  // the value as 0.d1d2... x 10^e
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const auto count = static_cast<int>(digits.size());
    if (e >= -3 && e <= 15) {
        if (e <= 0) return out + "0" + separator + std::string(static_cast<std::size_t>(-e), '0') + digits;
        // For 100.0f the digits shrink to "1" with e = 3, so two zeros are added, giving "100".
        if (count <= e) return out + digits + std::string(static_cast<std::size_t>(e - count), '0');
        return out + digits.substr(0, static_cast<std::size_t>(e)) + separator +
               digits.substr(static_cast<std::size_t>(e));
    }
    // For 1E20f, e = 21 is past 15: the first digit, the separator, the other 14 digits and "E20"
    // give "1.00000002004088E20".
    out += digits[0];
    if (count > 1) out += separator + digits.substr(1);
    return out + "E" + std::to_string(e - 1);
}

// What the writers under test make of bits, both ways (into room of one's own and appended to a string).
void expectFloatTextAsReference(std::uint32_t bits, char separator) {
    const float value = floatFromBits(bits);
    // kFloatTextRoom is the room writeFloatText needs; the text is taken from the start of room up
    // to what it returns.
    char room[kFloatTextRoom];
    const std::string written(room, writeFloatText(room, value, separator));
    const std::string expected = referenceFloatText(value, separator);
    ASSERT_EQ(written, expected) << std::hex << "bits 0x" << bits;
    ASSERT_EQ(floatText(value, separator), expected) << std::hex << "bits 0x" << bits;
}

TEST(FloatTextAsReference, SpecialValuesAndEdges) {
    std::vector<std::uint32_t> patterns = {0x00000000, 0x80000000, 0x7F800000, 0xFF800000, 0x7FC00000,
                                           0xFFC00000, 0x7F800001, 0x7FFFFFFF, 0xFFFFFFFF, 0x00000001,
                                           0x007FFFFF, 0x00800000, 0x7F7FFFFF, 0x3F800000};
    // Every power of ten a float reaches and its neighbours, where the exponent of the text changes.
    for (int p = -45; p <= 38; ++p) {
        // strtof gives the float nearest each power of ten. The two patterns below and above it
        // are added too, and for 1e-45 (bits 1) bits - 2 wraps to 0xFFFFFFFF, a NaN pattern, which
        // the loop bound still handles.
        const auto bits = floatBits(std::strtof(("1e" + std::to_string(p)).c_str(), nullptr));
        for (std::uint32_t near = bits - 2; near != bits + 3; ++near) patterns.push_back(near);
    }
    // Every power of two, and values whose exact expansion has 16 significant digits ending in 5: the
    // digit before decides the rounding (ties to even).
    for (std::uint32_t exponent = 1; exponent < 255; ++exponent) patterns.push_back(exponent << 23);
    for (std::uint32_t m = 10001; m < 65536; m += 7)
        patterns.push_back(floatBits(static_cast<float>(m) / 65536.0f));
    // Whole numbers up to and past 2^49, where fixed notation ends.
    for (std::uint32_t bits = 0x5700'0000; bits < 0x5A00'0000; bits += 0x1357) patterns.push_back(bits);
    for (std::uint32_t bits : patterns) {
        for (std::uint32_t sign : {0u, 0x80000000u}) {
            expectFloatTextAsReference(bits | sign, '.');
            expectFloatTextAsReference(bits | sign, ',');
            // ASSERT_EQ in the helper only leaves the helper, so the loop checks for a fatal
            // failure itself and stops at the first wrong pattern.
            if (HasFatalFailure()) return;
        }
    }
}

// A 13-17-5 xorshift walk, which never reaches zero from a nonzero seed; the separator alternates
// between '.' and ',' from step to step.
TEST(FloatTextAsReference, RandomBits) {
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 0; i < 400000; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        expectFloatTextAsReference(state, i % 2 ? '.' : ',');
        if (HasFatalFailure()) return;
    }
}

TEST(IntegerTextsAsReference, DecimalAndHexOfEdgesAndRandomBits) {
    std::vector<std::uint32_t> patterns = {0,          1,          9,          10,  99,  100,
                                           0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xF, 0x10};
    // After 10^9 the multiplication wraps to 1410065408, which is past the bound, so the loop
    // ends. 0u - power gives the negative values near -power once taken as signed.
    for (std::uint32_t power = 1; power <= 1'000'000'000u; power *= 10)
        for (std::uint32_t near : {power - 1, power, power + 1, 0u - power, 0u - power + 1})
            patterns.push_back(near);
    // Each power of two and the all-ones value below it; shift 0 adds 0 and 1.
    for (int shift = 0; shift < 32; ++shift)
        for (std::uint32_t near : {1u << shift, (1u << shift) - 1}) patterns.push_back(near);
    std::uint32_t state = 0x2545F491u;
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Shifting by i % 32 gives numbers of every length, from one hex digit to eight.
        patterns.push_back(state >> (i % 32));  // short and long numbers alike
    }
    for (std::uint32_t bits : patterns) {
        const auto value = static_cast<std::int32_t>(bits);
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", bits);
        // The buffer holds the longest decimal text and the longest hex text, enough for either
        // writer.
        char room[kMaxDecimalTextLength + kMaxHexTextLength];
        // std::to_string and "%X" are the references, so signs, kMin and upper-case hex must match
        // them exactly.
        ASSERT_EQ(std::string(room, writeDecimalText(room, value)), std::to_string(value));
        ASSERT_EQ(decimalText(value), std::to_string(value));
        ASSERT_EQ(std::string(room, writeHexText(room, bits)), hex);
        ASSERT_EQ(hexText(bits), hex);
    }
}

}  // namespace
}  // namespace rokkel
