#pragma once

#include <string>
#include <string_view>

namespace rokkel {

inline char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperCase(std::string_view text);

// Without leading and trailing characters with codes 0 to 32.
std::string_view trimBlanks(std::string_view text);

}  // namespace rokkel
