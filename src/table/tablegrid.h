#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/files.h"
#include "util/littleendian.h"

namespace rokkel {

class GridHistory;

// How the loader shows a column's raw values.
enum class CellFormat : std::uint8_t { Empty, String, Float, Decimal, Hex };

// Where a field lies in its record, when the definitions gave every field's size.
struct FieldPlace {
    std::uint32_t offset = 0;
    std::uint8_t bytes = 4;   // 1, 2 or 4
    bool isUnsigned = false;  // a field of one or two bytes that holds 0 to 255 or 65535
    bool signExtend = false;  // a signed field of one or two bytes shown in decimal: widened with its sign
};

// The value of a placed field as 32 bits: a smaller field widened by its sign or with zeros, so that its
// decimal or hexadecimal text is the field's own.
inline std::uint32_t placedValue(const char* record, const FieldPlace& place) {
    const auto* at = reinterpret_cast<const unsigned char*>(record + place.offset);
    switch (place.bytes) {
        case 1:
            return place.signExtend ? static_cast<std::uint32_t>(static_cast<std::int8_t>(at[0])) : at[0];
        case 2: {
            const auto v = static_cast<std::uint16_t>(at[0] | at[1] << 8);
            return place.signExtend ? static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) : v;
        }
        default:
            return readLittleEndian32(record + place.offset);
    }
}

// What a table was read from: the file's bytes, kept whole so that untouched cells cost nothing.
struct LoadedRecords {
    ByteBuffer bytes;                // the whole file
    std::size_t recordsOffset = 20;  // where record 0 starts
    std::size_t recordSize = 0;
    // Fields 0..fourByteFields-1 have values. Without places they are 32-bit values at 4 × f and the
    // rest are one-byte fields that are not read; with places every field is read where it lies.
    int fourByteFields = 0;
    std::size_t stringsOffset = 0;  // where the string block starts
    std::size_t stringsSize = 0;
    char decimalSeparator = '.';
    std::vector<CellFormat> formats;  // per grid column; column 0 is the row number
    std::vector<FieldPlace> places;   // per grid column when the definitions sized the fields; else empty

    std::uint32_t raw(std::size_t record, int column) const {
        // Placed fields out of line, so that the common table of four-byte fields stays a single read.
        if (!places.empty()) [[unlikely]]
            return placedRaw(record, column);
        return readLittleEndian32(bytes.data() + recordsOffset + record * recordSize +
                                  4 * static_cast<std::size_t>(column - 1));
    }
    std::uint32_t placedRaw(std::size_t record, int column) const;
    // The width of a field with a value: 4 bytes unless the definitions placed it.
    int fieldBytes(int column) const {
        return places.empty() ? 4 : places[static_cast<std::size_t>(column)].bytes;
    }
    std::string_view stringAt(std::uint32_t offset) const;
};

// The table as a grid of texts: row 0 holds the captions, column 0 the row numbers, record i is row i + 1
// and field f column f + 1. Loaded cells keep their raw value and are turned into text only when asked;
// a cell that is set holds its own text. Rows are small handles so that inserting and deleting is cheap.
class TableGrid {
public:
    TableGrid(int columnCount, int rowCount);
    // The table of a file: rowCount - 1 rows numbered from 1, the first loadedCount of them showing the
    // loaded records, the others only their number.
    TableGrid(std::shared_ptr<const LoadedRecords> records, int loadedCount, int rowCount,
              std::vector<std::string> captions);

    int columnCount() const { return columnCount_; }
    int rowCount() const { return static_cast<int>(rows_.size()) + 1; }
    int dataRowCount() const { return static_cast<int>(rows_.size()); }

    // Cell texts; (c, 0) are the captions.
    std::string text(int column, int row) const;
    void appendText(std::string& out, int column, int row) const;
    void setText(int column, int row, std::string text);
    bool isEdited(int column, int row) const;
    // Forgets the text set in a data cell, which then shows what was loaded again (undo of its first edit).
    void clearText(int column, int row);

