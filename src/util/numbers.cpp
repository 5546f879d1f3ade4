#include "util/numbers.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "util/error.h"
#include "util/text.h"

namespace rokkel {

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> parseIntegerText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size()) return std::nullopt;

    if (hex) {
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            int digit = hexDigitValue(text[i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFull) return std::nullopt;
        }
        auto pattern = static_cast<std::uint32_t>(value);
        if (negative) pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t integerFromText(std::string_view text) {
    if (auto value = parseIntegerText(text)) return *value;
    throw Error(notValidIntegerMessage(text));
}

char* writeDecimalText(char* out, std::int32_t value) {
    return writeDecimalTextInline(out, value);
}

void appendDecimalText(std::string& out, std::int32_t value) {
    char buffer[kMaxDecimalTextLength];
    out.append(buffer, writeDecimalText(buffer, value));
}

std::string decimalText(std::int32_t value) {
    std::string out;
    appendDecimalText(out, value);
    return out;
}

void appendHexText(std::string& out, std::uint32_t value) {
    char buffer[kMaxHexTextLength];
    out.append(buffer, writeHexText(buffer, value));
}

std::string hexText(std::uint32_t value) {
    std::string out;
    appendHexText(out, value);
    return out;
}

namespace {

constexpr std::uint64_t kPow10_14 = 100'000'000'000'000ull;
constexpr std::uint64_t kPow10_15 = 1'000'000'000'000'000ull;

// The digits of a 15-digit number.
void putDigits(std::uint64_t number, char (&digits)[32]) {
    for (int i = 14; i >= 0; --i, number /= 10) digits[i] = static_cast<char>('0' + number % 10);
}

#if defined(__SIZEOF_INT128__)

__extension__ typedef unsigned __int128 Wide;

// The 15 significant digits of a positive finite float's exact value as one number from 10^14 up to
// 10^15 - 1, rounded to nearest (ties to even), and the decimal exponent of its first digit: value =
// digits x 10^(exponent - 14). With value = m x 2^e, scaling by 10^s is m x 5^s x 2^(e + s) for s >= 0
// and m x 2^(e - t) / 5^t for s = -t < 0; both fit in 128 bits for every float from 10^-13 up. Smaller
// ones give false and are left to the slower way.
bool scaledDigits(std::uint32_t bits, std::uint64_t& number, int& exponent) {
    static constexpr auto kPowers5 = [] {
        std::array<std::uint64_t, 28> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
        return powers;
    }();
    const int biased = static_cast<int>(bits >> 23);
    const std::uint64_t m = biased == 0 ? (bits & 0x7FFFFFu) : ((bits & 0x7FFFFFu) | 0x800000u);
    const int e = biased == 0 ? -149 : biased - 150;
    // floor(log10(value)) or one less, from the position of the value's highest bit.
    const int log2Value = e + 63 - std::countl_zero(m);
    int p = (log2Value * 1233) >> 12;
    for (int attempt = 0; attempt < 2; ++attempt, ++p) {
        const int s = 14 - p;
        std::uint64_t quotient = 0;
        bool roundUp = false;
        if (s >= 0) {
            if (s >= static_cast<int>(kPowers5.size())) return false;
            const Wide product = Wide{m} * kPowers5[static_cast<std::size_t>(s)];
            const int shift = e + s;
            if (shift >= 0) {
                if (shift >= 64 || (product >> (64 - shift)) != 0) continue;  // far too many digits
                quotient = static_cast<std::uint64_t>(product << shift);
            } else {
                const int k = -shift;
                if (k >= 100) return false;
                const Wide whole = product >> k;
                if (whole >> 64) continue;
                quotient = static_cast<std::uint64_t>(whole);
                const Wide rest = product & ((Wide{1} << k) - 1);
                const Wide half = Wide{1} << (k - 1);
                roundUp = rest > half || (rest == half && (quotient & 1));
            }
        } else {
            const int t = -s;
            if (t >= static_cast<int>(kPowers5.size()) || e - t < 0 || e - t > 103) return false;
            const Wide numerator = Wide{m} << (e - t);
            const std::uint64_t divisor = kPowers5[static_cast<std::size_t>(t)];
            const Wide whole = numerator / divisor;
            if (whole >> 64) continue;
            quotient = static_cast<std::uint64_t>(whole);
            // The divisor is odd, so the rest is never exactly half of it.
            roundUp = 2 * static_cast<std::uint64_t>(numerator % divisor) > divisor;
        }
        if (quotient >= kPow10_15) continue;
        if (quotient < kPow10_14) return false;  // the estimate was too high: cannot happen, but be safe
        if (roundUp && ++quotient == kPow10_15) {
            quotient = kPow10_14;
            ++p;
        }
        number = quotient;
        exponent = p;
        return true;
    }
    return false;
}

#endif

// The digits where the scaling above does not reach (or 128-bit numbers are missing).
void significantDigitsSlowly(float magnitude, char (&digits)[32], int& exponent) {
    const std::uint32_t bits = floatBits(magnitude);
    const int biased = static_cast<int>(bits >> 23);
    const std::uint64_t mantissa = biased == 0 ? (bits & 0x7FFFFFu) : ((bits & 0x7FFFFFu) | 0x800000u);
    const int binaryExponent = biased == 0 ? -149 : biased - 150;  // value = mantissa x 2^binaryExponent

    if (binaryExponent >= 0 && binaryExponent <= 25) {
        // A whole number below 2^49: its digits are exact, padded with zeros.
        std::uint64_t whole = mantissa << binaryExponent;
        if (whole < kPow10_15) {
            int p = 0;
            for (std::uint64_t scale = 10; scale <= whole; scale *= 10) ++p;
            for (int i = p; i < 14; ++i) whole *= 10;
            putDigits(whole, digits);
            exponent = p;
            return;
        }
    } else if (binaryExponent < 0 && binaryExponent > -64 && magnitude >= 1e-5f) {
        // value x 10^s = mantissa x 10^s / 2^k with s <= 19: the product is below 2^88, kept in two words.
        const int k = -binaryExponent;
        const int log2Value = binaryExponent + 63 - std::countl_zero(mantissa);
        int p = (log2Value * 1233) >> 12;  // floor(log10) or one less
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int s = 14 - p;
            if (s < 0 || s > 19) break;
            std::uint64_t power = 1;
            for (int i = 0; i < s; ++i) power *= 10;
            const std::uint64_t high = mantissa * (power >> 32);  // < 2^56
            const std::uint64_t low = mantissa * (power & 0xFFFFFFFFu);
            const std::uint64_t productLow = (high << 32) + low;
            const std::uint64_t productHigh = (high >> 32) + (productLow < low ? 1 : 0);
            if (productHigh >> k) {  // the quotient needs more than 64 bits: far too many digits
                ++p;
                continue;
            }
            std::uint64_t quotient = (productLow >> k) | (k == 0 ? 0 : productHigh << (64 - k));
            if (quotient < kPow10_14) {
                --p;
                continue;
            }
            if (quotient >= kPow10_15) {
                ++p;
                continue;
            }
            const std::uint64_t rest = productLow & ((std::uint64_t{1} << k) - 1);
            const std::uint64_t half = std::uint64_t{1} << (k - 1);
            if (rest > half || (rest == half && (quotient & 1))) ++quotient;
            if (quotient == kPow10_15) {
                quotient = kPow10_14;
                ++p;
            }
            putDigits(quotient, digits);
            exponent = p;
            return;
        }
    }

    // Scientific form with 15 significant digits gives the rounded digits and the exponent in one go.
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                                std::chars_format::scientific, 14);
    std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = sci.find('e');
    std::string_view expText = sci.substr(ePos + 1);
    if (expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    int count = 0;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits[count++] = c;
}

// The 15 significant digits of a positive finite float's exact value, rounded to nearest (ties to even),
// and the decimal exponent of the first one: value = d1.d2d3... x 10^exponent. Most values a table holds
// are done exactly in integer arithmetic; the rest go through the library.
// Also how many digits are left without the zeros at the end (the first digit is never one).
void significantDigits(float magnitude, char (&digits)[32], int& exponent, int& count) {
#if defined(__SIZEOF_INT128__)
    if (std::uint64_t number = 0; scaledDigits(floatBits(magnitude), number, exponent)) {
        // Seven digits and eight, from the word that has them all at once; the zeros at the end of the
        // digits are the bytes at the top of those words that are still 0.
        const std::uint64_t high = detail::eightDigitValues(static_cast<std::uint32_t>(number / 100000000));
        const std::uint64_t low = detail::eightDigitValues(static_cast<std::uint32_t>(number % 100000000));
        detail::storeWord(digits, (high >> 8) + detail::kZeroDigits);
        detail::storeWord(digits + 7, low + detail::kZeroDigits);
        const int zeros = low == 0 ? 8 + std::countl_zero(high) / 8 : std::countl_zero(low) / 8;
        count = 15 - zeros;
        return;
    }
#endif
    significantDigitsSlowly(magnitude, digits, exponent);
    count = 15;
    while (count > 1 && digits[count - 1] == '0') --count;
}

}  // namespace

