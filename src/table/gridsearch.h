#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/tablegrid.h"

namespace rokkel {

// A cell of the table grid: row 0 holds the captions, column 0 the row numbers.
struct CellPos {
    int column = 0;
    int row = 0;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

// The order in which a search visits the cells.
enum class SearchDirection {
    TopToBottom,  // down a column, then down the next column to the right
    LeftToRight,  // along a row, then along the next row down
    BottomToTop,  // the exact reverse of TopToBottom
    RightToLeft,  // the exact reverse of LeftToRight
};

enum class SearchScope {
    AllCells,
    CurrentRow,     // only the row of the current cell
    CurrentColumn,  // only the column of the current cell
};

// How a text is looked for in the cells.
//
// - Without wildcards a cell matches when the text occurs in it. "Whole words only" wants an occurrence
//   with no word character (letter, digit, "_" or any byte above 127) right before or after it; "match from
//   first char" wants the occurrence at the start of the cell.
// - With wildcards, "*" stands for any run of characters (none included) and "?" for exactly one, and the
//   pattern must match the cell's whole text: "Fire*" finds cells that begin with "Fire", "*ball*" cells
//   that hold "ball" anywhere. Whole words and first char add nothing to a whole-text match.
// - Case is folded for ASCII letters only; cell texts are 8-bit and their other bytes compare as they are.
// - An empty text matches nothing (with wildcards it is the pattern of the empty cell).
// - Row 0, the captions, is searched only with findInFixedCells. Column 0, the row numbers, is an ordinary
//   column and always searched.
struct SearchOptions {
    SearchDirection direction = SearchDirection::TopToBottom;
    SearchScope scope = SearchScope::AllCells;
    bool caseSensitive = false;
    bool wholeWords = false;
    bool matchFromFirstChar = false;
    bool findInFixedCells = false;
    bool wildcards = false;
};

enum class SearchFrom {
    AfterCurrent,  // the cell after the current one in the search order
    Beginning,     // the first cell of the scope in the search order, whatever the current cell
};

// The next cell of the scope, in the order of the direction, whose text matches; nothing when no cell
// from the starting point to the end of the order does. The narrow scopes search the row or the column of
// `current`. A current cell outside the searched cells (a caption when fixed cells are left out, a column
// past the last) counts as lying between the cells around it.
std::optional<CellPos> findNext(const TableGrid& grid, std::string_view text, const SearchOptions& options,
                                CellPos current, SearchFrom from = SearchFrom::AfterCurrent);

// Replaces the matching occurrences in one cell's text: every occurrence in the cell (left to right, not
// overlapping, replacements not searched again), only the leading one with matchFromFirstChar, and the
// whole text when a wildcard pattern matches it. A cell is what the dialogs find and ask about, so
// everything the search matched in it goes at once. Returns whether the cell matched (and was set).
bool replaceInCell(TableGrid& grid, CellPos cell, std::string_view text, std::string_view replacement,
                   const SearchOptions& options);

// Replaces in every matching cell of the scope, visited in the order of the direction from its first cell.
// `confirm`, when given, is asked before each matching cell; a false answer leaves that cell as it is.
// Returns the cells that were changed, in the order they were visited.
std::vector<CellPos> replaceAll(TableGrid& grid, std::string_view text, std::string_view replacement,
                                const SearchOptions& options, CellPos current,
                                const std::function<bool(CellPos)>& confirm = {});

}  // namespace rokkel
