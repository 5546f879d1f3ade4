#pragma once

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
