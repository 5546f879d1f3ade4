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

CellFormat formatOf(const TFieldTypesRecord& entry) {
    if (entry.Kind == kKindString) return CellFormat::String;
    if (entry.Kind == kKindFloat) return CellFormat::Float;
    if (entry.Kind == kKindInteger) return entry.Hex ? CellFormat::Hex : CellFormat::Decimal;
    return CellFormat::Empty;
}

DbcLoadResult refused(std::string problem) {
    DbcLoadResult result;
    result.grid = emptyTableGrid();
    result.problem = std::move(problem);
    return result;
}

DefinitionLoader definitionLoaderOf(const std::filesystem::path& definitionFile) {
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
    if (std::uint64_t{recordSize} == 4ull * fieldCount) return fieldCount;
    if (recordSize < fieldCount || (recordSize - fieldCount) % 3 != 0) return std::nullopt;
    std::uint32_t n = (recordSize - fieldCount) / 3;
    if (n > recordSize / 4 || n > fieldCount) return std::nullopt;
    return n;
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
    return readDbcBytes(std::move(fileBytes), definitions, definitionLoaderOf(definitionFile), decimalSeparator,
                        progress);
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
    auto records = std::make_shared<LoadedRecords>();
    records->bytes = std::move(fileBytes);
    const std::string_view bytes = records->bytes;

    if (bytes.size() < 4 || readLittleEndian32(bytes.data()) != kDbcMagic) return refused({});
    if (bytes.size() < kDbcHeaderSize) return refused("The file ends inside its header.");

    const std::uint32_t recordCount = readLittleEndian32(bytes.data() + 4);
    const std::uint32_t fieldCount = readLittleEndian32(bytes.data() + 8);
    const std::uint32_t recordSize = readLittleEndian32(bytes.data() + 12);
    const std::uint32_t stringsSize = readLittleEndian32(bytes.data() + 16);

    if (fieldCount > kMaxFields)
        return refused("The table has " + std::to_string(fieldCount) + " fields; Rokkel reads at most " +
                       std::to_string(kMaxFields) + ".");

    loadDefinitions(definitions, fieldCount, recordSize);

    const std::size_t afterHeader = bytes.size() - kDbcHeaderSize;
    if (stringsSize > afterHeader)
        return refused("The file is shorter than its header says: its string block of " +
                       std::to_string(stringsSize) + " bytes does not fit.");

    const auto fourByteFields = fourByteFieldCount(fieldCount, recordSize);
    if (!fourByteFields)
        return refused("The record size of " + std::to_string(recordSize) + " bytes does not fit " +
                       std::to_string(fieldCount) + " fields.");

    // Records are read from the bytes between the header and the string block, which is taken from the end.
    const std::uint64_t roomForRecords = afterHeader - stringsSize;
    std::uint64_t readable =
        recordSize == 0 ? recordCount : std::min<std::uint64_t>(recordCount, roomForRecords / recordSize);
    if (readable > (recordSize == 0 ? kMaxEmptyRecords : kMaxRecords))
        return refused("The table claims " + std::to_string(recordCount) +
                       " records, more than Rokkel can hold.");

    DbcLoadResult result;
    result.recognised = true;
    result.byteFields = *fourByteFields != fieldCount;
    if (readable < recordCount)
        result.problem = "The file is shorter than its header says: " + std::to_string(readable) + " of " +
                         std::to_string(recordCount) + " records could be read.";

    records->recordSize = recordSize;
    records->fourByteFields = static_cast<int>(*fourByteFields);
    records->stringsOffset = bytes.size() - stringsSize;
    records->stringsSize = stringsSize;
    records->decimalSeparator = decimalSeparator;
    records->formats.assign(fieldCount + 1, CellFormat::Empty);
    std::vector<std::string> captions(fieldCount + 1);
    captions[0] = "Index";
    std::vector<int> stringColumns;
    for (std::uint32_t c = 1; c <= fieldCount; ++c) {
        captions[c] = definitions[c].Name;
        if (c <= *fourByteFields) records->formats[c] = formatOf(definitions[c]);
        if (records->formats[c] == CellFormat::String) stringColumns.push_back(static_cast<int>(c));
    }

    // Every string offset must lie inside the string block. The first one that does not ends the reading:
    // its row keeps the cells before it, the rows after it keep only their numbers.
    const auto count = static_cast<std::size_t>(readable);
    std::size_t loaded = 0;
    int failedColumn = 0;
    progress.setMaximum(static_cast<int>(count) - 1);
    for (; loaded < count; ++loaded) {
        progress.setPosition(static_cast<int>(loaded));
        auto outside = std::find_if(stringColumns.begin(), stringColumns.end(), [&](int c) {
            std::uint32_t offset = records->raw(loaded, c);
            return offset != 0 && offset >= stringsSize;
        });
        if (outside != stringColumns.end()) {
            failedColumn = *outside;
            // Both faults are told when the file is also short.
            if (!result.problem.empty()) result.problem += '\n';
            result.problem += kLoadErrorMessage;
            break;
        }
    }

    const int fourByteColumns = records->fourByteFields;
    const int rowCount = static_cast<int>(count) + 1;
    const int rowsWithRecord = static_cast<int>(loaded) + (failedColumn > 0 ? 1 : 0);
    result.grid =
        std::make_unique<TableGrid>(std::move(records), rowsWithRecord, rowCount, std::move(captions));
    if (failedColumn > 0) {
        const int failedRow = static_cast<int>(loaded) + 1;
        for (int c = failedColumn; c <= fourByteColumns; ++c)
            result.grid->setText(c, failedRow, std::string());
    }
    return result;
}

}  // namespace

}  // namespace rokkel
