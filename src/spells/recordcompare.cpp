/*
 * Puts chosen records side by side and then blanks the columns the mode hides. splitPieces turns
 * the typed IDs into keys. compareRecords looks all of them up with a single KeyIndex, copies each
 * found record into its own row and hands the grid to applyCompareMode.
 */
#include "spells/recordcompare.h"

#include "spells/keyindex.h"

namespace rokkel {

std::vector<std::string> splitPieces(std::string_view text) {
    std::vector<std::string> pieces;
    for (;;) {
        // With no comma, find gives npos and substr takes the rest, so the last piece is always
        // added. For example, "1,,2" gives "1", "" and "2".
        const std::size_t comma = text.find(',');
        pieces.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return pieces;
        text.remove_prefix(comma + 1);
    }
}

TableGrid compareRecords(const TableGrid& table, std::string_view idText, CompareMode mode) {
    const std::vector<std::string> pieces = splitPieces(idText);
    const int columns = table.columnCount() - 1;
    // Column 0 of the table, the row numbers, is dropped. The extra row holds the captions.
    TableGrid comparison(columns, static_cast<int>(pieces.size()) + 1);
    for (int c = 0; c < columns; ++c) comparison.setText(c, 0, table.text(c + 1, 0));

    const KeyIndex index(table, pieces);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::vector<int>& rows = index.rows(pieces[i]);
        // A key no record has leaves its row empty.
        if (rows.empty()) continue;
        // Several records with one key: the last one in the table is shown.
        const int source = rows.back();
        const int row = static_cast<int>(i) + 1;
        for (int c = 0; c < columns; ++c) comparison.setText(c, row, table.text(c + 1, source));
    }
    applyCompareMode(comparison, mode);
    return comparison;
}

void applyCompareMode(TableGrid& comparison, CompareMode mode) {
    if (mode == CompareMode::EntireRows) return;
    const bool keepSame = mode == CompareMode::SameColumns;
    std::string previous, current;
    // Starts at column 1: column 0 holds the keys and is never emptied.
    for (int c = 1; c < comparison.columnCount(); ++c) {
        bool hidden = false;
        // Stops at the first neighbouring pair that hides the column. With SameColumns a differing
        // pair hides it; with DifferentColumns an equal pair does. With one record there is no
        // pair, so nothing is hidden.
        for (int r = 1; r + 1 < comparison.rowCount() && !hidden; ++r) {
            previous.clear();
            current.clear();
            // appendText adds to the end of the string, which is why both strings are cleared
            // first.
            comparison.appendText(previous, c, r);
            comparison.appendText(current, c, r + 1);
            hidden = (previous == current) != keepSame;
        }
        if (hidden)
            for (int r = 1; r < comparison.rowCount(); ++r) comparison.setText(c, r, std::string());
    }
}

}  // namespace rokkel
