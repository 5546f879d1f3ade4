#pragma once

#include <string>
#include <string_view>

namespace rokkel {

enum class ConvertDirection { IntegerToHex, HexToInteger };

// The hex converter's one step. Integer to hex reads any integer text and gives upper-case hex digits of
// its 32-bit pattern (-1 gives FFFFFFFF); hex to integer reads the text as hex digits alone and gives the
// signed decimal value (FFFFFFFF gives -1). A text that does not read throws "'text' is not a valid integer
// value", quoting what was read ("$" and the typed text, when reading hex).
std::string convertIntegerText(std::string_view value, ConvertDirection direction);

}  // namespace rokkel
