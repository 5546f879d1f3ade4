#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rokkel {

// The value part of a "name=value" list entry: the text after the first "="; an entry without one
// gives its text from the second character on.
std::string_view listEntryValue(std::string_view entry);

// Whether an entry's value part holds the search text, letters a-z compared without case. An empty
// search text matches nothing.
bool listEntryMatches(std::string_view entry, std::string_view searchText);

enum class SearchDirection { Forward, Backward };

// "Find Next" of the model and faction searches, from the selected entry (-1 for none). Forward looks at
// the entries below it to the end; backward at the entries above it, but stops after the third entry
// (index 2) unless it started right below the first two. The index of the entry found, or -1.
int findNextListEntry(const std::vector<std::string>& entries, int selected, std::string_view searchText,
                      SearchDirection direction);

}  // namespace rokkel
