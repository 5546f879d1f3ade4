#include "table/dbcwriter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "table/dbcreader.h"
#include "util/error.h"
#include "util/files.h"
#include "util/littleendian.h"
#include "util/numbers.h"
#include "util/text.h"
#include "util/writebehind.h"

namespace rokkel {

namespace {

// The new string block: offset 0 is the empty string, every other text is stored once. The dictionary
// keeps no copies of the texts: its slots hold where each text lies in the block being built.
class StringBlock {
public:
    explicit StringBlock(std::size_t expectedBytes) : block_(1, '\0') {
        // Room for the loaded block and some texts set since, so that edits rarely make it move.
        block_.reserve(expectedBytes + expectedBytes / 16 + 4096);
        // About one distinct text per twenty bytes of a loaded block; the table grows when there are more.
        std::size_t slots = 1024;
        while (slots < expectedBytes / 10) slots *= 2;
        slots_.assign(slots, Slot{});
    }

    // A text the user typed or a command set: without its outer blanks and control characters.
    std::uint32_t offsetOf(std::string_view text) { return offsetOfExact(trimBlanks(text)); }

    // A text as it was read from the file: kept byte for byte, outer blanks included.
    std::uint32_t offsetOfExact(std::string_view text) {
        if (text.empty()) return 0;
        const std::size_t hash = std::hash<std::string_view>{}(text);
        std::size_t i = hash & (slots_.size() - 1);
        for (; slots_[i].offset != 0; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[i];
            if (slot.length == text.size() &&
                std::memcmp(block_.data() + slot.offset, text.data(), text.size()) == 0)
                return slot.offset;
        }
        const auto offset = static_cast<std::uint32_t>(block_.size());
        block_.append(text);
        block_ += '\0';
        slots_[i] = Slot{offset, static_cast<std::uint32_t>(text.size())};
        if (++used_ * 2 > slots_.size()) grow();
        return offset;
    }
    const std::string& bytes() const { return block_; }

private:
    struct Slot {
        std::uint32_t offset = 0;  // 0: free
        std::uint32_t length = 0;
    };

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.offset == 0) continue;
            const std::size_t hash =
                std::hash<std::string_view>{}(std::string_view(block_.data() + slot.offset, slot.length));
            std::size_t i = hash & (slots_.size() - 1);
            while (slots_[i].offset != 0) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = slot;
        }
    }

    std::string block_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// Where the strings of the loaded block went in the new one. The same offset gives the same text, and the
// new block holds each text once, so a text met again is found again by the new block's own dictionary.
// A bitmap of one bit per byte of the loaded block, small enough to stay in the processor's cache, spares
// most lookups: it marks the offsets whose text stayed where it was (a block written in order of first use
// keeps most texts in place).
class MovedStrings {
public:
    MovedStrings(const LoadedRecords* loaded, StringBlock& strings)
        : loaded_(loaded),
          strings_(strings),
          zeroIsEmpty_(!loaded || loaded->stringsSize == 0 ||
                       loaded->bytes.data()[loaded->stringsOffset] == 0),
          kept_(loaded ? loaded->stringsSize / 64 + 1 : 0, 0) {}

    std::uint32_t offsetOf(std::uint32_t old) {
        // Most string cells of most tables are empty: offset 0 stays 0 when it names the empty string.
        if (old == 0 && zeroIsEmpty_) return 0;
        if (old == 0 || !loaded_ || old >= loaded_->stringsSize)
            return strings_.offsetOfExact(loaded_ ? loaded_->stringAt(old) : std::string_view());
        const std::uint64_t bit = std::uint64_t{1} << (old % 64);
        if (kept_[old / 64] & bit) return old;
        const std::uint32_t moved = strings_.offsetOfExact(loaded_->stringAt(old));
        if (moved == old) kept_[old / 64] |= bit;
        return moved;
    }

private:
    const LoadedRecords* loaded_;
    StringBlock& strings_;
    bool zeroIsEmpty_;
    std::vector<std::uint64_t> kept_;  // per loaded offset: its text stayed there
};

// Whether a loaded value can go back as it is: the column is still of the type it was shown as.
bool rawFits(CellFormat format, std::uint8_t dataType) {
    switch (format) {
        case CellFormat::Decimal:
        case CellFormat::Hex:
            return dataType == kDataTypeInteger;
        case CellFormat::Float:
            return dataType == kDataTypeFloat;
        case CellFormat::String:
            return dataType == kDataTypeString;
        case CellFormat::Empty:
            return dataType == kDataTypeNone;
    }
    return false;
}

