/*
 * Checks findNextListEntry, which looks for the next "id=name" list entry whose name part holds a
 * text, and its helpers listEntryValue and listEntryMatches. A table of cases runs through a
 * parameterised test, and each case carries a description, so a failure prints which walk went
 * wrong.
 */
#include "serverdata/listsearch.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rokkel::test {
namespace {

// Every entry holds "wolf" except 3 ("Bear") and 6 ("Boar").
const std::vector<std::string> kModels{"10=Wolf Grey", "11=Wolf White", "12=Wolf Black", "13=Bear",
                                       "14=Wolf Dire", "15=wolf pup",   "16=Boar"};

// One walk: the start index (-1 for nothing selected), the search text, the direction, and the
// expected index, or -1 when nothing matches.
struct SearchCase {
    const char* what;
    int selected;
    const char* text;
    SearchDirection direction;
    int found;
};

// Lets gtest print a case by its description.
std::ostream& operator<<(std::ostream& out, const SearchCase& c) {
    return out << c.what;
}

class ListSearchWalk : public testing::TestWithParam<SearchCase> {};

TEST_P(ListSearchWalk, FindsTheNextEntry) {
    const SearchCase& c = GetParam();
    EXPECT_EQ(findNextListEntry(kModels, c.selected, c.text, c.direction), c.found);
}

// The backward cases pin the reach of the walk: from index 4 it ends at index 2, and from index 2
// it looks only at index 1, so index 0 is reached only when starting from index 1.
INSTANTIATE_TEST_SUITE_P(
    Walks, ListSearchWalk,
    testing::Values(
        SearchCase{"forward from nothing selected takes the first", -1, "wolf", SearchDirection::Forward, 0},
        SearchCase{"forward skips what does not match", 2, "WOLF", SearchDirection::Forward, 4},
        SearchCase{"forward compares without case", 4, "Wolf", SearchDirection::Forward, 5},
        SearchCase{"forward past the last match finds nothing", 5, "wolf", SearchDirection::Forward, -1},
        SearchCase{"the name part is not searched", -1, "13", SearchDirection::Forward, -1},
        SearchCase{"an empty text matches nothing", -1, "", SearchDirection::Forward, -1},
        SearchCase{"backward takes the entry above", 5, "wolf", SearchDirection::Backward, 4},
        SearchCase{"backward skips what does not match", 4, "wolf", SearchDirection::Backward, 2},
        SearchCase{"backward stops after the third entry", 4, "grey", SearchDirection::Backward, -1},
        SearchCase{"from the third entry only the second is looked at", 2, "grey", SearchDirection::Backward,
                   -1},
        SearchCase{"from the third entry the second is found", 2, "white", SearchDirection::Backward, 1},
        SearchCase{"from the second entry the first is found", 1, "grey", SearchDirection::Backward, 0},
        SearchCase{"backward from the first entry looks at nothing", 0, "wolf", SearchDirection::Backward,
                   -1},
        SearchCase{"backward with nothing selected looks at nothing", -1, "wolf", SearchDirection::Backward,
                   -1}));

TEST(ListSearch, AnEntryWithoutSeparatorIsComparedFromItsSecondCharacter) {
    // Without '=', the first character is dropped, so "Murloc" compares as "urloc"; with several
    // '=', only the first one splits the entry.
    EXPECT_EQ(listEntryValue("Murloc"), "urloc");
    EXPECT_EQ(listEntryValue("a=b=c"), "b=c");
    EXPECT_EQ(listEntryValue(""), "");
    // "mur" fails because the M is not part of the compared text.
    EXPECT_FALSE(listEntryMatches("Murloc", "mur"));
    EXPECT_TRUE(listEntryMatches("Murloc", "URL"));
}

TEST(ListSearch, OnlyAsciiLettersIgnoreCase) {
    // Byte 0xC9 matches itself but not 0xE9, because case is folded only for A-Z and a-z.
    EXPECT_TRUE(listEntryMatches("1=\xC9LAN", "\xC9lan"));
    EXPECT_FALSE(listEntryMatches("1=\xC9LAN", "\xE9lan"));
}

}  // namespace
}  // namespace rokkel::test
