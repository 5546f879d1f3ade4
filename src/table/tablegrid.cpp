/*
 * Implements the grid over a shared copy of the loaded file: untouched cells read their raw value
 * from the file bytes and are formatted only when asked, while texts set in a row live in its
 * RowExtra, sorted by column. Each change to texts or rows raises revision_, and when a history is
 * attached it is told about every data-cell and row change so it can keep what was replaced. Marks
 * are per-row bit vectors that neither raise the revision nor reach the history. Value ranges are
 * worked out on first call and kept in valueRanges_.
 */
#include "table/tablegrid.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "table/gridhistory.h"
#include "util/numbers.h"

namespace rokkel {

// Offsets at or past the block size give an empty view; otherwise the text runs to the next zero
// byte or, with none left, to the block's end. For the block "ab\0c" of size 4, offset 3 gives "c"
// and offset 1 gives "b".
std::string_view LoadedRecords::stringAt(std::uint32_t offset) const {
    if (offset >= stringsSize) return {};
    const char* start = bytes.data() + stringsOffset + offset;
    std::size_t room = stringsSize - offset;
    const void* zero = std::memchr(start, 0, room);
    return std::string_view(start,
                            zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - start) : room);
}

// places is indexed by grid column, so entry 0 belongs to the row-number column and field f is
// entry f + 1.
std::uint32_t LoadedRecords::placedRaw(std::size_t record, int column) const {
    return placedValue(bytes.data() + recordsOffset + record * recordSize,
                       places[static_cast<std::size_t>(column)]);
}

// At least one column, so captions_ always has an entry; rowCount counts the caption row, so a
// rowCount of 1 or less gives no data rows.
TableGrid::TableGrid(int columnCount, int rowCount)
    : columnCount_(std::max(columnCount, 1)), captions_(static_cast<std::size_t>(columnCount_)) {
    rows_.resize(static_cast<std::size_t>(std::max(rowCount - 1, 0)));
}

// The column count comes from the captions, so they must hold one entry per grid column, the
// row-number column included.
TableGrid::TableGrid(std::shared_ptr<const LoadedRecords> records, int loadedCount, int rowCount,
                     std::vector<std::string> captions)
    : columnCount_(static_cast<int>(captions.size())),
      captions_(std::move(captions)),
      records_(std::move(records)),
      loadedCount_(std::max(loadedCount, 0)) {
    rows_.resize(static_cast<std::size_t>(std::max(rowCount - 1, 0)));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // For loadedCount 2 and rowCount 5, data rows 1 and 2 show records 0 and 1, and rows 3 and
        // 4 show only the numbers 3 and 4.
        rows_[i].record = static_cast<int>(i) < loadedCount ? static_cast<std::int32_t>(i) : -1;
        rows_[i].number = static_cast<std::uint32_t>(i + 1);
    }
}

// Binary search over the row's column-sorted texts; nullptr when the row has no extra or no text
// for that column.
const std::string* TableGrid::editedText(const Row& row, int column) {
    if (!row.extra) return nullptr;
    const auto& texts = row.extra->texts;
    auto it = std::lower_bound(texts.begin(), texts.end(), column,
                               [](const auto& entry, int c) { return entry.first < c; });
    return it != texts.end() && it->first == column ? &it->second : nullptr;
}

// Creates the extra only on first need, so rows that were never set or marked stay a bare record
// and number.
TableGrid::RowExtra& TableGrid::extraOf(Row& row) {
    if (!row.extra) row.extra = std::make_unique<RowExtra>();
    return *row.extra;
}

// Precedence: the caption row, then a text set in the cell, then the row number in column 0, then
// the loaded value formatted by its column's CellFormat. A row without a record, or a grid without
// records, adds nothing.
void TableGrid::appendText(std::string& out, int column, int r) const {
    if (r == 0) {
        out += captions_[static_cast<std::size_t>(column)];
        return;
    }
    const Row& rw = row(r);
    if (const std::string* edited = editedText(rw, column)) {
        out += *edited;
        return;
    }
    if (column == 0) {
        // Number 0 means none, as after clearRow, so the cell stays empty.
        if (rw.number != 0) out += std::to_string(rw.number);
        return;
    }
    if (rw.record < 0 || !records_) return;
    // An empty column may lie over one-byte fields or past the end of the record: read nothing there.
    const CellFormat format = records_->formats[static_cast<std::size_t>(column)];
    if (format == CellFormat::Empty) return;
    const std::uint32_t v = records_->raw(static_cast<std::size_t>(rw.record), column);
    switch (format) {
        case CellFormat::Empty:
            break;
        case CellFormat::String:
            out += records_->stringAt(v);
            break;
        case CellFormat::Float:
            appendFloatText(out, floatFromBits(v), records_->decimalSeparator);
            break;
        case CellFormat::Decimal:
            // The bits are read as signed, so 0xFFFFFFFF shows as -1.
            appendDecimalText(out, static_cast<std::int32_t>(v));
            break;
        case CellFormat::Hex:
            appendHexText(out, v);
            break;
    }
}

