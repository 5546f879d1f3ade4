// The spell tools on real tables, read where they lie, every field shown as a decimal integer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "spells/recordcompare.h"
#include "spells/recordcopy.h"
#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "table/dbcwriter.h"
#include "util/files.h"
#include "util/littleendian.h"

namespace rokkel {
namespace {

namespace fs = std::filesystem;

// Reads the little-endian 32-bit word at the given offset. wordTables calls it only on files of at
// least 20 bytes, which cover the header words read here.
std::uint32_t u32At(const std::string& bytes, std::size_t at) {
    return readLittleEndian32(bytes.data() + at);
}

// The tables whose records are four-byte fields only and that have at least two records.
std::vector<fs::path> wordTables() {
    std::vector<fs::path> files;
    // An empty samples directory means there are no samples, and the tests that use this list skip
    // themselves.
    const fs::path dir = test::samplesDir();
    if (dir.empty()) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".dbc") continue;
        const std::string bytes = readFileBytes(entry.path());
        // Skips files shorter than the 20-byte header and files that do not begin with "WDBC".
        if (bytes.size() < 20 || bytes.compare(0, 4, "WDBC") != 0) continue;
        // The header words are the record count at offset 4, the field count at 8 and the record
        // size at 12. A record size of four times the field count means every field is a four-byte
        // word.
        if (u32At(bytes, 4) >= 2 && u32At(bytes, 12) == 4 * u32At(bytes, 8)) files.push_back(entry.path());
    }
    // Sorting fixes the order in which the tables are tested, whatever order the directory walk
    // returns.
    std::sort(files.begin(), files.end());
    return files;
}

// Holds one sample file twice: its raw bytes, for reading words straight from the file, and the
// grid that readDbcFile loaded from it.
struct Table {
    // Members are set up in the order they are declared, not the order of this list. This works
    // because dir, definitions and bytes are declared before the members that use them.
    explicit Table(const fs::path& file)
        : bytes(readFileBytes(file)),
          records(u32At(bytes, 4)),
          fields(u32At(bytes, 8)),
          result(readDbcFile(file, definitions, dir.file("None.ini"))) {}
    std::uint32_t word(std::uint32_t record, std::uint32_t field) const {
        // Word of the given field in the given record; for example, with 3 fields, record 2 field
        // 1 is at 20 + 4 × 7 = 48.
        return u32At(bytes, 20 + 4 * (record * fields + field));
    }
    // The last record whose first field is id.
    std::uint32_t lastWithId(std::uint32_t id) const {
        // Returns 0 if no record has the id. The callers always pass ids taken from the table, so
        // a match is always found.
        std::uint32_t last = 0;
        for (std::uint32_t r = 0; r < records; ++r)
            if (word(r, 0) == id) last = r;
        // Keeps the last match because, when two rows share a key, the comparison shows the later
        // one.
        return last;
    }

    test::TempDir dir;
    FieldDefinitionTable definitions;
    std::string bytes;
    std::uint32_t records, fields;
    DbcLoadResult result;
};

TEST(SpellToolsOnSamples, CompareKeepsTheFieldsWhereTheFirstAndLastRecordsAgree) {
    const auto files = wordTables();
    if (files.empty()) GTEST_SKIP() << "no sample tables here";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const Table table(file);
        ASSERT_TRUE(table.result.grid);
        // a and b are the records the comparison will actually show for the IDs of the first and
        // last record.
        const std::uint32_t a = table.lastWithId(table.word(0, 0));
        const std::uint32_t b = table.lastWithId(table.word(table.records - 1, 0));
        // Grid row 1 is the first record and row `records` is the last; column 1 holds the ID as
        // text.
        const std::string ids =
            table.result.grid->text(1, 1) + "," + table.result.grid->text(1, static_cast<int>(table.records));
        const TableGrid same = compareRecords(*table.result.grid, ids, CompareMode::SameColumns);
        // The captions and one row for each of the two IDs make 3 rows.
        ASSERT_EQ(same.rowCount(), 3);
        for (std::uint32_t f = 1; f < table.fields; ++f) {
            const bool agree = table.word(a, f) == table.word(b, f);
            const int column = static_cast<int>(f);
            // The comparison has no row-number column, so field f sits in column f. A field is
            // emptied in both rows exactly when the two words differ.
            EXPECT_EQ(same.text(column, 1).empty() && same.text(column, 2).empty(), !agree) << "field " << f;
            if (agree) {
                // Fields are shown as signed decimal integers, so a word is cast to int32 before
                // it is turned into text. If both IDs are the same, a equals b and every field
                // agrees.
                EXPECT_EQ(same.text(column, 1), std::to_string(static_cast<std::int32_t>(table.word(a, f))));
            }
        }
    }
}

TEST(SpellToolsOnSamples, ACopySavesAsItsSourceRecordUnderTheNewId) {
    const auto files = wordTables();
    if (files.empty()) GTEST_SKIP() << "no sample tables here";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        Table table(file);
        ASSERT_TRUE(table.result.grid);
        TableGrid& grid = *table.result.grid;
        // Grid row 2 is the second record; its ID is copied under 123456789, along with every
        // other record that shares that ID.
        const int copies = copyRecord(grid, grid.text(1, 2), "123456789");
        // There is at least one copy, because the row whose ID is used holds that ID itself.
        ASSERT_GE(copies, 1);
        const std::string saved = buildDbcBytes(grid, table.definitions);
        // The record count in the saved header grows by the number of copies.
        ASSERT_EQ(u32At(saved, 4), table.records + static_cast<std::uint32_t>(copies));
        const std::size_t recordSize = 4 * table.fields;
        // The first copy is of the first record with the ID.
        std::uint32_t first = 0;
        while (table.word(first, 0) != table.word(1, 0)) ++first;
        const std::string source = table.bytes.substr(20 + recordSize * first, recordSize);
        // The copies follow the original records, so the first copy is record number `records` in
        // the saved file.
        const std::string copy = saved.substr(20 + recordSize * table.records, recordSize);
        EXPECT_EQ(u32At(copy, 0), 123456789u);
        // All bytes after the four-byte ID are the source's bytes unchanged.
        EXPECT_EQ(copy.substr(4), source.substr(4));
    }
}

}  // namespace
}  // namespace rokkel
