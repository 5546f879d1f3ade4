#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rokkel {

// Reads a signed 32-bit integer: leading spaces, an optional sign, then decimal digits or hexadecimal
// digits after "$", "x", "X", "0x" or "0X" (at most 8 significant, taken as a 32-bit pattern).
// Anything else, trailing blanks included, gives nothing.
std::optional<std::int32_t> parseIntegerText(std::string_view text);

// As parseIntegerText, but a text that does not read throws "'text' is not a valid integer value".
std::int32_t integerFromText(std::string_view text);

// The longest texts the writers below make, for callers that write into room of their own.
inline constexpr std::size_t kMaxDecimalTextLength = 11;  // "-2147483648"
inline constexpr std::size_t kMaxHexTextLength = 8;       // "FFFFFFFF"
inline constexpr std::size_t kMaxFloatTextLength = 24;    // "-1.23456789012345E-38" and the like

// The texts below written at out, which has room for the longest of them; each returns the end.
char* writeDecimalText(char* out, std::int32_t value);
char* writeHexText(char* out, std::uint32_t value);
char* writeFloatText(char* out, float value, char decimalSeparator = '.');

namespace detail {
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
char* writeDecimalDigits(char* out, std::uint32_t value);
}  // namespace detail

// writeDecimalText for loops over many cells: the small numbers tables are full of take no call.
inline char* writeDecimalTextInline(char* out, std::int32_t value) {
    auto magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0u - magnitude;
    }
    if (magnitude < 10) {
        *out = static_cast<char>('0' + magnitude);
        return out + 1;
    }
    if (magnitude < 100) {
        out[0] = detail::kDigitPairs[2 * magnitude];
        out[1] = detail::kDigitPairs[2 * magnitude + 1];
        return out + 2;
    }
    return detail::writeDecimalDigits(out, magnitude);
}

std::string decimalText(std::int32_t value);
void appendDecimalText(std::string& out, std::int32_t value);
// Upper-case hexadecimal digits of the 32-bit pattern, no prefix, no leading zeros.
std::string hexText(std::uint32_t value);
void appendHexText(std::string& out, std::uint32_t value);

// The general 15-significant-digit form: "1.5", "0.100000001490116", "9.99999974737875E-5", "INF", "NAN".
std::string floatText(float value, char decimalSeparator = '.');
void appendFloatText(std::string& out, float value, char decimalSeparator = '.');

// Reads a decimal float (spaces around it allowed, optional sign, the given separator, optional exponent)
// rounded to the nearest 32-bit float. "INF", "-INF" and "NAN" read back to those values.
// Throws "'text' is not a valid floating point value" or "Floating point overflow".
float floatFromText(std::string_view text, char decimalSeparator = '.');

std::uint32_t floatBits(float value);
float floatFromBits(std::uint32_t bits);

// A count with its thousands grouped by commas, for messages: 50000 as "50,000".
std::string groupedNumber(long long value);

}  // namespace rokkel
