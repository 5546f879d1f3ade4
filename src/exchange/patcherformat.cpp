#include "exchange/patcherformat.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "util/error.h"
#include "util/files.h"
#include "util/numbers.h"

namespace rokkel {

namespace {

constexpr int kKeyColumn = 1;
constexpr const char* kNoKeyColumnMessage =
    "The patch cannot be applied: the table has no fields, so its rows have no key to match.";

// Rows by key cell text, so that a patch line finds its row at once instead of comparing every row; the
// answer is the one a scan from the first row to the last would give: the last row holding the key. The
// table holds row numbers and the hashes of their keys, no texts: a row's key text is made again from the
// grid when its hash matches, which saves a copy of every key (and a heap block per row) on a big table.
class KeyIndex {
public:
    explicit KeyIndex(const TableGrid& grid) : grid_(grid) {
        std::size_t slots = 1024;
        while (slots < 2 * static_cast<std::size_t>(grid.dataRowCount())) slots *= 2;
        slots_.assign(slots, Slot{});
        std::string key;
        for (int r = 1; r <= grid.dataRowCount(); ++r) {
            key.clear();
            grid.appendText(key, kKeyColumn, r);
            insert(hashOf(key), r);
        }
    }

    // The last row holding key, or 0.
    int lastRow(const std::string& key) {
        const std::uint32_t hash = hashOf(key);
        int last = 0;
        for (std::size_t i = hash & mask(); slots_[i].row != kFree; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.row > last && slot.hash == hash && keyOf(slot.row) == key) last = slot.row;
        }
        return last;
    }

    void add(const std::string& key, int row) { insert(hashOf(key), row); }

    // A patch line may write field 0, which moves its row to another key.
    void rekey(int row, const std::string& oldKey, const std::string& newKey) {
        if (oldKey == newKey) return;
        const std::uint32_t hash = hashOf(oldKey);
        for (std::size_t i = hash & mask(); slots_[i].row != kFree; i = (i + 1) & mask()) {
            if (slots_[i].row == row) {
                slots_[i].row = kRemoved;
                break;
            }
        }
        add(newKey, row);
    }

private:
    static constexpr int kFree = 0;
    static constexpr int kRemoved = -1;
    struct Slot {
        std::uint32_t hash = 0;
        int row = kFree;
    };

    static std::uint32_t hashOf(std::string_view key) {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
    }
    std::size_t mask() const { return slots_.size() - 1; }
    const std::string& keyOf(int row) {
        scratch_.clear();
        grid_.appendText(scratch_, kKeyColumn, row);
        return scratch_;
    }

    void insert(std::uint32_t hash, int row) {
        // Removed slots are not reused, so that the chains stay whole; they count as used until a rebuild.
        if (++used_ * 2 > slots_.size()) grow();
        std::size_t i = hash & mask();
        while (slots_[i].row != kFree) i = (i + 1) & mask();
        slots_[i] = Slot{hash, row};
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        used_ = 1;  // the one being inserted
        for (const Slot& slot : old) {
            if (slot.row <= 0) continue;
            std::size_t i = slot.hash & mask();
            while (slots_[i].row != kFree) i = (i + 1) & mask();
            slots_[i] = slot;
            ++used_;
        }
    }

    const TableGrid& grid_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::string scratch_;
};

// A field number: the integer text rule, held to decimal (an optional sign and digits, nothing else).
std::optional<std::int32_t> decimalField(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return parseIntegerText(text);
}

// A message about a faulty line: its number, what is wrong, and its text (shortened when long).
std::string lineProblem(int lineNumber, const std::string& problem, std::string_view line) {
    constexpr std::size_t kShown = 100;
    std::string shown(line.substr(0, kShown));
    if (line.size() > kShown) shown += "...";
    return "Line " + std::to_string(lineNumber) + " of the patch file " + problem + ": " + shown;
}

bool isCommentOrBlank(std::string_view line) {
    if (line.find(';') != std::string_view::npos || line.find("//") != std::string_view::npos) return true;
    // A line of blanks alone is as empty as an empty one; taking it as a line with an empty key would only
    // add a row and then fail on its missing field.
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

class PatchReader {
public:
    PatchReader(TableGrid& grid, const AppendRow& appendRow) : grid_(grid), appendRow_(appendRow) {}

    PatchApplied apply(std::string_view text) {
        const std::vector<std::string> lines = splitLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (isCommentOrBlank(lines[i])) continue;
            // Lines are matched by the key in field 0; a table without fields has no key to match.
            if (grid_.columnCount() <= kKeyColumn) throw Error(kNoKeyColumnMessage);
            applyLine(static_cast<int>(i) + 1, lines[i]);
            ++applied_.appliedLines;
        }
        return applied_;
    }

private:
    void applyLine(int lineNumber, std::string_view line) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) throw Error(lineProblem(lineNumber, "has no \":\"", line));
        const int row = targetRow(std::string(line.substr(0, colon)));
        std::string_view rest = line.substr(colon + 1);