    // A loaded cell that nobody has set: its raw value and the format it was loaded with. The one-byte
    // fields have none.
    struct RawCell {
        std::uint32_t value;
        CellFormat format;
    };
    std::optional<RawCell> rawCell(int column, int row) const;
    const LoadedRecords* loadedRecords() const { return records_.get(); }
    // The least and greatest value the loaded records hold in a column, read as signed and as unsigned
    // 32-bit numbers; a column without values (column 0, the one-byte fields) has low > high. The loaded
    // values never change, so this holds for every cell nobody has set, whatever happens to the rows.
    struct ValueRange {
        std::int32_t low = 1;
        std::int32_t high = 0;
        std::uint32_t lowUnsigned = 1;
        std::uint32_t highUnsigned = 0;
    };
    // Worked out from every loaded record on first use (one pass over the file), then kept; indexed by
    // grid column. Empty without loaded records.
    const std::vector<ValueRange>& loadedValueRanges() const;
    // The loaded record behind a row none of whose cells has been set; -1 otherwise.
    std::int32_t untouchedRecord(int row) const;
    // The loaded record behind a row, whatever was set in it; -1 for none.
    std::int32_t loadedRecord(int r) const { return row(r).record; }
    // The columns of a row whose cells were set: editedColumnCount() of them, in increasing order, and the
    // texts they were set to.
    int editedColumnCount(int r) const {
        const Row& rw = row(r);
        return rw.extra ? static_cast<int>(rw.extra->texts.size()) : 0;
    }
    int editedColumn(int r, int i) const { return row(r).extra->texts[static_cast<std::size_t>(i)].first; }
    const std::string& editedColumnText(int r, int i) const {
        return row(r).extra->texts[static_cast<std::size_t>(i)].second;
    }

    // Marks (rows >= 1).
    bool isMarked(int column, int row) const;
    void setMarked(int column, int row, bool marked);
    void setRowMarked(int row, bool marked);
    bool rowHasMarks(int row) const;
    void clearAllMarks();

    // Row changes; rows are data-row numbers >= 1.
    void appendRow();
    // Appends a row that holds what row holds (its loaded record and the texts set in it) but none of its
    // marks, and returns it. The copy keeps the raw values, so it saves to the same bytes.
    int appendCopyOfRow(int row);
    void removeRow(int row);
    // Keeps the first rowCount - 1 data rows and adds empty ones up to it.
    void setRowCount(int rowCount);
    // Empties every cell of the row, its row number included; marks stay.
    void clearRow(int row);

    // The history that keeps what every change of the data cells and rows replaced (see gridhistory.h);
    // nullptr while nothing is recorded. Captions and marks are not recorded.
    GridHistory* history() const { return history_; }
    // Ends the change being recorded: everything changed since the last end becomes one undo step.
    void endChange();
    // Counts the changes to texts and rows (marks are not changes): equal counts mean the same table.
    std::uint64_t revision() const { return revision_; }
    // How many of the first rowLimit rows had a text set or cleared after the given revision.
    int rowsChangedSince(std::uint64_t revision, int rowLimit) const;

private:
    friend class GridHistory;

    struct RowExtra {
        std::vector<std::pair<int, std::string>> texts;  // sorted by column
        std::vector<std::uint64_t> marks;                // one bit per column, empty when none
        std::uint64_t changedAt = 0;                     // the revision of its last text change
    };
    struct Row {
        std::int32_t record = -1;  // the loaded record behind the row, or -1
        std::uint32_t number = 0;  // the row number shown in column 0, 0 for none
        std::unique_ptr<RowExtra> extra;
    };

    Row& row(int r) { return rows_[static_cast<std::size_t>(r - 1)]; }
    const Row& row(int r) const { return rows_[static_cast<std::size_t>(r - 1)]; }
    static const std::string* editedText(const Row& row, int column);
    RowExtra& extraOf(Row& row);

    int columnCount_ = 0;
    std::vector<std::string> captions_;
    std::vector<Row> rows_;
    std::shared_ptr<const LoadedRecords> records_;
    int loadedCount_ = 0;
    mutable std::vector<ValueRange> valueRanges_;  // filled by loadedValueRanges()
    std::uint64_t revision_ = 0;
    GridHistory* history_ = nullptr;
};

// Makes what is changed in the grid during its lifetime one undo step, also when the change stops
// half-way: what it did before the failure stays changed and is taken back as one.
class UndoStep {
public:
    explicit UndoStep(TableGrid& grid) : grid_(grid) { grid_.endChange(); }
    ~UndoStep() { grid_.endChange(); }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    TableGrid& grid_;
};

}  // namespace rokkel
