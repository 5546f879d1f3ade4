#include "utilities/hexconversion.h"

#include <cstdint>

#include "util/numbers.h"

namespace rokkel {

std::string convertIntegerText(std::string_view value, ConvertDirection direction) {
    if (direction == ConvertDirection::IntegerToHex)
        return hexText(static_cast<std::uint32_t>(integerFromText(value)));
    // The "$" makes the typed digits hexadecimal; a sign, blank or prefix of the user's own then fails.
    return decimalText(integerFromText(std::string("$").append(value)));
}

}  // namespace rokkel
