/*
 * Helpers shared by the editors: they write an ordered list of optional field texts into a record
 * and turn a number box's text into the value it counts as.
 */
#include "serverdata/recordwrites.h"

#include "platform/recorddataset.h"
#include "util/numbers.h"

namespace rokkel {

void writeFields(RecordDataset& dataset, const std::vector<FieldWrite>& writes) {
    dataset.edit();
    for (const FieldWrite& write : writes)
        if (write.value) dataset.setText(write.field, *write.value);
}

int numberBoxValue(std::string_view text) {
    return parseIntegerText(text).value_or(0);
}

std::string numberBoxText(std::string_view text) {
    return decimalText(numberBoxValue(text));
}

}  // namespace rokkel