        // Items up to the last one. A quoted item ("=" and a double quote) runs to the next double quote
        // followed by a comma, so its value may hold commas; without such a pair it is the last item. An
        // empty item (a list that begins with a comma, as for a row exported without field 1, or two
        // commas in a row) carries nothing and is passed over.
        for (std::size_t comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
            std::string_view item = rest.substr(0, comma);
            std::string_view field, value;
            if (item.empty()) {
                rest.remove_prefix(1);
                continue;
            }
            if (item.find("=\"") != std::string_view::npos) {
                const std::size_t pairAt = rest.find("\",");
                if (pairAt == std::string_view::npos) break;
                splitQuotedItem(rest.substr(0, pairAt), field, value);
                rest = rest.substr(pairAt + 2);
            } else {
                splitPlainItem(item, field, value);
                rest = rest.substr(comma + 1);
            }
            put(lineNumber, line, row, field, value);
        }

        // The last item; quoted, it ends at the double quote that ends the line.
        if (rest.empty()) return;
        std::string_view field, value;
        if (rest.find("=\"") != std::string_view::npos) {
            splitQuotedItem(rest, field, value);
            if (value.ends_with('"')) value.remove_suffix(1);
        } else {
            splitPlainItem(rest, field, value);
        }
        put(lineNumber, line, row, field, value);
    }

    // 'field="value': the field before the first "=", the value after the "=" and double quote that open
    // it (so 2=x="y gives field 2 the value y, and 2=="a,b" the value a,b).
    static void splitQuotedItem(std::string_view item, std::string_view& field, std::string_view& value) {
        field = item.substr(0, item.find('='));
        // 2=",3=x: the closing quote is the opening one's own, and the value is empty.
        const std::size_t open = item.find("=\"");
        value = open == std::string_view::npos ? std::string_view() : item.substr(open + 2);
    }

    // "field=value", split at the first "="; an item without one has an empty field text.
    static void splitPlainItem(std::string_view item, std::string_view& field, std::string_view& value) {
        const std::size_t eq = item.find('=');
        field = eq == std::string_view::npos ? std::string_view() : item.substr(0, eq);
        value = eq == std::string_view::npos ? item : item.substr(eq + 1);
    }

    int targetRow(const std::string& key) {
        if (!index_) index_.emplace(grid_);
        if (const int row = index_->lastRow(key)) return row;
        const int before = grid_.dataRowCount();
        if (appendRow_)
            appendRow_();
        else
            grid_.appendRow();
        if (grid_.dataRowCount() != before + 1) throw std::logic_error("appendRow must add exactly one row");
        const int row = grid_.dataRowCount();
        grid_.setText(kKeyColumn, row, key);
        index_->add(key, row);
        ++applied_.appendedRows;
        return row;
    }

    void put(int lineNumber, std::string_view line, int row, std::string_view fieldText,
             std::string_view value) {
        const std::optional<std::int32_t> field = decimalField(fieldText);
        if (!field) throw Error(notValidIntegerMessage(fieldText));
        const int lastField = grid_.columnCount() - 2;
        if (*field < 0 || *field > lastField)
            throw Error(lineProblem(lineNumber,
                                    "names field " + std::to_string(*field) +
                                        ", but the table's fields are 0 to " + std::to_string(lastField),
                                    line));
        const int column = *field + 1;
        if (column == kKeyColumn) index_->rekey(row, grid_.text(kKeyColumn, row), std::string(value));
        grid_.setText(column, row, std::string(value));
    }

    TableGrid& grid_;
    const AppendRow& appendRow_;
    std::optional<KeyIndex>
        index_;  // made with the first patch line, so that a file of comments costs nothing
    PatchApplied applied_;
};

}  // namespace

std::string exportPatcherLines(TableGrid& grid, Progress& progress) {
    std::string out;
    std::string items;
    std::string value;
    progress.setMaximum(grid.rowCount());
    for (int r = 1; r <= grid.dataRowCount(); ++r) {
        progress.setPosition(r);
        if (!grid.rowHasMarks(r)) continue;
        items.clear();
        bool any = false;
        for (int c = 1; c < grid.columnCount(); ++c) {
            if (!grid.isMarked(c, r)) continue;
            any = true;
            // Field 1 starts the list afresh: a row marked whole never carries its key as an item.
            if (c == 2)
                items.clear();
            else
                items += ',';
            value.clear();
            grid.appendText(value, c, r);
            items += std::to_string(c - 1);
            items += '=';
            if (value.find(',') != std::string::npos) {
                items += '"';
                items += value;
                items += '"';
            } else {
                items += value;
            }
            grid.setMarked(c, r, false);
        }
        if (!any) continue;
        grid.appendText(out, kKeyColumn, r);
        out += ':';
        out += items;
        out += "\r\n";
    }
    return out;
}

PatchApplied applyPatcherText(TableGrid& grid, std::string_view text, const AppendRow& appendRow) {
    return PatchReader(grid, appendRow).apply(text);
}

PatchApplied applyPatcherFile(TableGrid& grid, const std::string& path, const AppendRow& appendRow) {
    if (path.empty()) return {};
    return applyPatcherText(grid, readFileBytes(path), appendRow);
}

}  // namespace rokkel