std::uint32_t parseCell(std::string_view text, const TFieldTypesRecord& entry, char decimalSeparator,
                        StringBlock& strings) {
    switch (entry.DataType) {
        case kDataTypeString:
            return strings.offsetOf(text);
        case kDataTypeFloat:
            return floatBits(floatFromText(text, decimalSeparator));
        case kDataTypeInteger:
            if (entry.Hex) return static_cast<std::uint32_t>(integerFromText(std::string("$").append(text)));
            return static_cast<std::uint32_t>(integerFromText(text));
        default:
            // A column of an unknown kind shows nothing; what the user typed into it is read as an integer,
            // and an empty cell is 0.
            if (trimBlanks(text).empty()) return 0;
            return static_cast<std::uint32_t>(integerFromText(text));
    }
}

// Puts a value that was typed or set into a field of one or two bytes, refusing what does not fit rather
// than cutting it: a signed field takes -128 to 127 (-32768 to 32767), an unsigned one or one shown in
// hexadecimal 0 to 255 (65535).
void putSmall(char* at, std::uint32_t value, const FieldPlace& place, bool hex, std::string_view text,
              int column, const TFieldTypesRecord& entry) {
    const auto v = static_cast<std::int32_t>(value);
    const std::int32_t bits = 8 * place.bytes;
    const bool fromZero = place.isUnsigned || hex;
    const std::int32_t low = fromZero ? 0 : -(1 << (bits - 1));
    const std::int32_t high = fromZero ? (1 << bits) - 1 : (1 << (bits - 1)) - 1;
    if (v < low || v > high) {
        std::string range = hex ? (place.bytes == 1 ? "0 to FF" : "0 to FFFF")
                                : std::to_string(low) + " to " + std::to_string(high);
        throw Error("'" + std::string(text) + "' does not fit field " + std::to_string(column - 1) + " (\"" +
                    entry.Name + "\"), which is " + std::to_string(place.bytes) +
                    (place.bytes == 1 ? " byte" : " bytes") + " wide and takes " + range + ".");
    }
    at[0] = static_cast<char>(value & 0xFF);
    if (place.bytes == 2) at[1] = static_cast<char>((value >> 8) & 0xFF);
}

