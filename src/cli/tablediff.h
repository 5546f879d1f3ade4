#pragma once

#include <string>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel::cli {

// Two tables compared row by row through their keys (field 0, as shown). Where a key is held by several
// rows, the last of them counts, as it does for a DBC Patcher line.
struct TableDiff {
    struct CellChange {
        std::string key;
        int field = 0;
        std::string oldText, newText;
    };
    int fieldsA = 0, fieldsB = 0;
    std::vector<std::string> onlyInA;  // keys, in A's row order
    std::vector<std::string> onlyInB;  // keys, in B's row order
    std::vector<CellChange> changes;   // in A's row order, then field order; fields both tables have
    std::vector<std::string> keysHeldTwiceA, keysHeldTwiceB;

    bool same() const { return onlyInA.empty() && onlyInB.empty() && changes.empty() && fieldsA == fieldsB; }
};

TableDiff diffTables(const TableGrid& a, const TableGrid& b);

// A DBC Patcher file that turns A into B: one line per changed row with its changed fields, then one line
// per row only in B with all its fields (in B's order, so that they are appended as B has them). Rows
// only in A are listed as comment lines, since the format cannot remove rows. Cells whose text the
// format cannot carry (a line break, ";" or "//", which make a comment of the line, or a double quote
// before a comma) are left out and listed as comments too.
struct PatchFile {
    std::string text;
    struct LeftOut {
        std::string key;
        int field = 0;
        std::string why;
    };
    std::vector<LeftOut> leftOut;
};

PatchFile patchFromDiff(const TableDiff& diff, const TableGrid& b);

// The first place where grid a differs from grid b in fields or texts ("" when they hold the same),
// ignoring the row numbers.
std::string firstDifference(const TableGrid& a, const TableGrid& b);

}  // namespace rokkel::cli
