#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokkel {

class RecordDataset;

// One field an editor writes: its name and the text, or nothing to leave the field as it is.
struct FieldWrite {
    std::string_view field;
    std::optional<std::string> value;
};

// Puts the current record into editing and writes the fields in order, each by name. The record stays in
// editing; the set posts it by its own rules. A failure stops at its field, the earlier ones written.
void writeFields(RecordDataset& dataset, const std::vector<FieldWrite>& writes);

// A number box's value: its text by the integer text rule, 0 for a text the rule rejects.
int numberBoxValue(std::string_view text);
// The same as the decimal text an editor writes.
std::string numberBoxText(std::string_view text);

}  // namespace rokkel
