/*
 * Table-driven tests for convertIntegerText, which converts between decimal text and uppercase hex
 * text as signed 32-bit values. Each case gives either the expected result or, when result is
 * null, the text the thrown Error must quote. In the hex-to-integer direction the quoted text is
 * the input with "$" in front.
 */
#include "utilities/hexconversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/error.h"

namespace rokkel {
namespace {

struct ConvertCase {
    const char* value;
    ConvertDirection direction;
    const char* result;  // nullptr: fails
    const char* quoted;  // the text the failure names
};

// Shown in googletest output as the direction and the quoted input.
void PrintTo(const ConvertCase& c, std::ostream* os) {
    *os << (c.direction == ConvertDirection::IntegerToHex ? "to hex " : "to integer ") << '"' << c.value
        << '"';
}

class HexConverter : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(HexConverter, ConvertsOrNamesTheText) {
    const ConvertCase& c = GetParam();
    // Cases with a result compare it and stop; every other case must throw.
    if (c.result) {
        EXPECT_EQ(convertIntegerText(c.value, c.direction), c.result);
        return;
    }
    try {
        convertIntegerText(c.value, c.direction);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), std::string("'") + c.quoted + "' is not a valid integer value");
    }
}

constexpr auto kToHex = ConvertDirection::IntegerToHex;
constexpr auto kToInt = ConvertDirection::HexToInteger;

// To hex: -1 wraps to FFFFFFFF, and 2147483648 is one past the 32-bit maximum, so it fails. "$1f"
// and "0x10" are accepted as hex input, but a trailing space or empty text fails. To integer:
// eight hex digits fill 32 bits, so 80000000 gives -2147483648. Leading zeros are allowed, but
// 123456789 needs more than 32 bits and fails. A "0x" prefix, a sign, spaces and "g" fail, quoted
// with "$" in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexConverter,
    ::testing::Values(ConvertCase{"255", kToHex, "FF", nullptr}, ConvertCase{"0", kToHex, "0", nullptr},
                      ConvertCase{"-1", kToHex, "FFFFFFFF", nullptr},
                      ConvertCase{"-2147483648", kToHex, "80000000", nullptr},
                      ConvertCase{"2147483648", kToHex, nullptr, "2147483648"},
                      ConvertCase{"$1f", kToHex, "1F", nullptr}, ConvertCase{"0x10", kToHex, "10", nullptr},
                      ConvertCase{"255 ", kToHex, nullptr, "255 "}, ConvertCase{"", kToHex, nullptr, ""},
                      ConvertCase{"1A", kToInt, "26", nullptr}, ConvertCase{"1a", kToInt, "26", nullptr},
                      ConvertCase{"80000000", kToInt, "-2147483648", nullptr},
                      ConvertCase{"FFFFFFFF", kToInt, "-1", nullptr},
                      ConvertCase{"7FFFFFFF", kToInt, "2147483647", nullptr},
                      ConvertCase{"ff", kToInt, "255", nullptr},
                      ConvertCase{"000000001", kToInt, "1", nullptr},
                      ConvertCase{"123456789", kToInt, nullptr, "$123456789"},
                      ConvertCase{"", kToInt, nullptr, "$"}, ConvertCase{"0x10", kToInt, nullptr, "$0x10"},
                      ConvertCase{"-1", kToInt, nullptr, "$-1"}, ConvertCase{" 1", kToInt, nullptr, "$ 1"},
                      ConvertCase{"1 ", kToInt, nullptr, "$1 "}, ConvertCase{"1g", kToInt, nullptr, "$1g"}));

}  // namespace
}  // namespace rokkel
