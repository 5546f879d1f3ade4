/*
 * Reads the bytes of a WDBC file into a TableGrid backed by a shared LoadedRecords object that
 * keeps the bytes. Every public overload ends in readDbc. readDbc checks the header, fills the
 * definitions through the loader and places the fields, either by the sizes the definitions give
 * (placeFields) or by a split into four-byte and one-byte fields (fourByteFieldCount). It then
 * checks each record's string offsets before building the grid. Damaged files come back as problem
 * and notice texts; only the loader or the file reading can throw.
 */
#include "table/dbcreader.h"

#include <algorithm>

#include "util/files.h"
#include "util/littleendian.h"

namespace rokkel {

namespace {

// More records than any real table has; a header asking for more is damaged.
constexpr std::uint64_t kMaxRecords = 16'777'216;
// Records of zero bytes take no room in the file, so the file cannot vouch for their count.
constexpr std::uint64_t kMaxEmptyRecords = 1'000'000;

// Kinds other than the three known ones show nothing. Hex is looked at only for integers.
CellFormat formatOf(const TFieldTypesRecord& entry) {
    if (entry.Kind == kKindString) return CellFormat::String;
    if (entry.Kind == kKindFloat) return CellFormat::Float;
    if (entry.Kind == kKindInteger) return entry.Hex ? CellFormat::Hex : CellFormat::Decimal;
    return CellFormat::Empty;
}

// The refused result keeps recognised false, and its grid is the plain empty one.
DbcLoadResult refused(std::string problem) {
    DbcLoadResult result;
    result.grid = emptyTableGrid();
    result.problem = std::move(problem);
    return result;
}

DefinitionLoader definitionLoaderOf(const std::filesystem::path& definitionFile) {
    // The definition file path is copied into the loader. The record size is not used.
    return [definitionFile](FieldDefinitionTable& table, std::uint32_t fieldCount, std::uint32_t) {
        GetIniSettings(table, static_cast<int>(fieldCount), definitionFile);
    };
}

DbcLoadResult readDbc(ByteBuffer fileBytes, FieldDefinitionTable& definitions,
                      const DefinitionLoader& loadDefinitions, char decimalSeparator, Progress& progress);

}  // namespace

std::unique_ptr<TableGrid> emptyTableGrid() {
    auto grid = std::make_unique<TableGrid>(5, 10);
    grid->setText(0, 0, "Index");
    return grid;
}

std::optional<std::uint32_t> fourByteFieldCount(std::uint32_t fieldCount, std::uint32_t recordSize) {
    // The product is computed in 64 bits so that 4 * fieldCount cannot wrap around.
    if (std::uint64_t{recordSize} == 4ull * fieldCount) return fieldCount;
    // Each one-byte field counts once and each four-byte field four times, so recordSize =
    // fieldCount + 3n. For 10 fields in 31 bytes, n = 7: seven four-byte and three one-byte fields
    // make 28 + 3 bytes.
    if (recordSize < fieldCount || (recordSize - fieldCount) % 3 != 0) return std::nullopt;
    std::uint32_t n = (recordSize - fieldCount) / 3;
    // There cannot be more four-byte fields than fields.
    if (n > recordSize / 4 || n > fieldCount) return std::nullopt;
    return n;
}

FieldPlacement placeFields(const FieldDefinitionTable& definitions, std::uint32_t fieldCount,
                           std::uint32_t recordSize) {
    FieldPlacement placement;
    // Only the first kMaxFields definitions are looked at. Definitions are indexed from 1.
    const auto n = std::min<std::uint32_t>(fieldCount, kMaxFields);
    bool given = false;
    // When every size is the default four, the result has no places and no notice.
    for (std::uint32_t c = 1; c <= n && !given; ++c) given = definitions[c].Size != kSizeFour;
    if (!given) return placement;

    static const std::string kNotUsed =
        " The sizes were not used: the fields are read as if the definitions gave none.";
    auto fieldName = [&](std::uint32_t c) {
        // The messages number fields from 0.
        return "field " + std::to_string(c - 1) + " (\"" + definitions[c].Name + "\")";
    };
    // Entry 0 stands for the row-number column and stays unused.
    std::vector<FieldPlace> places(n + 1);
    std::uint64_t offset = 0;
    for (std::uint32_t c = 1; c <= n; ++c) {
        const TFieldTypesRecord& entry = definitions[c];
        const auto size = parseFieldSize(entry.Size);
        if (!size) {
            placement.notice = "The definitions give " + fieldName(c) + " the size \"" + entry.Size +
                               "\"; a size is 4, 2 or 1 bytes, or u2 or u1 for unsigned fields." + kNotUsed;
            return placement;
        }
        // The check goes by DataType, while the message shows the Kind text.
        if (size->bytes != 4 && (entry.DataType == kDataTypeString || entry.DataType == kDataTypeFloat)) {
            placement.notice = "The definitions make " + fieldName(c) + " " + entry.Kind + " of " +
                               std::to_string(size->bytes) + (size->bytes == 1 ? " byte" : " bytes") +
                               "; texts and floats take four bytes." + kNotUsed;
            return placement;
        }
        // Offsets add up in order: the sizes 4, 2 and 1 give the offsets 0, 4 and 6 and a total of
        // 7.
        places[c] = FieldPlace{static_cast<std::uint32_t>(offset), static_cast<std::uint8_t>(size->bytes),
                               size->isUnsigned, false};
        offset += static_cast<std::uint64_t>(size->bytes);
    }
    // The sizes must fill the record exactly; a sum below recordSize is refused as well.
    if (offset != recordSize) {
        placement.notice = "The field sizes of the definitions add up to " + std::to_string(offset) +
                           " bytes, but a record of the table has " + std::to_string(recordSize) + "." +
                           kNotUsed;
        return placement;
    }
    // Places are given only when every check passed, so a notice always comes with no places.
    placement.places = std::move(places);
    return placement;
}

DbcLoadResult readDbcFile(const std::filesystem::path& path, FieldDefinitionTable& definitions,
                          const std::filesystem::path& definitionFile, char decimalSeparator,
                          Progress& progress) {
    return readDbcFile(path, definitions, definitionLoaderOf(definitionFile), decimalSeparator, progress);
}

DbcLoadResult readDbcFile(const std::filesystem::path& path, FieldDefinitionTable& definitions,
                          const DefinitionLoader& loadDefinitions, char decimalSeparator,
                          Progress& progress) {
    return readDbc(readFileBuffer(path), definitions, loadDefinitions, decimalSeparator, progress);
}

DbcLoadResult readDbcBytes(std::string fileBytes, FieldDefinitionTable& definitions,
                           const std::filesystem::path& definitionFile, char decimalSeparator,
                           Progress& progress) {
    return readDbcBytes(std::move(fileBytes), definitions, definitionLoaderOf(definitionFile),
                        decimalSeparator, progress);
}

DbcLoadResult readDbcBytes(std::string fileBytes, FieldDefinitionTable& definitions,
                           const DefinitionLoader& loadDefinitions, char decimalSeparator,
                           Progress& progress) {
    return readDbc(ByteBuffer(fileBytes), definitions, loadDefinitions, decimalSeparator, progress);
}

DbcLoadResult readDbcBuffer(ByteBuffer bytes, FieldDefinitionTable& definitions,
                            const std::filesystem::path& definitionFile, char decimalSeparator,
                            Progress& progress) {
    return readDbc(std::move(bytes), definitions, definitionLoaderOf(definitionFile), decimalSeparator,
                   progress);
}

DbcLoadResult readDbcBuffer(ByteBuffer bytes, FieldDefinitionTable& definitions,
                            const DefinitionLoader& loadDefinitions, char decimalSeparator,
                            Progress& progress) {
    return readDbc(std::move(bytes), definitions, loadDefinitions, decimalSeparator, progress);
}

namespace {

DbcLoadResult readDbc(ByteBuffer fileBytes, FieldDefinitionTable& definitions,
                      const DefinitionLoader& loadDefinitions, char decimalSeparator, Progress& progress) {
    // bytes views the buffer inside the shared object. Moving the pointer later into the grid
    // leaves that buffer where it is, so the view stays valid.
    auto records = std::make_shared<LoadedRecords>();
    records->bytes = std::move(fileBytes);
    const std::string_view bytes = records->bytes;

    // Without the magic the file is not taken for a DBC file: the plain grid comes back with no
    // problem text.
    if (bytes.size() < 4 || readLittleEndian32(bytes.data()) != kDbcMagic) return refused({});
    if (bytes.size() < kDbcHeaderSize) return refused("The file ends inside its header.");

    // Four little-endian words follow the magic, at offsets 4, 8, 12 and 16.
    const std::uint32_t recordCount = readLittleEndian32(bytes.data() + 4);
    const std::uint32_t fieldCount = readLittleEndian32(bytes.data() + 8);
    const std::uint32_t recordSize = readLittleEndian32(bytes.data() + 12);
    const std::uint32_t stringsSize = readLittleEndian32(bytes.data() + 16);

    // This check runs before the loader, so a table this wide never gets its definitions filled.
    if (fieldCount > kMaxFields)
        return refused("The table has " + std::to_string(fieldCount) + " fields; Rokkel reads at most " +
                       std::to_string(kMaxFields) + ".");

    // The loader runs before the size checks, so the definitions are filled even for a file
    // refused below. Whatever the loader throws leaves this function.
    loadDefinitions(definitions, fieldCount, recordSize);

    // The header check above guarantees this subtraction cannot go below zero.
    const std::size_t afterHeader = bytes.size() - kDbcHeaderSize;
    if (stringsSize > afterHeader)
        return refused("The file is shorter than its header says: its string block of " +
                       std::to_string(stringsSize) + " bytes does not fit.");

    // Sizes from the definitions place every field; without them four-byte fields come first.
    FieldPlacement placement = placeFields(definitions, fieldCount, recordSize);
    const bool placed = !placement.places.empty();
    // With places, every field is read by its place, so no one-byte split is left and byteFields
    // ends up false.
    const auto fourByteFields =
        placed ? std::optional(fieldCount) : fourByteFieldCount(fieldCount, recordSize);
    if (!fourByteFields) {
        DbcLoadResult result = refused("The record size of " + std::to_string(recordSize) +
                                       " bytes does not fit " + std::to_string(fieldCount) + " fields.");
        // The placement notice is kept, so the user also learns why the sizes were not used.
        result.notice = std::move(placement.notice);
        return result;
    }

    // Records are read from the bytes between the header and the string block, which is taken from the end.
    const std::uint64_t roomForRecords = afterHeader - stringsSize;
    // Zero-byte records take no room, so the header count stands. Otherwise it is capped by the
    // room: with 8-byte records, 20 bytes of room and 5 records claimed, 2 are readable.
    std::uint64_t readable =
        recordSize == 0 ? recordCount : std::min<std::uint64_t>(recordCount, roomForRecords / recordSize);
    if (readable > (recordSize == 0 ? kMaxEmptyRecords : kMaxRecords))
        return refused("The table claims " + std::to_string(recordCount) +
                       " records, more than Rokkel can hold.");

    DbcLoadResult result;
    result.recognised = true;
    result.byteFields = *fourByteFields != fieldCount;
    result.notice = std::move(placement.notice);
    // A short file still loads the records that fit, and the problem text says how many did.
    if (readable < recordCount)
        result.problem = "The file is shorter than its header says: " + std::to_string(readable) + " of " +
                         std::to_string(recordCount) + " records could be read.";

    records->recordSize = recordSize;
    records->fourByteFields = static_cast<int>(*fourByteFields);
    // The string block is taken from the end of the file.
    records->stringsOffset = bytes.size() - stringsSize;
    records->stringsSize = stringsSize;
    records->decimalSeparator = decimalSeparator;
    // Entry 0 is the row-number column. Fields past the four-byte ones keep Empty, so one-byte
    // fields are never read as strings.
    records->formats.assign(fieldCount + 1, CellFormat::Empty);
    std::vector<std::string> captions(fieldCount + 1);
    captions[0] = "Index";
    std::vector<int> stringColumns;
    for (std::uint32_t c = 1; c <= fieldCount; ++c) {
        captions[c] = definitions[c].Name;
        if (c <= *fourByteFields) records->formats[c] = formatOf(definitions[c]);
        if (records->formats[c] == CellFormat::String) stringColumns.push_back(static_cast<int>(c));
    }
    if (placed) {
        for (std::uint32_t c = 1; c <= fieldCount; ++c) {
            FieldPlace& place = placement.places[c];
            // Only signed decimal fields narrower than four bytes are sign-extended; hexadecimal
            // and unsigned ones are not.
            place.signExtend =
                place.bytes != 4 && !place.isUnsigned && records->formats[c] == CellFormat::Decimal;
        }
        records->places = std::move(placement.places);
    }

    // Every string offset must lie inside the string block. The first one that does not ends the reading:
    // its row keeps the cells before it, the rows after it keep only their numbers.
    const auto count = static_cast<std::size_t>(readable);
    // loaded counts the records whose string offsets were all found inside the block.
    std::size_t loaded = 0;
    int failedColumn = 0;
    // Positions run from 0 to count - 1.
    progress.setMaximum(static_cast<int>(count) - 1);
    // The records are far apart and the string fields of one a small part of it: the memory of the ones a
    // few records on is asked for ahead, or each record would wait for its own.
    constexpr std::size_t kAhead = 48;
    // The address of the first string field of record 0. It exists only for records laid out four
    // bytes a field, without places, and only when there is a string column.
    [[maybe_unused]] const char* firstStrings =
        stringColumns.empty() || !records->places.empty()
            ? nullptr
            : bytes.data() + records->recordsOffset + 4 * static_cast<std::size_t>(stringColumns.front() - 1);
    // An offset lies outside when it is not 0 and not below the block's size: when it is at least both 1
    // and that size. The largest offset of a record tells whether it has one, without a branch per field.
    const std::uint32_t outsideFrom = std::max<std::uint32_t>(stringsSize, 1);
    const LoadedRecords& fields = *records;
    for (; loaded < count; ++loaded) {
        progress.setPosition(static_cast<int>(loaded));
#if defined(__GNUC__)
        // The prefetch exists only on GCC-compatible compilers and never reaches past the last
        // readable record.
        if (firstStrings && loaded + kAhead < count)
            __builtin_prefetch(firstStrings + (loaded + kAhead) * recordSize);
#endif
        std::uint32_t largest = 0;
        for (int c : stringColumns) largest = std::max(largest, fields.raw(loaded, c));
        // When the largest offset is below the limit, every string field of the record lies
        // inside.
        if (largest < outsideFrom) continue;
        // The first field of the record that lies outside (there is one: the largest).
        failedColumn = *std::find_if(stringColumns.begin(), stringColumns.end(),
                                     [&](int c) { return fields.raw(loaded, c) >= outsideFrom; });
        // Both faults are told when the file is also short.
        if (!result.problem.empty()) result.problem += '\n';
        result.problem += kLoadErrorMessage;
        break;
    }

    const int fourByteColumns = records->fourByteFields;
    const int rowCount = static_cast<int>(count) + 1;
    // The failed record also gets a row of cells, and those cells are blanked below from the
    // failed column on. rowCount includes the caption row.
    const int rowsWithRecord = static_cast<int>(loaded) + (failedColumn > 0 ? 1 : 0);
    result.grid =
        std::make_unique<TableGrid>(std::move(records), rowsWithRecord, rowCount, std::move(captions));
    if (failedColumn > 0) {
        // Row 0 holds the captions, so record k is grid row k + 1.
        const int failedRow = static_cast<int>(loaded) + 1;
        // Every cell from the failed column to the last four-byte column is blanked, numbers
        // included. With the failure in column 3 of 10, columns 3 to 10 of that row are emptied.
        for (int c = failedColumn; c <= fourByteColumns; ++c)
            result.grid->setText(c, failedRow, std::string());
    }
    return result;
}

}  // namespace

}  // namespace rokkel