char* writeFloatText(char* out, float value, char decimalSeparator) {
    const std::uint32_t bits = floatBits(value);
    const std::uint32_t magnitudeBits = bits & 0x7FFFFFFFu;
    if (magnitudeBits > 0x7F800000u) {
        std::memcpy(out, "NAN", 3);
        return out + 3;
    }
    // A negative zero keeps its sign, so that its text reads back to the same bits.
    if (bits >> 31) *out++ = '-';
    if (magnitudeBits == 0x7F800000u) {
        std::memcpy(out, "INF", 3);
        return out + 3;
    }
    if (magnitudeBits == 0) {
        *out++ = '0';
        return out;
    }
    // The 15 digits, then zeros: every copy below is of a fixed size, into a text of room to spare that
    // goes out whole, which costs less than copies of the lengths each value needs.
    char digits[32];
    std::memset(digits + 15, '0', sizeof digits - 15);
    int exponent = 0;
    int count = 15;
    significantDigits(floatFromBits(magnitudeBits), digits, exponent, count);

    // Every copy is of a fixed size, the zeros after the 15 digits standing in for those at the end, as
    // that costs less than copies of the lengths each value needs; they all stay within the room of
    // kMaxFloatTextLength less the sign written above.
    char* p = out;
    // With the value written as 0.d1d2... x 10^e:
    const int e = exponent + 1;
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            std::memcpy(p, digits, 16);  // the digits up to e, zeros beyond count included
            if (count <= e) return p + e;
            p[e] = decimalSeparator;
            // count - e digits after the separator: at most 14, and at most 8 once e is 7 or more.
            if (e <= 6)
                std::memcpy(p + e + 1, digits + e, 16);
            else
                std::memcpy(p + e + 1, digits + e, 8);
            return p + count + 1;
        }
        p[0] = '0';
        p[1] = decimalSeparator;
        std::memcpy(p + 2, "000", 3);
        std::memcpy(p + 2 - e, digits, 16);
        return p + 2 - e + count;
    }
    p[0] = digits[0];
    if (count > 1) {
        p[1] = decimalSeparator;
        std::memcpy(p + 2, digits + 1, 16);
        p += count + 1;
    } else {
        p += 1;
    }
    *p++ = 'E';
    // One or two digits: floats reach from about 1E-45 to 3E38.
    int power = e - 1;
    if (power < 0) {
        *p++ = '-';
        power = -power;
    }
    if (power >= 10) *p++ = static_cast<char>('0' + power / 10);
    *p++ = static_cast<char>('0' + power % 10);
    return p;
}

