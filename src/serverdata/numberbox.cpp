/*
 * Implements a spin box over plain decimal text. The text itself is the state; value parses it
 * through numberBoxValue, and stepBy writes a new decimal text. Each box starts as "0".
 */
#include "serverdata/numberbox.h"

#include <QLineEdit>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/qttext.h"
#include "serverdata/recordwrites.h"
#include "util/numbers.h"

namespace rokkel {

NumberBox::NumberBox(QWidget* parent, int step) : QAbstractSpinBox(parent), step_(step) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText("0");
}

std::string NumberBox::boxText() const {
    return fromQt(lineEdit()->text());
}

void NumberBox::setBoxText(const std::string& text) {
    lineEdit()->setText(toQt(text));
}

int NumberBox::value() const {
    return numberBoxValue(boxText());
}

void NumberBox::stepBy(int steps) {
    // The sum is done in 64 bits and then clamped to the int32 range. For example, 2147483640 plus
    // one step of 10 gives 2147483647 instead of wrapping.
    const std::int64_t next = static_cast<std::int64_t>(value()) + static_cast<std::int64_t>(steps) * step_;
    const auto clamped = std::clamp<std::int64_t>(next, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
    lineEdit()->setText(toQt(decimalText(static_cast<std::int32_t>(clamped))));
}

}  // namespace rokkel
