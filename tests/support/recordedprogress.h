#pragma once

#include <vector>

#include "util/progress.h"

namespace rokkel::test {

// Remembers how a loop moved its progress.
struct RecordedProgress final : Progress {
    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override { positions.push_back(p); }
    int last() const { return positions.empty() ? -1 : positions.back(); }

    int maximum = -1;
    std::vector<int> positions;
};

}  // namespace rokkel::test
