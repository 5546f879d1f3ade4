/*
 * Builds the fixtures the fuzz targets share: a per-process scratch folder for the files the
 * readers need, DBC byte images put together from a header, 32-bit values and a string block, and
 * six small tables loaded through readDbcBytes or built in memory. scratchDir creates the folder
 * on its first call and registers its removal at exit, and every other path helper goes through
 * it. readEveryCell touches the cell texts a reader left behind, and fail reports a broken
 * property and aborts so the input is kept.
 */
#include "fuzzsupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "table/dbcreader.h"
#include "util/littleendian.h"

namespace rokkel::fuzz {

namespace fs = std::filesystem;

namespace {

// Uses the error_code overload so that a folder that cannot be removed does not throw while the
// program exits.
void removeScratch() {
    std::error_code ec;
    fs::remove_all(scratchDir(), ec);
}

// Appends exactly the four bytes writeLittleEndian32 puts into the buffer for the value.
void appendU32(std::string& out, std::uint32_t value) {
    char bytes[4];
    writeLittleEndian32(bytes, value);
    out.append(bytes, 4);
}

// Twenty bytes: the four-character signature, then record count, field count, record size and
// string block size in that order; the caller must append records and a string block that match
// these counts.
std::string header(std::uint32_t records, std::uint32_t fields, std::uint32_t recordSize,
                   std::uint32_t stringsSize) {
    std::string out = "WDBC";
    appendU32(out, records);
    appendU32(out, fields);
    appendU32(out, recordSize);
    appendU32(out, stringsSize);
    return out;
}

// With no definition text the reader gets a path in the scratch folder that no code here writes,
// so it loads with no definition file. The definitions are held by pointer so their address stays
// put when the FuzzTable is moved out.
FuzzTable loaded(const std::string& bytes, const char* definitionText) {
    FuzzTable table;
    table.definitions = std::make_unique<FieldDefinitionTable>();
    const fs::path ini = definitionText ? writeScratchFile("table.ini", definitionText)
                                        : scratchDir() / "absent.ini";
    table.grid = readDbcBytes(bytes, *table.definitions, ini).grid;
    return table;
}

}  // namespace

// The folder is made once, on the first call; create_directories without an error_code throws when
// it cannot make it.
const fs::path& scratchDir() {
    static const fs::path dir = [] {
        std::error_code ec;
        // /dev/shm keeps the many small scratch writes in memory where it exists; otherwise the
        // system temp folder is used.
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id in the name keeps fuzz processes that run side by side out of each
        // other's files.
        fs::path made = base / ("rokkel-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    // The comma expression registers removeScratch exactly once. Because dir is finished before
    // this call, the handler runs before dir is destroyed at exit.
    static const bool registered = (std::atexit(removeScratch), true);
    (void)registered;
    return dir;
}

// Truncates any earlier file of the same name, so each run sees only its own bytes.
fs::path writeScratchFile(std::string_view name, std::string_view bytes) {
    fs::path path = scratchDir() / std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The record count comes from records.size(); the caller must keep fieldCount and recordSize in
// step with the values per record, e.g. 4 fields and 16 bytes.
std::string dbcBytes(std::uint32_t fieldCount, std::uint32_t recordSize,
                     const std::vector<std::vector<std::uint32_t>>& records, std::string_view strings) {
    std::string out = header(static_cast<std::uint32_t>(records.size()), fieldCount, recordSize,
                             static_cast<std::uint32_t>(strings.size()));
    for (const auto& record : records)
        for (std::uint32_t value : record) appendU32(out, value);
    out.append(strings);
    return out;
}

FuzzTable smallTable(std::uint8_t choice) {
    // The choice is taken modulo 6, so 0xFF picks case 3 and every byte value maps to a table.
    switch (choice % 6) {
        case 0:  // zero fields, two records of zero bytes
            // The header announces two records of zero bytes, so no record bytes follow, only a
            // string block of one zero byte.
            return loaded(header(2, 0, 0, 1) + std::string(1, '\0'), nullptr);
        case 1:  // four fields, no records
            return loaded(dbcBytes(4, 16, {}, std::string_view("\0", 1)), nullptr);
        case 2: {  // one four-byte field and two byte fields per record
            // Each record is a four-byte key and two one-byte values: 4 + 2 = 6, the record size
            // in the header; keys 5, 6, 5 repeat one key.
            std::string bytes = header(3, 3, 6, 1);
            for (std::uint32_t key : {5u, 6u, 5u}) {
                appendU32(bytes, key);
                bytes += "\x01\x02";
            }
            bytes += '\0';
            return loaded(bytes, nullptr);
        }
        case 3: {  // every kind, and keys held twice
            // The length 17 takes in the literal's closing zero, so the block ends in a zero byte;
            // one of its texts holds a comma and a space.
            const std::string_view strings("\0one\0two, three\0", 17);
            return loaded(dbcBytes(5, 20,
                                   {{1, 1, 0xFF, 0x3FC00000, 7},
                                    {2, 5, 0x80000000, 0xBF800000, 8},
                                    {2, 0, 0, 0, 9},
                                    {7, 5, 0xFFFFFFFF, 0x7F800000, 10}},
                                   strings),
                          "[Field kind]\r\nField 1=ftString\r\nField 2=ftInteger\r\nField 3=ftFloat\r\n"
                          "Field 4=ftByte\r\n[Field hex]\r\nField 2=1\r\n");
        }
        case 4: {  // a table made in memory, as File > New makes one
            FuzzTable table;
            table.definitions = std::make_unique<FieldDefinitionTable>();
            // Three definitions are filled from a path with no file behind it.
            GetIniSettings(*table.definitions, 3, scratchDir() / "absent.ini");
            // Four columns by four rows: row 0 holds the captions and rows 1 to 3 the data, some
            // cells left empty.
            table.grid = std::make_unique<TableGrid>(4, 4);
            const char* texts[3][4] = {{"1", "1", "a", "b"}, {"2", "", "KOV", ""}, {"", "3", "x", "y"}};
            for (int r = 1; r <= 3; ++r)
                for (int c = 0; c < 4; ++c) table.grid->setText(c, r, texts[r - 1][c]);
            for (int c = 0; c < 4; ++c) table.grid->setText(c, 0, c == 0 ? "Index" : std::to_string(c - 1));
            return table;
        }
        default: {  // forty fields
            std::vector<std::vector<std::uint32_t>> records;
            for (std::uint32_t r = 0; r < 3; ++r) {
                std::vector<std::uint32_t> record(40);
                // Each value is the record number times 100 plus the field number, e.g. record 2,
                // field 7 gives 207; 40 fields of four bytes make the 160-byte record.
                for (std::uint32_t f = 0; f < 40; ++f) record[f] = r * 100 + f;
                records.push_back(record);
            }
            return loaded(dbcBytes(40, 160, records, std::string_view("\0", 1)), nullptr);
        }
    }
}

std::size_t readEveryCell(const TableGrid& grid) {
    std::size_t total = 0;
    std::string text;
    // The first and the last rows: a table of a million empty records need not be read a million times
    // over to show that its rows are whole.
    constexpr int kEnds = 128;
    for (int r = 0; r < grid.rowCount(); ++r) {
        // For 1000 rows, rows 0 to 127 are read, then r jumps to 872 and rows 872 to 999 follow,
        // 256 in all; a grid of 256 rows or fewer is read whole.
        if (r == kEnds && grid.rowCount() > 2 * kEnds) r = grid.rowCount() - kEnds;
        for (int c = 0; c < grid.columnCount(); ++c) {
            // appendText appends, so the buffer is emptied for each cell; the summed length gives
            // the reads a result.
            text.clear();
            grid.appendText(text, c, r);
            total += text.size();
        }
    }
    return total;
}

void fail(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    // abort does not flush stdio, so the message is flushed first to be sure it is seen.
    std::fflush(stderr);
    std::abort();
}

}  // namespace rokkel::fuzz
