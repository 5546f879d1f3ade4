#include "cli/tablediff.h"

#include <unordered_map>
#include <unordered_set>

namespace rokkel::cli {

namespace {

constexpr int kKeyColumn = 1;

struct KeyedRows {
    std::unordered_map<std::string, int> lastRow;  // key -> the last row holding it
    std::vector<std::string> keys;                 // per data row (index r - 1)
    std::vector<std::string> heldTwice;            // keys held by more than one row, once each
};

KeyedRows keyedRows(const TableGrid& grid) {
    KeyedRows rows;
    rows.keys.reserve(static_cast<std::size_t>(grid.dataRowCount()));
    std::unordered_set<std::string> reported;
    for (int r = 1; r <= grid.dataRowCount(); ++r) {
        std::string key = grid.columnCount() > kKeyColumn ? grid.text(kKeyColumn, r) : std::string();
        auto [at, added] = rows.lastRow.try_emplace(key, r);
        if (!added) {
            at->second = r;
            if (reported.insert(key).second) rows.heldTwice.push_back(key);
        }
        rows.keys.push_back(std::move(key));
    }
    return rows;
}

// Whether two cells hold the same: the same bits when both still hold what was loaded in the same form,
// otherwise the same text.
bool sameCell(const TableGrid& a, int ra, const TableGrid& b, int rb, int column, std::string& textA,
              std::string& textB) {
    const auto rawA = a.rawCell(column, ra);
    const auto rawB = b.rawCell(column, rb);
    if (rawA && rawB && rawA->format == rawB->format && rawA->format != CellFormat::String &&
        rawA->format != CellFormat::Empty)
        return rawA->value == rawB->value;
    textA.clear();
    textB.clear();
    a.appendText(textA, column, ra);
    b.appendText(textB, column, rb);
    return textA == textB;
}

// Why the patch reader could not give back value as it is, or nothing.
const char* cannotCarry(const std::string& value) {
    if (value.find_first_of("\r\n") != std::string::npos) return "it holds a line break";
    if (value.find(';') != std::string::npos || value.find("//") != std::string::npos)
        return "it holds \";\" or \"//\", which make a comment of the line";
    if (value.find("\",") != std::string::npos) return "it holds a double quote followed by a comma";
    return nullptr;
}

// "field=value", quoted where the reader would otherwise split the value or take it for a quoted one.
void appendItem(std::string& line, int field, const std::string& value) {
    line += std::to_string(field);
    line += '=';
    const bool quote = value.find(',') != std::string::npos || value.find("=\"") != std::string::npos ||
                       value.starts_with('"');
    if (quote) line += '"';
    line += value;
    if (quote) line += '"';
}

// Comment lines hold the key as it is, less line breaks.
std::string commentText(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

}  // namespace

TableDiff diffTables(const TableGrid& a, const TableGrid& b) {
    TableDiff diff;
    diff.fieldsA = a.columnCount() - 1;
    diff.fieldsB = b.columnCount() - 1;
    const KeyedRows rowsA = keyedRows(a);
    const KeyedRows rowsB = keyedRows(b);
    diff.keysHeldTwiceA = rowsA.heldTwice;
    diff.keysHeldTwiceB = rowsB.heldTwice;
    const int commonColumns = std::min(a.columnCount(), b.columnCount());

    std::string textA, textB;
    for (int ra = 1; ra <= a.dataRowCount(); ++ra) {
        const std::string& key = rowsA.keys[static_cast<std::size_t>(ra - 1)];
        if (rowsA.lastRow.at(key) != ra) continue;  // an earlier row of a key held twice
        const auto inB = rowsB.lastRow.find(key);
        if (inB == rowsB.lastRow.end()) {
            diff.onlyInA.push_back(key);
            continue;
        }
        const int rb = inB->second;
        for (int c = kKeyColumn + 1; c < commonColumns; ++c) {
            if (sameCell(a, ra, b, rb, c, textA, textB)) continue;
            // The bits differ; the texts are needed for the change.
            textA = a.text(c, ra);
            textB = b.text(c, rb);
            diff.changes.push_back({key, c - 1, textA, textB});
        }
    }
    for (int rb = 1; rb <= b.dataRowCount(); ++rb) {
        const std::string& key = rowsB.keys[static_cast<std::size_t>(rb - 1)];
        if (rowsB.lastRow.at(key) == rb && !rowsA.lastRow.contains(key)) diff.onlyInB.push_back(key);
    }
    return diff;
}

PatchFile patchFromDiff(const TableDiff& diff, const TableGrid& b) {
    PatchFile patch;
    std::string& out = patch.text;
    const KeyedRows rowsB = keyedRows(b);

    auto leaveOut = [&](const std::string& key, int field, const char* why) {
        patch.leftOut.push_back({key, field, why});
    };
    // One line for a row: the key, ":" and the items; nothing when no item could be carried.
    std::string line;
    int items = 0;
    auto startLine = [&](const std::string& key) {
        line = key;
        line += ':';
        items = 0;
    };
    auto addItem = [&](const std::string& key, int field, const std::string& value) {
        if (const char* why = cannotCarry(value)) return leaveOut(key, field, why);
        if (items++ > 0) line += ',';
        appendItem(line, field, value);
    };
    auto endLine = [&] {
        if (items == 0) return;
        line += "\r\n";
        out += line;
    };
    auto keyFits = [&](const std::string& key) {
        const char* why = key.find(':') != std::string::npos ? "the key holds \":\"" : cannotCarry(key);
        if (why) leaveOut(key, 0, why);
        return why == nullptr;
    };

    for (std::size_t i = 0; i < diff.changes.size();) {
        const std::string& key = diff.changes[i].key;
        const bool fits = keyFits(key);
        startLine(key);
        for (; i < diff.changes.size() && diff.changes[i].key == key; ++i)
            if (fits) addItem(key, diff.changes[i].field, diff.changes[i].newText);
        endLine();
    }
    for (const std::string& key : diff.onlyInB) {
        if (!keyFits(key)) continue;
        const int r = rowsB.lastRow.at(key);
        startLine(key);
        // A table of the key alone still needs one item for the row to be added: the key itself.
        if (b.columnCount() <= kKeyColumn + 1) addItem(key, 0, key);
        for (int c = kKeyColumn + 1; c < b.columnCount(); ++c) addItem(key, c - 1, b.text(c, r));
        endLine();
    }
    for (const std::string& key : diff.onlyInA)
        out += "; not in B, and a patch cannot remove rows: " + commentText(key) + "\r\n";
    for (const PatchFile::LeftOut& cell : patch.leftOut)
        out += "; left out, key " + commentText(cell.key) + " field " + std::to_string(cell.field) + ": " +
               cell.why + "\r\n";
    return patch;
}

std::string firstDifference(const TableGrid& a, const TableGrid& b) {
    if (a.columnCount() != b.columnCount())
        return "A has " + std::to_string(a.columnCount() - 1) + " fields, B " +
               std::to_string(b.columnCount() - 1);
    std::string textA, textB;
    const int rows = std::min(a.dataRowCount(), b.dataRowCount());
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c < a.columnCount(); ++c)
            if (!sameCell(a, r, b, r, c, textA, textB))
                return "row " + std::to_string(r) + ", field " + std::to_string(c - 1);
    if (a.dataRowCount() != b.dataRowCount())
        return "A has " + std::to_string(a.dataRowCount()) + " rows, B " + std::to_string(b.dataRowCount());
    return {};
}

}  // namespace rokkel::cli
