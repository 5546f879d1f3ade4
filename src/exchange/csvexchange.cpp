#include "exchange/csvexchange.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "exchange/commatext.h"
#include "table/tablegrid.h"
#include "util/files.h"
#include "util/littleendian.h"
#include "util/numbers.h"

namespace rokkel {

namespace {

// Whether the loaded cells of a column show texts that never need quotes: numbers, whose characters are
// digits, signs, letters and the decimal separator.
bool plainNumbers(const LoadedRecords& loaded, int column) {
    switch (loaded.formats[static_cast<std::size_t>(column)]) {
        case CellFormat::Decimal:
        case CellFormat::Hex:
            return true;
        case CellFormat::Float: {
            const auto separator = static_cast<unsigned char>(loaded.decimalSeparator);
            return separator > 32 && separator != ',' && separator != '"';
        }
        default:
            return false;
    }
}

// Writes the lines of rows, remembering what all rows share: the columns' formats, and the texts of the
// float values met lately (tables repeat their values a lot, and a float is dear to write out).
class RowLines {
public:
    explicit RowLines(const TableGrid& grid, bool manyRows = false)
        : grid_(grid), loaded_(grid.loadedRecords()) {
        if (!loaded_) return;
        if (manyRows) knownFloats_.resize(std::size_t{1} << kKnownFloatBits);
        plain_.resize(loaded_->formats.size());
        for (std::size_t c = 1; c < plain_.size(); ++c)
            plain_[c] = plainNumbers(*loaded_, static_cast<int>(c));
    }

    void append(std::string& out, int row) {
        // Fields placed by their sizes are read through the grid; the others straight from the record.
        const std::int32_t record =
            loaded_ && row > 0 && static_cast<std::size_t>(grid_.columnCount()) <= loaded_->formats.size() &&
                    loaded_->places.empty()
                ? grid_.untouchedRecord(row)
                : -1;
        if (record < 0) {
            appendEach(out, row);
            return;
        }
        // A row nobody changed: its cells straight from the record.
        grid_.appendText(out, 0, row);
        const char* bytes = loaded_->bytes.data() + loaded_->recordsOffset +
                            static_cast<std::size_t>(record) * loaded_->recordSize;
        for (int c = 1; c < grid_.columnCount(); ++c) {
            out += ',';
            const auto column = static_cast<std::size_t>(c);
            const CellFormat format = loaded_->formats[column];
            if (format == CellFormat::Empty) continue;
            const std::uint32_t v = readLittleEndian32(bytes + 4 * (column - 1));
            const std::size_t start = out.size();
            switch (format) {
                case CellFormat::Empty:
                    break;
                case CellFormat::Decimal:
                    appendDecimalText(out, static_cast<std::int32_t>(v));
                    break;
                case CellFormat::Hex:
                    appendHexText(out, v);
                    break;
                case CellFormat::Float:
                    appendFloat(out, v);
                    if (!plain_[column]) quoteCommaItemFrom(out, start);
                    break;
                case CellFormat::String:
                    out += loaded_->stringAt(v);
                    quoteCommaItemFrom(out, start);
                    break;
            }
        }
    }

private:
    void appendEach(std::string& out, int row) {
        const LoadedRecords* loaded = row > 0 ? loaded_ : nullptr;
        for (int c = 0; c < grid_.columnCount(); ++c) {
            if (c > 0) out += ',';
            // The cell's text goes straight into the line and is quoted there only when it must be.
            const std::size_t start = out.size();
            grid_.appendText(out, c, row);
            if (loaded && c > 0 && plainNumbers(*loaded, c) && !grid_.isEdited(c, row)) continue;
            quoteCommaItemFrom(out, start);
        }
    }

    void appendFloat(std::string& out, std::uint32_t bits) {
        if (knownFloats_.empty()) {
            appendFloatText(out, floatFromBits(bits), loaded_->decimalSeparator);
            return;
        }
        KnownFloat& known = knownFloats_[(bits * 0x9E3779B1u) >> (32 - kKnownFloatBits)];
        if (!known.filled || known.bits != bits) {
            std::string text;
            appendFloatText(text, floatFromBits(bits), loaded_->decimalSeparator);
            known.filled = text.size() <= sizeof known.text;
            if (!known.filled) {
                out += text;
                return;
            }
            known.bits = bits;
            known.length = static_cast<std::uint8_t>(text.size());
            std::memcpy(known.text, text.data(), text.size());
        }
        out.append(known.text, known.length);
    }

    struct KnownFloat {
        std::uint32_t bits = 0;
        bool filled = false;
        std::uint8_t length = 0;
        char text[26] = {};
    };
    static constexpr int kKnownFloatBits = 12;

    const TableGrid& grid_;
    const LoadedRecords* loaded_;
    std::vector<char> plain_;              // per column: loaded values never need quotes
    std::vector<KnownFloat> knownFloats_;  // only when many rows are written
};

}  // namespace

void appendCsvRowLine(std::string& out, const TableGrid& grid, int row) {
    RowLines(grid).append(out, row);
}

std::string csvRowLine(const TableGrid& grid, int row) {
    std::string line;
    appendCsvRowLine(line, grid, row);
    return line;
}

std::vector<std::string> exportAllLines(const TableGrid& grid, Progress& progress) {
    const int rows = grid.rowCount();
    progress.setMaximum(rows - 1);
    std::vector<std::string> lines(static_cast<std::size_t>(rows));
    std::size_t lastSize = 0;
    RowLines writer(grid, true);
    for (int r = 0; r < rows; ++r) {
        progress.setPosition(r);
        // Rows of a table are much alike in length: room for the last one's line saves most regrowing.
        std::string& line = lines[static_cast<std::size_t>(r)];
        line.reserve(lastSize + lastSize / 8);
        writer.append(line, r);
        lastSize = line.size();
    }
    return lines;
}

std::string exportAllText(const TableGrid& grid, Progress& progress) {
    const int rows = grid.rowCount();
    progress.setMaximum(rows - 1);
    std::string text;
    RowLines lines(grid, true);
    for (int r = 0; r < rows; ++r) {
        progress.setPosition(r);
        // Rows of a table are much alike in length: once a few are in, room for all of them at that rate
        // saves most regrowing of a text that may run to hundreds of megabytes.
        if (r == 16) text.reserve(text.size() / 16 * static_cast<std::size_t>(rows) * 17 / 16);
        lines.append(text, r);
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> exportSelectedLines(TableGrid& grid, Progress& progress) {
    std::vector<std::string> lines;
    const int rows = grid.rowCount();
    progress.setMaximum(rows);
    for (int r = 1; r < rows; ++r) {
        progress.setPosition(r);
        if (!grid.rowHasMarks(r)) continue;
        bool selected = false;
        for (int c = 2; c < grid.columnCount(); ++c) {
            if (!grid.isMarked(c, r)) continue;
            grid.setMarked(c, r, false);
            selected = true;
        }
        if (selected) lines.push_back(csvRowLine(grid, r));
    }
    return lines;
}

void importCsvLines(TableGrid& grid, const std::vector<std::string>& lines, Progress& progress) {
    const int count = static_cast<int>(lines.size());
    grid.setRowCount(std::max(count, 2));
    if (count < 2) grid.clearRow(1);
    progress.setMaximum(std::max(count - 1, 0));
    for (int r = 1; r < count; ++r) {
        progress.setPosition(r);
        putCommaTextIntoRow(grid, r, lines[static_cast<std::size_t>(r)]);
    }
}

void importCsvText(TableGrid& grid, std::string_view text, Progress& progress) {
    importCsvLines(grid, splitLines(text), progress);
}

}  // namespace rokkel