// The file of the grid, handed to `out` in pieces from the start: a header of zeros first, then the
// records, a run at a time in buffers `out` lends, then the string block. `out` may still be writing a
// piece when it takes the next; what is handed over stays as it is until the end. Returns the header to
// put in place of the zeros, as its string block size is known only at the end.
template <typename Out>
std::array<char, kDbcHeaderSize> writeDbc(const TableGrid& grid, const FieldDefinitionTable& definitions,
                                          char decimalSeparator, Progress& progress, Out& out) {
    const int fieldCount = grid.columnCount() - 1;
    // The definitions describe at most kMaxFields columns; a wider grid has no kinds to be written by.
    if (fieldCount > kMaxFields)
        throw Error("The table has " + std::to_string(fieldCount) + " fields; Rokkel writes at most " +
                    std::to_string(kMaxFields) + ".");
    const int recordCount = grid.dataRowCount();
    const LoadedRecords* loaded = grid.loadedRecords();
    // A table whose fields were placed by their sizes goes back in the same places, every field at its
    // size; any other is written four bytes a field.
    const std::vector<FieldPlace>* places =
        loaded && !loaded->places.empty() &&
                loaded->places.size() == static_cast<std::size_t>(grid.columnCount())
            ? &loaded->places
            : nullptr;
    const std::size_t recordSize = places ? loaded->recordSize : 4 * static_cast<std::size_t>(fieldCount);
    auto offsetOf = [places](int c) {
        return places ? (*places)[static_cast<std::size_t>(c)].offset : 4 * static_cast<std::size_t>(c - 1);
    };

    static constexpr std::array<char, kDbcHeaderSize> kZeros{};
    out.append(std::string_view(kZeros.data(), kZeros.size()));
    std::array<char, kDbcHeaderSize> header{};
    writeLittleEndian32(header.data(), kDbcMagic);
    writeLittleEndian32(header.data() + 4, static_cast<std::uint32_t>(recordCount));
    writeLittleEndian32(header.data() + 8, static_cast<std::uint32_t>(fieldCount));
    writeLittleEndian32(header.data() + 12, static_cast<std::uint32_t>(recordSize));

    // Columns whose loaded values go back as they are; string columns get new offsets. A loaded row of the
    // same layout is copied whole and only those columns and the cells that were set are looked at again.
    const bool sameLayout =
        loaded && loaded->recordSize == recordSize && loaded->fourByteFields == fieldCount;
    // Texts and floats take four bytes; a narrower field is an integer or shows nothing.
    for (int c = 1; places && c <= fieldCount; ++c) {
        const TFieldTypesRecord& entry = definitions[static_cast<std::size_t>(c)];
        const int bytes = (*places)[static_cast<std::size_t>(c)].bytes;
        if (bytes != 4 && (entry.DataType == kDataTypeString || entry.DataType == kDataTypeFloat))
            throw Error("Field " + std::to_string(c - 1) + " (\"" + entry.Name + "\") is " +
                        std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes") + " wide and cannot be " +
                        entry.Kind + ", which takes four bytes.");
    }
    // The loaded strings of an untouched row need only their new offsets, read straight from the record.
    // Columns are revisited in order, as the string block holds texts in order of first use.
    struct Revisit {
        int column;
        bool movedString;
        std::size_t offset;
    };
    std::vector<Revisit> revisit;
    for (int c = 1; sameLayout && c <= fieldCount; ++c) {
        const CellFormat format = loaded->formats[static_cast<std::size_t>(c)];
        const bool fits = rawFits(format, definitions[static_cast<std::size_t>(c)].DataType);
        if (!fits || format == CellFormat::String) revisit.push_back({c, fits, offsetOf(c)});
    }

    StringBlock strings(loaded ? loaded->stringsSize : 0);
    MovedStrings moved(loaded, strings);
    std::string text;
    // The records go out a run at a time: buffers of about a megabyte, whatever the table's size.
    const std::size_t rowsPerRun =
        recordSize == 0 ? 1 : std::max<std::size_t>(1, (std::size_t{1} << 20) / recordSize);
    char* run = nullptr;
    char* record = nullptr;
    // A cell whose value is read from its text.
    auto writeText = [&](int c, std::string_view cellText) {
        const TFieldTypesRecord& entry = definitions[static_cast<std::size_t>(c)];
        const FieldPlace* place = places ? &(*places)[static_cast<std::size_t>(c)] : nullptr;
        char* at = record + offsetOf(c);
        const std::uint32_t value = parseCell(cellText, entry, decimalSeparator, strings);
        if (place && place->bytes != 4)
            return putSmall(at, value, *place, entry.DataType == kDataTypeInteger && entry.Hex, cellText, c,
                            entry);
        writeLittleEndian32(at, value);
    };
    auto writeCell = [&](int c, int r) {
        const TFieldTypesRecord& entry = definitions[static_cast<std::size_t>(c)];
        auto raw = grid.rawCell(c, r);
        if (!raw || !rawFits(raw->format, entry.DataType)) {
            text.clear();
            grid.appendText(text, c, r);
            return writeText(c, text);
        }
        const std::uint32_t value = raw->format == CellFormat::String ? moved.offsetOf(raw->value) : raw->value;
        const FieldPlace* place = places ? &(*places)[static_cast<std::size_t>(c)] : nullptr;
        char* at = record + offsetOf(c);
        if (place && place->bytes == 1) {
            at[0] = static_cast<char>(value & 0xFF);
        } else if (place && place->bytes == 2) {
            at[0] = static_cast<char>(value & 0xFF);
            at[1] = static_cast<char>((value >> 8) & 0xFF);
        } else {
            writeLittleEndian32(at, value);
        }
    };

    // A row that comes out exactly as it was read (nothing set in it, its strings at the offsets they had)
    // goes to the file straight from the loaded bytes, a span of consecutive records at a time, without a
    // copy through the run buffer. Either the span or the run holds what is still to go out, never both.
    const bool onlyStringsMove = std::all_of(revisit.begin(), revisit.end(),
                                             [](const Revisit& revisited) { return revisited.movedString; });
    const char* span = nullptr;
    std::size_t spanBytes = 0;
    std::size_t inRun = 0;
    auto flushSpan = [&] {
        if (spanBytes > 0) out.append(std::string_view(span, spanBytes));
        spanBytes = 0;
    };
    auto flushRun = [&] {
        if (inRun > 0) out.appendBuffer(inRun * recordSize);
        inRun = 0;
    };

    progress.setMaximum(recordCount);
    for (int r = 1; r <= recordCount; ++r) {
        progress.setPosition(r);
        const std::int32_t source = sameLayout ? grid.loadedRecord(r) : -1;
        if (source >= 0 && onlyStringsMove && grid.editedColumnCount(r) == 0) {
            const char* from =
                loaded->bytes.data() + loaded->recordsOffset + static_cast<std::size_t>(source) * recordSize;
            // The strings are looked up in column order, so the block keeps the order of first use; a row
            // that differs after all goes the long way below, which finds the same strings again.
            const bool same = std::all_of(revisit.begin(), revisit.end(), [&](const Revisit& revisited) {
                const std::uint32_t old = readLittleEndian32(from + revisited.offset);
                return moved.offsetOf(old) == old;
            });
            if (same) {
                if (spanBytes == 0 || span + spanBytes != from) {
                    flushSpan();
                    flushRun();
                    span = from;
                }
                spanBytes += recordSize;
                continue;
            }
        }
        flushSpan();
        if (inRun == 0) run = out.buffer(rowsPerRun * recordSize);
        record = run + inRun * recordSize;
        if (source >= 0) {
            if (recordSize > 0)
                std::memcpy(record,
                            loaded->bytes.data() + loaded->recordsOffset +
                                static_cast<std::size_t>(source) * recordSize,
                            recordSize);
            // Then, in column order, the cells that were set and the columns to revisit.
            const int edits = grid.editedColumnCount(r);
            int edit = 0;
            auto nextEdited = [&] { return edit < edits ? grid.editedColumn(r, edit) : fieldCount + 1; };
            auto writeEdited = [&](int c) {
                if (c > 0) writeText(c, grid.editedColumnText(r, edit));
            };
            for (const Revisit& revisited : revisit) {
                for (int c = nextEdited(); c < revisited.column; ++edit, c = nextEdited()) writeEdited(c);
                if (nextEdited() == revisited.column) {
                    writeEdited(revisited.column);
                    ++edit;
                } else if (!revisited.movedString) {
                    writeCell(revisited.column, r);
                } else {
                    char* at = record + revisited.offset;
                    writeLittleEndian32(at, moved.offsetOf(readLittleEndian32(at)));
                }
            }
            for (int c = nextEdited(); c <= fieldCount; ++edit, c = nextEdited()) writeEdited(c);
        } else {
            for (int c = 1; c <= fieldCount; ++c) writeCell(c, r);
        }
        if (++inRun == rowsPerRun) flushRun();
    }
    flushSpan();
    flushRun();
    writeLittleEndian32(header.data() + 16, static_cast<std::uint32_t>(strings.bytes().size()));
    out.append(std::string_view(strings.bytes()));
    out.finish();
    return header;
}

