// The number texts: every 32-bit value written as decimal or hex reads back to its bits, every finite float
// written in the 15-digit form reads back to its bits (with either decimal separator), and any text read as
// a number gives a value whose text reads back to it.
#include <cmath>
#include <cstring>

#include "fuzzsupport.h"
#include "util/error.h"
#include "util/numbers.h"

using namespace rokkel;

namespace {

void checkFloat(std::uint32_t bits, char separator) {
    const float value = floatFromBits(bits);
    if (!std::isfinite(value)) return;
    const std::string text = floatText(value, separator);
    float back = 0;
    try {
        back = floatFromText(text, separator);
    } catch (const Error& e) {
        fuzz::fail("float text '" + text + "' does not read: " + e.what());
    }
    if (floatBits(back) != bits)
        fuzz::fail("float text '" + text + "' reads back as other bits");
}

void checkInteger(std::int32_t value) {
    if (parseIntegerText(decimalText(value)) != value) fuzz::fail("decimal text does not read back");
    if (parseIntegerText("$" + hexText(static_cast<std::uint32_t>(value))) != value)
        fuzz::fail("hex text does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 4) {
        std::uint32_t bits;
        std::memcpy(&bits, data, 4);
        checkInteger(static_cast<std::int32_t>(bits));
        checkFloat(bits, '.');
        checkFloat(bits, ',');
    }

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto value = parseIntegerText(text)) checkInteger(*value);
    for (char separator : {'.', ','}) {
        try {
            const float value = floatFromText(text, separator);
            checkFloat(floatBits(value), separator);
        } catch (const Error&) {
        }
    }
    return 0;
}
