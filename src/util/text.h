#pragma once

#include <string>
#include <string_view>

namespace rokkel {

inline char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Upper case of the ASCII letters only: how INI section and key names are matched.
std::string upperCase(std::string_view text);

// The length of the well-formed UTF-8 sequence starting at text[i] and its code point in c; 0 when there
// is none (a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, or a
// sequence cut short).
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& c);
// Appends the UTF-8 form of code point c.
void appendUtf8(std::string& out, char32_t c);

// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool isValidUtf8(std::string_view text);

// The 8-bit texts of a table are in one of two encodings: UTF-8, or a Windows code page, taken to be
// Windows-1252 (Western European), the one such tables most often use.
enum class TextEncoding { Utf8, Windows1252 };

// Upper case as the user's locale has it for text in that encoding: a-z, and the letters of the encoding
// with a one-to-one upper-case form (é to É, š to Š, ÿ to Ÿ in Windows-1252; in UTF-8 also Latin Extended,
// Greek, Cyrillic and Armenian). Letters without one (ß, the dotless ı) and every other byte stay.
// A UTF-8 text must be valid; each replaced letter keeps its place.
std::string upperCaseIn(std::string_view text, TextEncoding encoding);

// Without leading and trailing characters with codes 0 to 32.
std::string_view trimBlanks(std::string_view text);
// Without leading and trailing spaces; tabs and other control characters stay.
std::string_view trimSpaces(std::string_view text);

}  // namespace rokkel
