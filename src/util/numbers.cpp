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

// 5^0 to 5^27, the powers below 2^63.
constexpr auto kPowers5 = [] {
    std::array<std::uint64_t, 28> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
    return powers;
}();

#if defined(__SIZEOF_INT128__)

__extension__ typedef unsigned __int128 Wide;

// The 15 significant digits of a positive finite float's exact value as one number from 10^14 up to
// 10^15 - 1, rounded to nearest (ties to even), and the decimal exponent of its first digit: value =
// number x 10^(exponent - 14). This way takes the floats from about 10^-13 up to 10^14 that are not
// subnormal, which is nearly every value a table holds, with no division and no branch on the value's
// digits (a table's floats come in all sizes, and guessing wrong costs more than working out both).
//
// With value = m x 2^e and p an estimate of floor(log10(value)), value x 10^s for s = 14 - p is
// m x 5^s x 2^(e + s): one multiplication, shifted into a 128-bit number with 64 bits after the point,
// which holds the whole part and the exact rest at once. The estimate is right or one too low; when too
// low the whole part has 16 digits, and its tenth is rounded by the last digit and the rest.
bool roundedDigits(std::uint32_t bits, std::uint64_t& number, int& exponent) {
    const int biased = static_cast<int>(bits >> 23);
    const std::uint64_t m = (bits & 0x7FFFFFu) | 0x800000u;
    const int e = biased - 150;
    int p = ((biased - 127) * 1233) >> 12;  // floor(log10(2^(biased - 127))), or one less
    const int s = 14 - p;
    const int shift = e + s + 64;
    if (biased == 0 || s < 0 || s >= static_cast<int>(kPowers5.size()) || shift < 0 || shift > 127)
        return false;
    const Wide scaled = (Wide{m} * kPowers5[static_cast<std::size_t>(s)]) << shift;  // below 2^118
    const auto whole = static_cast<std::uint64_t>(scaled >> 64);
    const auto rest = static_cast<std::uint64_t>(scaled);  // the fraction, in 2^-64ths
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const std::uint64_t tenth = whole / 10;
    const std::uint64_t last = whole - 10 * tenth;
    // Ties go to the even number. Bitwise operators rather than && and ||, and a mask rather than a
    // choice, so that the compiler makes no branches of them: which way they go is as good as random.
    const std::uint64_t upFrom15 = (rest > kHalf) | ((rest == kHalf) & whole);
    const std::uint64_t upFrom16 = (last > 5) | ((last == 5) & ((rest != 0) | tenth));
    const std::uint64_t sixteen = 0 - static_cast<std::uint64_t>(whole >= kPow10_15);  // all ones or none
    number = ((tenth & sixteen) | (whole & ~sixteen)) + (((upFrom16 & sixteen) | (upFrom15 & ~sixteen)) & 1);
    p += static_cast<int>(sixteen & 1);
    if (number < kPow10_14) return false;  // an estimate too high: cannot happen, but be safe
    if (number == kPow10_15) {             // 9.99...95 and up rounds to the next power of ten
        number = kPow10_14;
        ++p;
    }
    exponent = p;
    return true;
}

// As roundedDigits, for the floats from 10^14 up (scaling by 10^s for s = -t < 0 is m x 2^(e - t) / 5^t)
// and those that one leaves. Both fit in 128 bits for every float from 10^-13 up; smaller ones give
// false and are left to the slower way.
bool scaledDigits(std::uint32_t bits, std::uint64_t& number, int& exponent) {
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

// As above where 128-bit numbers do not reach (or are missing).
void roundedDigitsSlowly(float magnitude, std::uint64_t& number, int& exponent) {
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
            number = whole;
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
            number = quotient;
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
    number = 0;
    for (char c : sci.substr(0, ePos))
        if (c != '.') number = number * 10 + static_cast<std::uint64_t>(c - '0');
}

// The 15 significant digits of a positive finite float's exact value and the exponent of the first, as
// above. Most values a table holds are done exactly in integer arithmetic; the rest go through the
// library.
// The floats the first way leaves, out of the way of the common ones.
void roundedDigitsOtherwise(std::uint32_t magnitudeBits, std::uint64_t& number, int& exponent) {
#if defined(__SIZEOF_INT128__)
    if (scaledDigits(magnitudeBits, number, exponent)) return;
#endif
    roundedDigitsSlowly(floatFromBits(magnitudeBits), number, exponent);
}

inline void roundedDigitsOf(std::uint32_t magnitudeBits, std::uint64_t& number, int& exponent) {
#if defined(__SIZEOF_INT128__)
    if (roundedDigits(magnitudeBits, number, exponent)) return;
#endif
    roundedDigitsOtherwise(magnitudeBits, number, exponent);
}

// The text of a scientific form's power, "E-45" to "E38", as a word to store and its length.
struct PowerText {
    std::uint64_t word;
    int length;
};
constexpr int kLowestPower = -45;  // the exponent of the first digit of the smallest float, 1.4E-45
constexpr auto kPowerTexts = [] {
    std::array<PowerText, 38 - kLowestPower + 1> texts{};
    for (int power = kLowestPower; power <= 38; ++power) {
        const int magnitude = power < 0 ? -power : power;
        std::uint64_t word = 'E';
        int length = 1;
        auto put = [&](char c) {
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * length++);
        };
        if (power < 0) put('-');
        if (magnitude >= 10) put(static_cast<char>('0' + magnitude / 10));
        put(static_cast<char>('0' + magnitude % 10));
        texts[static_cast<std::size_t>(power - kLowestPower)] = {word, length};
    }
    return texts;
}();

