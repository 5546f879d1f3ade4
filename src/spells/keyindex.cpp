/*
 * Maps each wanted key to the data rows whose key column holds exactly that text, built in one
 * pass over the grid. rows() answers an unknown key with a shared empty list.
 */
#include "spells/keyindex.h"

namespace rokkel {

KeyIndex::KeyIndex(const TableGrid& grid, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) rows_.try_emplace(key);
    if (rows_.empty() || grid.columnCount() <= kKeyColumn) return;
    std::string text;
    for (int r = 1; r < grid.rowCount(); ++r) {
        text.clear();
        grid.appendText(text, kKeyColumn, r);
        if (auto it = rows_.find(text); it != rows_.end()) it->second.push_back(r);
    }
}

const std::vector<int>& KeyIndex::rows(std::string_view key) const {
    static const std::vector<int> kNone;
    auto it = rows_.find(key);
    return it != rows_.end() ? it->second : kNone;
}

}  // namespace rokkel