void appendFloatText(std::string& out, float value, char decimalSeparator) {
    char buffer[kMaxFloatTextLength];
    out.append(buffer, writeFloatText(buffer, value, decimalSeparator));
}

std::string floatText(float value, char decimalSeparator) {
    std::string out;
    appendFloatText(out, value, decimalSeparator);
    return out;
}

float floatFromText(std::string_view text, char decimalSeparator) {
    // Spaces may stand around the number; a tab or a control character makes the text no number.
    const std::string_view body = trimSpaces(text);

    // The loader's own texts for the special values read back.
    if (body == "INF" || body == "+INF") return std::numeric_limits<float>::infinity();
    if (body == "-INF") return -std::numeric_limits<float>::infinity();
    if (body == "NAN") return std::numeric_limits<float>::quiet_NaN();

    // Check the shape ourselves (from_chars would also take "inf", hex floats, etc.) and normalise the
    // separator to '.'.
    std::string normal;
    normal.reserve(body.size());
    std::size_t i = 0;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
        if (body[i] == '-') normal += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') normal += body[i++], ++mantissaDigits;
    if (i < body.size() && body[i] == decimalSeparator) {
        normal += '.';
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') normal += body[i++], ++mantissaDigits;
    }
    if (mantissaDigits == 0) throw Error(notValidFloatMessage(text));
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) normal += body[i++];
        int expDigits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') normal += body[i++], ++expDigits;
        if (expDigits == 0) throw Error(notValidFloatMessage(text));
    }
    if (i != body.size()) throw Error(notValidFloatMessage(text));

    float value = 0;
    auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range is either too large (an error) or too small (it rounds to zero).
        long double wide = 0;
        auto wideResult = std::from_chars(normal.data(), normal.data() + normal.size(), wide);
        bool tooLarge = wideResult.ec == std::errc::result_out_of_range
                            ? normal.find("e-") == std::string::npos
                            : std::fabs(wide) > 1;
        if (tooLarge) throw Error(std::string(kFloatOverflowMessage));
        return normal.front() == '-' ? -0.0f : 0.0f;
    }
    if (result.ec != std::errc()) throw Error(notValidFloatMessage(text));
    return value;
}

std::uint32_t floatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
float floatFromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

std::string groupedNumber(long long value) {
    const unsigned long long size =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(size);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace rokkel
