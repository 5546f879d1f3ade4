#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel {

// The column that identifies a record: the first field (the spell ID in Spell.dbc).
inline constexpr int kKeyColumn = 1;

// The data rows whose key text equals one of the given keys, found in one pass over the table. Keys are
// compared exactly: case, blanks and leading zeros count, and nothing is read as a number.
class KeyIndex {
public:
    KeyIndex(const TableGrid& grid, const std::vector<std::string>& keys);

    // The rows whose key is key, top to bottom; empty for a key that no row has or that was not asked for.
    const std::vector<int>& rows(std::string_view key) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::vector<int>, Hash, std::equal_to<>> rows_;
};

}  // namespace rokkel