std::string TableGrid::text(int column, int row) const {
    std::string out;
    appendText(out, column, row);
    return out;
}

// Captions raise the revision but never reach the history. For data cells the history is told
// before the text changes. The new text replaces an existing entry or goes in at its sorted place,
// which keeps texts sorted for editedText.
void TableGrid::setText(int column, int r, std::string text) {
    ++revision_;
    if (r == 0) {
        captions_[static_cast<std::size_t>(column)] = std::move(text);
        return;
    }
    if (history_) history_->cellChanging(column, r);
    RowExtra& extra = extraOf(row(r));
    // The row is stamped with the raised revision; rowsChangedSince compares against this.
    extra.changedAt = revision_;
    auto& texts = extra.texts;
    auto it = std::lower_bound(texts.begin(), texts.end(), column,
                               [](const auto& entry, int c) { return entry.first < c; });
    if (it != texts.end() && it->first == column)
        it->second = std::move(text);
    else
        texts.emplace(it, column, std::move(text));
}

// The caption row always counts as set, so a caption is never read as a loaded value.
bool TableGrid::isEdited(int column, int r) const {
    return r == 0 || editedText(row(r), column) != nullptr;
}

// Does nothing, and records nothing, when the cell has no text of its own. Otherwise the history
// is told before the text is erased, and the row is stamped with the new revision; an extra left
// without texts stays.
void TableGrid::clearText(int column, int r) {
    if (r == 0) return;
    Row& rw = row(r);
    if (!rw.extra) return;
    auto& texts = rw.extra->texts;
    auto it = std::lower_bound(texts.begin(), texts.end(), column,
                               [](const auto& entry, int c) { return entry.first < c; });
    if (it == texts.end() || it->first != column) return;
    if (history_) history_->cellChanging(column, r);
    texts.erase(it);
    rw.extra->changedAt = ++revision_;
}

// Empty for captions, the row-number column, rows without a record, cells that were set, and
// columns past fourByteFields.
std::optional<TableGrid::RawCell> TableGrid::rawCell(int column, int r) const {
    if (r == 0 || column == 0 || !records_) return std::nullopt;
    const Row& rw = row(r);
    // Only the four-byte fields have a value; the one-byte fields after them are never decoded.
    if (rw.record < 0 || column > records_->fourByteFields || editedText(rw, column)) return std::nullopt;
    return RawCell{records_->raw(static_cast<std::size_t>(rw.record), column),
                   records_->formats[static_cast<std::size_t>(column)]};
}

const std::vector<TableGrid::ValueRange>& TableGrid::loadedValueRanges() const {
    // Fields placed by their sizes have no ranges: a search tests their texts.
    if (!records_ || !records_->places.empty() || !valueRanges_.empty()) return valueRanges_;
    const LoadedRecords& loaded = *records_;
    // The fields are limited to fourByteFields and to the format entries less the row-number one:
    // fourByteFields 5 with 4 formats gives 3.
    const auto columns = static_cast<std::size_t>(
        std::clamp(loaded.fourByteFields, 0, std::max(static_cast<int>(loaded.formats.size()) - 1, 0)));
    // Start values that any real value replaces.
    std::vector<std::int32_t> low(columns, std::numeric_limits<std::int32_t>::max());
    std::vector<std::int32_t> high(columns, std::numeric_limits<std::int32_t>::min());
    std::vector<std::uint32_t> lowUnsigned(columns, std::numeric_limits<std::uint32_t>::max());
    std::vector<std::uint32_t> highUnsigned(columns, 0);
    // Record by record, as the values lie in the file; the inner loop is plain enough to vectorise.
    for (int r = 0; r < loadedCount_; ++r) {
        const char* record =
            loaded.bytes.data() + loaded.recordsOffset + static_cast<std::size_t>(r) * loaded.recordSize;
        for (std::size_t f = 0; f < columns; ++f) {
            // Without places, field f is the 32-bit value at 4 × f, the same one raw() reads for
            // column f + 1.
            const std::uint32_t v = readLittleEndian32(record + 4 * f);
            low[f] = std::min(low[f], static_cast<std::int32_t>(v));
            high[f] = std::max(high[f], static_cast<std::int32_t>(v));
            lowUnsigned[f] = std::min(lowUnsigned[f], v);
            highUnsigned[f] = std::max(highUnsigned[f], v);
        }
    }
    std::vector<ValueRange> ranges(static_cast<std::size_t>(columnCount_));
    // Field f lands in grid column f + 1. With no loaded records every entry keeps its default low
    // > high, so every column reads as having no values.
    if (loadedCount_ > 0)
        for (std::size_t f = 0; f < columns && f + 1 < ranges.size(); ++f)
            ranges[f + 1] = ValueRange{low[f], high[f], lowUnsigned[f], highUnsigned[f]};
    valueRanges_ = std::move(ranges);
    return valueRanges_;
}