// Sixteen characters in two words, the first character in the lowest byte.
struct Text16 {
    std::uint64_t low;
    std::uint64_t high;

    // Without the first n characters (0 to 15); zero bytes come in after the last. No branch: n comes
    // from the value.
    Text16 from(int n) const {
#if defined(__SIZEOF_INT128__)
        const Wide shifted = (Wide{high} << 64 | low) >> (8 * n);
        return {static_cast<std::uint64_t>(shifted), static_cast<std::uint64_t>(shifted >> 64)};
#else
        // By a word when n is 8 or more...
        const std::uint64_t word = 0 - static_cast<std::uint64_t>(n >> 3 & 1);  // all ones or none
        const std::uint64_t first = (high & word) | (low & ~word);
        const std::uint64_t second = high & ~word;
        // ...then by the rest, the part that moves across in two steps, as a shift by a whole word is not
        // defined.
        const int bits = 8 * (n & 7);
        return {first >> bits | (second << 1) << (63 - bits), second >> bits};
#endif
    }
    void store(char* out) const {
        detail::storeWord(out, low);
        detail::storeWord(out + 8, high);
    }
};

}  // namespace

char* writeFloatText(char* out, float value, char decimalSeparator) {
    const std::uint32_t bits = floatBits(value);
    const std::uint32_t magnitudeBits = bits & 0x7FFFFFFFu;
    if (magnitudeBits > 0x7F800000u) {
        std::memcpy(out, "NAN", 3);
        return out + 3;
    }
    // A negative zero keeps its sign, so that its text reads back to the same bits.
    *out = '-';
    out += bits >> 31;
    if (magnitudeBits == 0x7F800000u) {
        std::memcpy(out, "INF", 3);
        return out + 3;
    }
    if (magnitudeBits == 0) {
        *out++ = '0';
        return out;
    }
    std::uint64_t number = 0;
    int exponent = 0;
    roundedDigitsOf(magnitudeBits, number, exponent);

    // The 15 digits, '0' after them. Seven digits and eight come from the words that have them all at
    // once; the zeros at the end of the digits are the bytes at the top of those words that are still 0.
    using detail::kZeroDigits;
    const std::uint64_t high = detail::eightDigitValues(static_cast<std::uint32_t>(number / 100000000));
    const std::uint64_t low = detail::eightDigitValues(static_cast<std::uint32_t>(number % 100000000));
    // (A count of zero bits is a branch for the compiler when the word may be 0: the ones below keep it
    // from being 0, and low == 0 adds the 8th byte.)
    const int lowZeros = std::countl_zero(low | 1) / 8 + (low == 0);
    const int count = 15 - lowZeros - (low == 0) * (std::countl_zero(high | 1) / 8);
    // high < 10^7: its first byte is a leading zero.
    const Text16 digits{(high >> 8 | low << 56) + kZeroDigits, (low >> 8) + kZeroDigits};

    // The text is put together from whole words held in registers, stored at fixed sizes past the end of
    // shorter texts (the room asked of callers): copies of the lengths each value needs, or reading back
    // what was just stored, cost more. Which way each choice goes is as good as random (tables mix
    // floats of all sizes), so they are products and masks rather than branches.
    //
    // The value as 0.d1d2... x 10^e. From 10^-4 up to 10^15 it is written as it is, else in the form
    // d1.d2d3...E(e - 1); the digits of that form are laid out as those of a value with e = 1, and the
    // exponent's text is written after them whatever the form (past the end of a plain one).
    const int e = exponent + 1;
    const int scientific = (e < -3) | (e > 15);
    const int laidOut = e + scientific * (1 - e);
    const int belowOne = laidOut <= 0;
    const std::uint64_t belowOneMask = 0 - static_cast<std::uint64_t>(belowOne);
    const int zeros = belowOne * (1 - laidOut);  // "0" and the zeros after the separator of a value below 1
    const int separatorAt = laidOut + zeros;     // after the "0" of a value below 1, else after e digits
    // Before the separator: the first digits, or the "0" of a value below 1.
    Text16{(kZeroDigits & belowOneMask) | (digits.low & ~belowOneMask),
           (kZeroDigits & belowOneMask) | (digits.high & ~belowOneMask)}
        .store(out);
    out[separatorAt] = decimalSeparator;
    // After it: the zeros of a value below 1, then the digits not shown yet. The zeros beyond count stand
    // in for the ones of a whole number that has fewer digits than e.
    char* after = out + separatorAt + 1;
    detail::storeWord(after, kZeroDigits);
    digits.from(laidOut * (1 - belowOne)).store(after + zeros - belowOne);
    const int length = count + zeros;
    char* end = out + separatorAt + (length > separatorAt) * (length + 1 - separatorAt);

    const PowerText& power = kPowerTexts[static_cast<std::size_t>(exponent - kLowestPower)];
    detail::storeWord(end, power.word);
    return end + scientific * power.length;
}

void appendFloatText(std::string& out, float value, char decimalSeparator) {
    char buffer[kFloatTextRoom];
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
