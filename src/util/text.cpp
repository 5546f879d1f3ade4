/*
 * Upper-cases, checks and trims byte texts. decodeUtf8 is shared by isValidUtf8 and upperCaseIn.
 * The UTF-8 path of upperCaseIn decodes each code point, maps it through upperCaseCodePoint and
 * encodes it again with appendUtf8; a byte where no well-formed sequence starts is copied as it
 * is. The Windows-1252 path maps each byte on its own. The trim functions return views into the
 * caller's text.
 */
#include "util/text.h"

#include <cstdint>

namespace rokkel {

namespace {

unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

bool isContinuation(unsigned char byte) {
    // Continuation bytes have the form 10xxxxxx, 0x80 to 0xBF.
    return (byte & 0xC0) == 0x80;
}

// Windows-1252: the lower-case letters above ASCII and their capitals.
char upperCaseWindows1252(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 0x20);
    switch (byte) {
        case 0x9A:
            return static_cast<char>(0x8A);  // š
        case 0x9C:
            return static_cast<char>(0x8C);  // œ
        case 0x9E:
            return static_cast<char>(0x8E);  // ž
        case 0xFF:
            return static_cast<char>(0x9F);  // ÿ
        default:
            break;
    }
    // For example 0xE9 becomes 0xC9; 0xDF is below the range, so it stays.
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);  // à..þ but ÷
    return c;
}

// Pairs where the capital comes first: the odd code point of [first, last] is the small letter.
char32_t upperOfPair(char32_t c, char32_t first, char32_t last, bool capitalEven) {
    if (c < first || c > last) return c;
    const bool even = (c % 2) == 0;
    // A code point whose parity differs from the capital's is the small letter one above it: 0x13A
    // with capitalEven false gives 0x139, and 0x101 with capitalEven true gives 0x100.
    return even == capitalEven ? c : c - 1;
}

// Letters with a one-to-one capital in the scripts a table is likely to hold.
char32_t upperCaseCodePoint(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1 à..þ
    if (c == 0xFF) return 0x178;                               // ÿ
    if (c >= 0x100 && c <= 0x17F) {                            // Latin Extended-A
        // These code points are returned as they are; the pairing below does not hold for them.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        // Past 0x138 the parity flips, so in these runs the capitals have odd code points.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return upperOfPair(c, 0x139, 0x17E, false);
        return upperOfPair(c, 0x100, 0x177, true);
    }
    // Final sigma 0x3C2 maps to 0x3A3, the same capital as 0x3C3 - 0x20.
    if (c >= 0x3B1 && c <= 0x3CB) return c == 0x3C2 ? 0x3A3 : c - 0x20;  // Greek, final sigma too
    if (c == 0x3AC) return 0x386;
    // 0x3AD to 0x3AF become 0x388 to 0x38A.
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // Cyrillic
    // 0x450 to 0x45F become 0x400 to 0x40F.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0x460 && c <= 0x481) return upperOfPair(c, 0x460, 0x481, true);
    if (c >= 0x48A && c <= 0x4BF) return upperOfPair(c, 0x48A, 0x4BF, true);
    if (c >= 0x4C1 && c <= 0x4CE) return upperOfPair(c, 0x4C1, 0x4CE, false);
    if (c == 0x4CF) return 0x4C0;
    if (c >= 0x4D0 && c <= 0x52F) return upperOfPair(c, 0x4D0, 0x52F, true);
    // 0x561 to 0x586 become 0x531 to 0x556.
    if (c >= 0x561 && c <= 0x586) return c - 0x30;                                // Armenian
    if (c >= 0x1E00 && c <= 0x1E95) return upperOfPair(c, 0x1E00, 0x1E95, true);  // Latin Extended Additional
    if (c >= 0x1EA0 && c <= 0x1EFF) return upperOfPair(c, 0x1EA0, 0x1EFF, true);
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;  // fullwidth a..z
    return c;
}

}  // namespace

// The byte count follows the range of c. For example 0xE9 gives 0xC3 (0xC0 | 3) and then 0xA9
// (0x80 | 0x29).
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the UTF-8 sequence starting at i and its code point; 0 when it is not well-formed.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
    const unsigned char lead = byteAt(text, i);
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t smallest = 0;  // below it the form is overlong
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // Requires i < text.size(); a sequence cut off by the end of the text returns 0.
    if (text.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byteAt(text, i + k);
        if (!isContinuation(next)) return 0;
        // For C3 A9: c starts as 3, becomes (3 << 6) | 0x29 = 0xE9, which is at least 0x80, so 2
        // is returned.
        c = (c << 6) | (next & 0x3F);
    }
    // UTF-16 surrogates and code points past U+10FFFF are not UTF-8 either.
    if (c < smallest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
    return length;
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    // Bytes above 0x7F are negative chars and fall outside a..z, so UTF-8 sequences pass through
    // unchanged.
    for (char& c : out) c = asciiUpper(c);
    return out;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
    return text;
}

bool isValidUtf8(std::string_view text) {
    char32_t c;
    // The loop steps by whole sequences; an empty text is valid.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = decodeUtf8(text, i, c);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string upperCaseIn(std::string_view text, TextEncoding encoding) {
    std::string out;
    // Every mapping keeps the byte length of its input, so one reserve covers the whole output.
    out.reserve(text.size());
    if (encoding == TextEncoding::Windows1252) {
        for (char c : text) out += upperCaseWindows1252(c);
        return out;
    }
    char32_t c;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = decodeUtf8(text, i, c);
        if (length == 0) {  // not UTF-8 after all: the byte stays
            out += text[i++];
            continue;
        }
        appendUtf8(out, upperCaseCodePoint(c));
        i += length;
    }
    return out;
}

std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace rokkel