// Pieces appended to a string as they come.
class StringOut {
public:
    explicit StringOut(std::string& text) : text_(text) {}
    void append(std::string_view bytes) { text_.append(bytes); }
    char* buffer(std::size_t size) {
        if (buffer_.size() < size) buffer_.resize(size);
        return buffer_.data();
    }
    void appendBuffer(std::size_t size) { text_.append(buffer_.data(), size); }
    void finish() {}

private:
    std::string& text_;
    std::vector<char> buffer_;
};

}  // namespace

std::string buildDbcBytes(const TableGrid& grid, const FieldDefinitionTable& definitions,
                          char decimalSeparator, Progress& progress) {
    std::string text;
    if (const LoadedRecords* loaded = grid.loadedRecords())
        text.reserve(kDbcHeaderSize +
                     std::max(4 * static_cast<std::size_t>(grid.columnCount() - 1), loaded->recordSize) *
                         static_cast<std::size_t>(grid.dataRowCount()) +
                     loaded->stringsSize + 1);
    StringOut out(text);
    const auto header = writeDbc(grid, definitions, decimalSeparator, progress, out);
    std::memcpy(text.data(), header.data(), header.size());
    return text;
}

void SaveDbc(const std::filesystem::path& path, const TableGrid& grid,
             const FieldDefinitionTable& definitions, char decimalSeparator, Progress& progress) {
    SafeFile file(path);
    std::array<char, kDbcHeaderSize> header;
    {
        // The records are copied into the file while the next ones are made.
        WriteBehind out(file);
        header = writeDbc(grid, definitions, decimalSeparator, progress, out);
    }
    file.overwrite(0, std::string_view(header.data(), header.size()));
    file.commit();
}

}  // namespace rokkel
