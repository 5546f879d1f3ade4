#include "table/dbcwriter.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "table/dbcreader.h"
#include "util/error.h"
#include "util/files.h"
#include "util/littleendian.h"
#include "util/numbers.h"
#include "util/text.h"

namespace rokkel {

namespace {

constexpr std::uint32_t kUnset = 0xFFFFFFFF;

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The new string block: offset 0 is the empty string, every other text is stored once.
class StringBlock {
public:
    StringBlock() : block_(1, '\0') {}

    // A text the user typed or a command set: without its outer blanks and control characters.
    std::uint32_t offsetOf(std::string_view text) { return offsetOfExact(trimBlanks(text)); }

    // A text as it was read from the file: kept byte for byte, outer blanks included.
    std::uint32_t offsetOfExact(std::string_view text) {
        if (text.empty()) return 0;
        if (auto it = offsets_.find(text); it != offsets_.end()) return it->second;
        auto offset = static_cast<std::uint32_t>(block_.size());
        block_.append(text);
        block_ += '\0';
        offsets_.emplace(std::string(text), offset);
        return offset;
    }
    const std::string& bytes() const { return block_; }

private:
    std::string block_;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> offsets_;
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

}  // namespace

std::string buildDbcBytes(const TableGrid& grid, const FieldDefinitionTable& definitions,
                          char decimalSeparator, Progress& progress) {
    const int fieldCount = grid.columnCount() - 1;
    // The definitions describe at most kMaxFields columns; a wider grid has no kinds to be written by.
    if (fieldCount > kMaxFields)
        throw Error("The table has " + std::to_string(fieldCount) + " fields; Rokkel writes at most " +
                    std::to_string(kMaxFields) + ".");
    const int recordCount = grid.dataRowCount();
    const std::size_t recordSize = 4 * static_cast<std::size_t>(fieldCount);
    const LoadedRecords* loaded = grid.loadedRecords();

    // Room for the string block too, so that appending it does not move the records (as large as the loaded
    // block, which it usually is).
    std::string out;
    const std::size_t recordsEnd = kDbcHeaderSize + recordSize * static_cast<std::size_t>(recordCount);
    out.reserve(recordsEnd + (loaded ? loaded->stringsSize : 0) + 1);
    out.resize(recordsEnd, '\0');
    writeLittleEndian32(out.data(), kDbcMagic);
    writeLittleEndian32(out.data() + 4, static_cast<std::uint32_t>(recordCount));
    writeLittleEndian32(out.data() + 8, static_cast<std::uint32_t>(fieldCount));
    writeLittleEndian32(out.data() + 12, static_cast<std::uint32_t>(recordSize));

    // Columns whose loaded values go back as they are; string columns get new offsets. An untouched loaded
    // row of the same layout is copied whole and only those columns are looked at again.
    const bool sameLayout =
        loaded && loaded->recordSize == recordSize && loaded->fourByteFields == fieldCount;
    std::vector<int> revisit;
    for (int c = 1; sameLayout && c <= fieldCount; ++c) {
        const CellFormat format = loaded->formats[static_cast<std::size_t>(c)];
        if (format == CellFormat::String ||
            !rawFits(format, definitions[static_cast<std::size_t>(c)].DataType))
            revisit.push_back(c);
    }

    StringBlock strings;
    // Each loaded string offset is looked up in the new block once; the same offset gives the same text.
    std::vector<std::uint32_t> newOffsetOf(loaded ? loaded->stringsSize : 0, kUnset);
    auto offsetOfLoaded = [&](std::uint32_t old) {
        if (old >= newOffsetOf.size()) return strings.offsetOfExact(loaded->stringAt(old));
        std::uint32_t& known = newOffsetOf[old];
        if (known == kUnset) known = strings.offsetOfExact(loaded->stringAt(old));
        return known;
    };
    std::string text;
    auto writeCell = [&](int c, int r, std::size_t at) {
        const TFieldTypesRecord& entry = definitions[static_cast<std::size_t>(c)];
        std::uint32_t value;
        if (auto raw = grid.rawCell(c, r); raw && rawFits(raw->format, entry.DataType)) {
            value = raw->format == CellFormat::String ? offsetOfLoaded(raw->value) : raw->value;
        } else {
            text.clear();
            grid.appendText(text, c, r);
            value = parseCell(text, entry, decimalSeparator, strings);
        }
        writeLittleEndian32(out.data() + at, value);
    };

    progress.setMaximum(recordCount);
    std::size_t at = kDbcHeaderSize;
    for (int r = 1; r <= recordCount; ++r, at += recordSize) {
        progress.setPosition(r);
        const std::int32_t record = sameLayout ? grid.untouchedRecord(r) : -1;
        if (record >= 0) {
            std::memcpy(
                out.data() + at,
                loaded->bytes.data() + loaded->recordsOffset + static_cast<std::size_t>(record) * recordSize,
                recordSize);
            for (int c : revisit) writeCell(c, r, at + 4 * static_cast<std::size_t>(c - 1));
        } else {
            for (int c = 1; c <= fieldCount; ++c) writeCell(c, r, at + 4 * static_cast<std::size_t>(c - 1));
        }
    }
    writeLittleEndian32(out.data() + 16, static_cast<std::uint32_t>(strings.bytes().size()));
    out += strings.bytes();
    return out;
}

void SaveDbc(const std::filesystem::path& path, const TableGrid& grid,
             const FieldDefinitionTable& definitions, char decimalSeparator, Progress& progress) {
    SafeFile file(path);
    file.commit(buildDbcBytes(grid, definitions, decimalSeparator, progress));
}

}  // namespace rokkel
