#include "util/numbers.h"

#include <bit>
#include <charconv>
#include <cmath>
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

void appendDecimalText(std::string& out, std::int32_t value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string decimalText(std::int32_t value) {
    std::string out;
    appendDecimalText(out, value);
    return out;
}

void appendHexText(std::string& out, std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char buffer[8];
    char* start = buffer + sizeof buffer;
    do {
        *--start = kDigits[value & 15u];
        value >>= 4;
    } while (value != 0);
    out.append(start, buffer + sizeof buffer);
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
void putDigits(std::uint64_t number, char (&digits)[16]) {
    for (int i = 14; i >= 0; --i, number /= 10) digits[i] = static_cast<char>('0' + number % 10);
}

// The 15 significant digits of a positive finite float's exact value, rounded to nearest (ties to even),
// and the decimal exponent of the first one: value = d1.d2d3... x 10^exponent. Most values a table holds
// are done exactly in integer arithmetic; the rest go through the library.
void significantDigits(float magnitude, char (&digits)[16], int& exponent) {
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

}  // namespace

void appendFloatText(std::string& out, float value, char decimalSeparator) {
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return;
    }
    if (value == 0) {
        // A negative zero keeps its sign, so that its text reads back to the same bits.
        if (std::signbit(value)) out += '-';
        out += '0';
        return;
    }
    if (value < 0) out += '-';
    char digits[16];
    int exponent = 0;
    significantDigits(std::fabs(value), digits, exponent);
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') --count;

    // With the value written as 0.d1d2... x 10^e:
    const int e = exponent + 1;
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            for (int k = 0; k < e; ++k) out += k < count ? digits[k] : '0';
            if (count > e) {
                out += decimalSeparator;
                out.append(digits + e, static_cast<std::size_t>(count - e));
            }
        } else {
            out += '0';
            out += decimalSeparator;
            out.append(static_cast<std::size_t>(-e), '0');
            out.append(digits, static_cast<std::size_t>(count));
        }
        return;
    }
    out += digits[0];
    if (count > 1) {
        out += decimalSeparator;
        out.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    out += 'E';
    out += std::to_string(e - 1);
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
