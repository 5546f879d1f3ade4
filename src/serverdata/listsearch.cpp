/*
 * Matches list entries against search text and finds the next matching index in either direction.
 * Both matching and stepping work on entry text alone.
 */
#include "serverdata/listsearch.h"

#include <algorithm>

namespace rokkel {

namespace {

char lowerAscii(char c) {
    // Only ASCII A-Z are lowered. Every other byte, including the bytes of multibyte characters,
    // must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view listEntryValue(std::string_view entry) {
    const auto separator = entry.find('=');
    if (separator != std::string_view::npos) return entry.substr(separator + 1);
    return entry.size() > 1 ? entry.substr(1) : std::string_view();
}

bool listEntryMatches(std::string_view entry, std::string_view searchText) {
    if (searchText.empty()) return false;
    const std::string_view value = listEntryValue(entry);
    // A search text longer than the value can never fit, so the scan is skipped.
    if (searchText.size() > value.size()) return false;
    // Tries each start position where the search text fits. For example, value "Wolf" and search
    // "OL" match at start 1.
    for (std::size_t start = 0; start + searchText.size() <= value.size(); ++start) {
        std::size_t i = 0;
        while (i < searchText.size() && lowerAscii(value[start + i]) == lowerAscii(searchText[i])) ++i;
        if (i == searchText.size()) return true;
    }
    return false;
}

int findNextListEntry(const std::vector<std::string>& entries, int selected, std::string_view searchText,
                      SearchDirection direction) {
    const int count = static_cast<int>(entries.size());
    if (direction == SearchDirection::Forward) {
        for (int i = selected + 1; i < count; ++i)
            if (listEntryMatches(entries[static_cast<std::size_t>(i)], searchText)) return i;
        return -1;
    }
    // With selected -1 the loop starts at -2 and finds nothing. A selection past the end is
    // clamped, so the scan starts at the last entry.
    for (int i = std::min(selected, count) - 1; i >= 0; --i) {
        if (listEntryMatches(entries[static_cast<std::size_t>(i)], searchText)) return i;
        if (i <= 2) break;
    }
    return -1;
}

}  // namespace rokkel
