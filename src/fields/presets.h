#pragma once

#include <string>
#include <string_view>

namespace rokkel {

// Ready-made definition files for well-known tables, offered by the preset window and written
// unchanged next to the open table.
struct PresetInfo {
    std::string_view caption;   // radio item text
    std::string_view fileName;  // definition file the preset is written to
    int fieldCount;
};

inline constexpr int kPresetCount = 11;

// item 0..kPresetCount-1 in the order of the preset window's radio group; throws std::out_of_range otherwise.
const PresetInfo& presetInfo(int item);

// The preset's definition file, byte for byte; every line ends in CR LF.
std::string presetText(int item);

}  // namespace rokkel
