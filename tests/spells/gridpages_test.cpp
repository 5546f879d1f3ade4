#include "spells/gridpages.h"

#include <gtest/gtest.h>

#include <vector>

namespace rokkel {
namespace {

TEST(GridPages, ColumnsFillAPageAcrossAndRowsDownThenTheNextColumns) {
    // Pages 100 wide and 40 high with rows of 10: the captions and three data rows per page.
    const std::vector<GridPage> pages = layoutGridPages({40, 60, 30, 80, 150}, 5, 10, 100, 40);
    const std::vector<GridPage> expected{
        {0, 2, 1, 4}, {0, 2, 4, 6},  // 40 + 60 fit exactly
        {2, 3, 1, 4}, {2, 3, 4, 6},  // 30 + 80 do not
        {3, 4, 1, 4}, {3, 4, 4, 6},  //
        {4, 5, 1, 4}, {4, 5, 4, 6},  // wider than the page: a page of its own
    };
    EXPECT_EQ(pages, expected);
}

TEST(GridPages, EveryGridHasAPageAndEveryPageAtLeastOneRow) {
    EXPECT_EQ(layoutGridPages({}, 0, 10, 100, 100), (std::vector<GridPage>{{0, 0, 1, 1}}));
    EXPECT_EQ(layoutGridPages({10}, 0, 10, 100, 100), (std::vector<GridPage>{{0, 1, 1, 1}}));
    // Too low for the captions and a row: one row a page all the same.
    EXPECT_EQ(layoutGridPages({10}, 2, 10, 100, 5), (std::vector<GridPage>{{0, 1, 1, 2}, {0, 1, 2, 3}}));
}

}  // namespace
}  // namespace rokkel
