#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The longest texts the writers below make, and the room they need at out: the float writer writes
// whole words past the end of a shorter text.
inline constexpr std::size_t kMaxDecimalTextLength = 11;  // "-2147483648"
inline constexpr std::size_t kMaxHexTextLength = 8;       // "FFFFFFFF"
inline constexpr std::size_t kMaxFloatTextLength = 21;    // "-1.23456789012345E-38"
inline constexpr std::size_t kFloatTextRoom = 33;

// The texts below written at out, which has room for them; each returns the end.
char* writeDecimalText(char* out, std::int32_t value);
char* writeFloatText(char* out, float value, char decimalSeparator = '.');

namespace detail {
// The eight decimal digits of value < 10^8, leading zeros included, as the bytes of a word in the order
// they are written (first byte lowest), each byte a digit's value 0 to 9. Three multiplications instead
// of a loop or a branch per digit: the numbers of a table come in all lengths, and guessing a length
// wrongly costs more than working out all eight.
inline std::uint64_t eightDigitValues(std::uint32_t value) {
    // The upper four digits in the low half of the word, the lower four in the high half...
    std::uint64_t x = value / 10000u | std::uint64_t{value % 10000u} << 32;
    // ...each half (below 10,000) in two 16-bit lanes, its hundreds first: x / 100 is (x * 5243) >> 19
    // for every x below 43,699, and what one lane's product spills into the next is masked off.
    const std::uint64_t hundreds = ((x * 5243u) >> 19) & 0x0000007F'0000007Full;
    x = hundreds + ((x - 100u * hundreds) << 16);
    // ...each lane (below 100) in two bytes, its tens first: x / 10 is (x * 103) >> 10 below 179.
    const std::uint64_t tens = ((x * 103u) >> 10) & 0x000F000F'000F000Full;
    return tens + ((x - 10u * tens) << 8);
}

inline constexpr std::uint64_t kZeroDigits = 0x30303030'30303030ull;  // '0' in every byte

// Writes the eight bytes of word at out, the lowest first, or with storeWordHighestFirst the highest.
inline void storeWord(char* out, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &word, 8);
    } else {
        for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(word >> (8 * i));
    }
}
inline void storeWordHighestFirst(char* out, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        std::memcpy(out, &word, 8);
    } else {
        for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(word >> (56 - 8 * i));
    }
}

// The digits of value without leading zeros; writes up to 10 bytes and returns the end of the digits.
inline char* writeDecimalDigits(char* out, std::uint32_t value) {
    if (value >= 100'000'000u) {
        // Ten digits at most: the one or two above the lower eight first.
        const std::uint32_t top = value / 100'000'000u;  // 1 to 42
        if (top >= 10) *out++ = static_cast<char>('0' + top / 10);
        *out++ = static_cast<char>('0' + top % 10);
        storeWord(out, eightDigitValues(value % 100'000'000u) + kZeroDigits);
        return out + 8;
    }
    const std::uint64_t digits = eightDigitValues(value);
    // Leading zeros are the bytes at the start that are still 0; a value of 0 keeps one of them.
    const int zeros = std::countr_zero(digits | (std::uint64_t{1} << 56)) / 8;
    storeWord(out, (digits >> (8 * zeros)) + kZeroDigits);
    return out + (8 - zeros);
}
}  // namespace detail

// Upper-case hexadecimal digits of the 32-bit pattern, no prefix, no leading zeros; always writes 8 bytes.
inline char* writeHexText(char* out, std::uint32_t value) {
    // Each nibble spread into a byte of its own, the lowest nibble in the lowest byte...
    std::uint64_t x = value;
    x = (x | x << 16) & 0x0000FFFF'0000FFFFull;
    x = (x | x << 8) & 0x00FF00FF'00FF00FFull;
    x = (x | x << 4) & 0x0F0F0F0F'0F0F0F0Full;
    // ...made a character: '0' + n, and 7 more from 10 up ('A' follows '9' + 7); n + 6 reaches 16 then.
    const std::uint64_t letters = ((x + 0x06060606'06060606ull) >> 4) & 0x01010101'01010101ull;
    x += detail::kZeroDigits + 7 * letters;
    // ...and written the highest first, from the first digit that is not a leading zero.
    const int count = (35 - std::countl_zero(value | 1)) / 4;  // a 0 has one digit too
    detail::storeWordHighestFirst(out, x << (8 * (8 - count)));
    return out + count;
}

// writeDecimalText for loops over many cells: no call, and no branch on which values are negative (tables
// mix them at random): the sign is always written, and kept by moving past it only for a negative value.
// The single digits tables are full of take no more.
inline char* writeDecimalTextInline(char* out, std::int32_t value) {
    const std::uint32_t negative = static_cast<std::uint32_t>(value) >> 31;
    *out = '-';
    out += negative;
    const std::uint32_t magnitude = (static_cast<std::uint32_t>(value) ^ (0u - negative)) + negative;
    if (magnitude < 10) {
        *out = static_cast<char>('0' + magnitude);
        return out + 1;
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

inline std::uint32_t floatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
inline float floatFromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// A count with its thousands grouped by commas, for messages: 50000 as "50,000".
std::string groupedNumber(long long value);

}  // namespace rokkel