// A row whose extra holds only marks, or whose texts were all cleared, still counts as untouched.
std::int32_t TableGrid::untouchedRecord(int r) const {
    const Row& rw = row(r);
    return rw.extra && !rw.extra->texts.empty() ? -1 : rw.record;
}

bool TableGrid::isMarked(int column, int r) const {
    if (r == 0) return false;
    const Row& rw = row(r);
    if (!rw.extra || rw.extra->marks.empty()) return false;
    // Column c is bit c % 64 of word c / 64: column 70 is bit 6 of word 1.
    return (rw.extra->marks[static_cast<std::size_t>(column) / 64] >> (column % 64)) & 1u;
}

void TableGrid::setMarked(int column, int r, bool marked) {
    if (r == 0) return;
    Row& rw = row(r);
    // Unmarking a row without marks allocates nothing.
    if (!marked && (!rw.extra || rw.extra->marks.empty())) return;
    auto& marks = extraOf(rw).marks;
    // Words for every column are made on the first mark: 65 columns need 2.
    if (marks.empty()) marks.assign(static_cast<std::size_t>(columnCount_ + 63) / 64, 0);
    const std::uint64_t bit = std::uint64_t{1} << (column % 64);
    if (marked)
        marks[static_cast<std::size_t>(column) / 64] |= bit;
    else
        marks[static_cast<std::size_t>(column) / 64] &= ~bit;
}

void TableGrid::setRowMarked(int r, bool marked) {
    // Every column, the row-number column included.
    for (int c = 0; c < columnCount_; ++c) setMarked(c, r, marked);
}

bool TableGrid::rowHasMarks(int r) const {
    const Row& rw = row(r);
    if (!rw.extra) return false;
    return std::any_of(rw.extra->marks.begin(), rw.extra->marks.end(),
                       [](std::uint64_t w) { return w != 0; });
}

// Only the marks go; texts and extras stay.
void TableGrid::clearAllMarks() {
    for (auto& rw : rows_)
        if (rw.extra) rw.extra->marks.clear();
}

// The history hears of the row after it exists, by its grid row number.
void TableGrid::appendRow() {
    ++revision_;
    rows_.emplace_back();
    if (history_) history_->rowAdded(rowCount() - 1);
}

// The source is read in its own scope before push_back, because growing rows_ may move it and
// leave the reference dangling. The copy takes the texts and a fresh changedAt, but no marks.
int TableGrid::appendCopyOfRow(int r) {
    ++revision_;
    Row copy;
    {
        const Row& source = row(r);
        copy.record = source.record;
        copy.number = source.number;
        if (source.extra && !source.extra->texts.empty())
            copy.extra = std::make_unique<RowExtra>(RowExtra{source.extra->texts, {}, revision_});
    }
    rows_.push_back(std::move(copy));
    if (history_) history_->rowAdded(rowCount() - 1);
    return rowCount() - 1;
}

// The history is told before the row is erased; data row r lies at index r - 1.
void TableGrid::removeRow(int r) {
    if (history_) history_->rowRemoving(r);
    ++revision_;
    rows_.erase(rows_.begin() + (r - 1));
}

// rowCount counts the caption row, so rowCount 1 keeps no data rows. The revision is raised once
// here, and once more for each row added or removed while a history is attached.
void TableGrid::setRowCount(int rowCount) {
    ++revision_;
    const auto count = static_cast<std::size_t>(std::max(rowCount - 1, 0));
    if (!history_) return rows_.resize(count);
    // One row at a time, from the end, so that the history can put each back where it was.
    while (rows_.size() > count) removeRow(dataRowCount());
    while (rows_.size() < count) appendRow();
}

// Sets record -1 and number 0 and drops the texts, so the row shows nothing. Marks stay, and
// changedAt is left as it was.
void TableGrid::clearRow(int r) {
    ++revision_;
    if (history_) history_->rowClearing(r);
    Row& rw = row(r);
    rw.record = -1;
    rw.number = 0;
    if (rw.extra) rw.extra->texts.clear();
}

void TableGrid::endChange() {
    if (history_) history_->endChange();
}

// Counts rows 1 to min(rowLimit, dataRowCount) whose changedAt is past the given revision. Only
// setText, clearText and appendCopyOfRow of a row with texts stamp changedAt.
int TableGrid::rowsChangedSince(std::uint64_t revision, int rowLimit) const {
    const int last = std::min(rowLimit, dataRowCount());
    int changed = 0;
    for (int r = 1; r <= last; ++r) {
        const Row& rw = row(r);
        if (rw.extra && rw.extra->changedAt > revision) ++changed;
    }
    return changed;
}

}  // namespace rokkel
