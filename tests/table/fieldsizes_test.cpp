// Fields of one and two bytes anywhere in the record: placed by the sizes the definitions give, read at
// their offsets and written back at their sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exchange/csvexchange.h"
#include "exchange/newpatchformat.h"
#include "exchange/patcherformat.h"
#include "support/dbcbuilder.h"
#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "table/dbcwriter.h"
#include "table/dbdfile.h"
#include "table/fielddefinitions.h"
#include "table/gridsearch.h"
#include "table/kindguess.h"
#include "util/error.h"
#include "util/files.h"

namespace rokkel {
namespace {

using test::bitsOf;
using test::DbcBuilder;
using test::TempDir;

// Little-endian: the low byte first, then the high byte.
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
    test::appendU32(out, v);
}

// ID (4) | Race (u1) | Delta (1) | Model (u2) | Shift (2) | Name (text) | Flags (u1, hex) | Rate (float):
// 19 bytes a record, none of it where four-byte fields would put it.
struct SizedRow {
    std::uint32_t id;
    std::uint8_t race;
    std::int8_t delta;
    std::uint16_t model;
    std::int16_t shift;
    // An offset into the string block, as returned by DbcBuilder::string.
    std::uint32_t name;
    std::uint8_t flags;
    float rate;
};

// Writes the fields in struct order at their own widths: 4+1+1+2+2+4+1+4 = 19 bytes. shift is cast
// to uint16 so that its two's complement bits are written. For -2 that gives FE FF.
std::string sizedRecord(const SizedRow& row) {
    std::string out;
    put32(out, row.id);
    out += static_cast<char>(row.race);
    out += static_cast<char>(row.delta);
    put16(out, row.model);
    put16(out, static_cast<std::uint16_t>(row.shift));
    put32(out, row.name);
    out += static_cast<char>(row.flags);
    put32(out, bitsOf(row.rate));
    return out;
}

// Must equal the byte count of sizedRecord, or every offset in the tests below is wrong.
constexpr std::size_t kSizedRecord = 19;

std::string sizedTable() {
    DbcBuilder dbc(8);
    // string() returns the offset where the text sits in the string block, and the records store
    // those offsets.
    const std::uint32_t alpha = dbc.string("Alpha");
    const std::uint32_t beta = dbc.string("Beta");
    dbc.recordSize(kSizedRecord)
        .rawRecord(sizedRecord({1, 200, -1, 40000, -2, alpha, 0xAB, 1.5f}))
        .rawRecord(sizedRecord({2, 0, 127, 0, 32767, beta, 0, -2.0f}));
    return dbc.bytes();
}

// Fields without a kind fall back to ftInteger, as GetIniSettings does. Only Flags is hex, so its
// 0xAB shows as "AB".
const char* const kSizedNames =
    "[Field name]\r\nField 0=ID\r\nField 1=Race\r\nField 2=Delta\r\nField 3=Model\r\nField 4=Shift\r\n"
    "Field 5=Name\r\nField 6=Flags\r\nField 7=Rate\r\n"
    "[Field kind]\r\nField 5=ftString\r\nField 7=ftFloat\r\n"
    "[Field hex]\r\nField 6=1\r\n";

// Appends a [size] section with one key per field. "4" is four bytes, "1" and "2" are signed, and
// "u1" and "u2" are unsigned. The defaults match SizedRow.
std::string sizedIni(const std::vector<std::string>& sizes = {"4", "u1", "1", "u2", "2", "4", "u1", "4"}) {
    std::string text = std::string(kSizedNames) + "[size]\r\n";
    for (std::size_t f = 0; f < sizes.size(); ++f)
        text += "Field " + std::to_string(f) + "=" + sizes[f] + "\r\n";
    return text;
}

struct Loaded {
    // Writes the ini into the object's own temp folder and reads the table through it. The
    // original bytes are kept so that saves can be compared with them.
    explicit Loaded(const std::string& dbc, const std::string& ini) {
        bytes = dbc;
        const auto iniPath = dir.write("T.ini", ini);
        result = readDbcBytes(dbc, *definitions, iniPath);
    }
    TableGrid& grid() { return *result.grid; }
    // Builds the table's bytes from the grid and definitions as they are now, without writing a
    // file.
    std::string save() { return buildDbcBytes(*result.grid, *definitions); }
    TempDir dir;
    std::string bytes;
    std::unique_ptr<FieldDefinitionTable> definitions = std::make_unique<FieldDefinitionTable>();
    DbcLoadResult result;
};

std::vector<std::string> rowTexts(const TableGrid& grid, int row) {
    std::vector<std::string> out;
    // Column 0 is the row index, not a field, so texts start at column 1.
    for (int c = 1; c < grid.columnCount(); ++c) out.push_back(grid.text(c, row));
    return out;
}

// The bytes of a saved table that differ from the original, as offsets.
std::vector<std::size_t> changedBytes(const std::string& before, const std::string& after) {
    std::vector<std::size_t> out;
    // Only the common length is compared, so callers check a change of size on their own.
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i]) out.push_back(i);
    return out;
}

// Each value is read at its own width and sign: 200 unsigned, -1 signed, 40000 unsigned, -2
// signed. Flags shows as hex.
TEST(FieldSizes, EachFieldShowsTheValueAtItsOwnOffset) {
    Loaded t(sizedTable(), sizedIni());
    EXPECT_EQ(t.result.problem, "");
    EXPECT_EQ(t.result.notice, "");
    EXPECT_FALSE(t.result.byteFields);
    EXPECT_EQ(rowTexts(t.grid(), 1),
              (std::vector<std::string>{"1", "200", "-1", "40000", "-2", "Alpha", "AB", "1.5"}));
    EXPECT_EQ(rowTexts(t.grid(), 2),
              (std::vector<std::string>{"2", "0", "127", "0", "32767", "Beta", "0", "-2"}));
    EXPECT_EQ(t.save(), t.bytes) << "an untouched table goes back byte for byte";
    // The CSV export reads through the places too.
    EXPECT_EQ(exportAllText(t.grid()),
              "Index,ID,Race,Delta,Model,Shift,Name,Flags,Rate\r\n1,1,200,-1,40000,-2,Alpha,AB,1.5\r\n"
              "2,2,0,127,0,32767,Beta,0,-2\r\n");
}

// A string block the save compacts (its first text is used by no record) moves every offset; a text
// field behind one- and two-byte fields must be read from its own place when the writer checks whether a
// row can be copied as it is.
TEST(FieldSizes, StringsThatMoveAreRewrittenAtTheirPlaces) {
    // The unused first text is dropped when the save compacts the string block. Alpha and Beta
    // move, so the bytes differ, yet a reload shows the same texts.
    DbcBuilder dbc(8);
    dbc.string("Nobody uses this");
    const std::uint32_t alpha = dbc.string("Alpha");
    const std::uint32_t beta = dbc.string("Beta");
    dbc.recordSize(kSizedRecord)
        .rawRecord(sizedRecord({1, 200, -1, 40000, -2, alpha, 0xAB, 1.5f}))
        .rawRecord(sizedRecord({2, 0, 127, 0, 32767, beta, 0, -2.0f}));
    Loaded t(dbc.bytes(), sizedIni());
    const std::string saved = t.save();
    ASSERT_NE(saved, t.bytes);
    Loaded again(saved, sizedIni());
    EXPECT_EQ(rowTexts(again.grid(), 1), rowTexts(t.grid(), 1));
    EXPECT_EQ(rowTexts(again.grid(), 2), rowTexts(t.grid(), 2));
}

// A search over a table of placed fields finds each value where the grid shows it.
TEST(FieldSizes, FindSeesThePlacedValues) {
    // CellPos is {column, row}. For example, "40000" is in column 4 (Model), row 1.
    Loaded t(sizedTable(), sizedIni());
    struct Case {
        const char* text;
        CellPos at;
    };
    for (const Case& c : {Case{"40000", {4, 1}}, Case{"127", {3, 2}}, Case{"32767", {5, 2}}, Case{"AB", {7, 1}},
                          Case{"Beta", {6, 2}}}) {
        SearchOptions options;
        options.wholeWords = true;
        const auto found = findNext(t.grid(), c.text, options, {0, 1}, SearchFrom::Beginning);
        ASSERT_TRUE(found) << c.text;
        EXPECT_EQ(*found, c.at) << c.text;
    }
}

struct EditCase {
    const char* name;
    int column;
    const char* text;
    std::vector<std::uint8_t> bytes;  // the field's bytes in record 0 after the save; empty: refused
    const char* message;              // the refusal
};

class FieldSizesEdit : public ::testing::TestWithParam<EditCase> {};

// Edits grid row 1, which is record 0. A refused edit must throw at save with the given message.
// An accepted one must keep the file size and change bytes only inside that field.
TEST_P(FieldSizesEdit, ChangesOnlyTheFieldsBytesOrIsRefused) {
    const EditCase& c = GetParam();
    Loaded t(sizedTable(), sizedIni());
    t.grid().setText(c.column, 1, c.text);
    if (c.bytes.empty()) {
        try {
            t.save();
            FAIL() << "saved";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        return;
    }
    const std::string saved = t.save();
    ASSERT_EQ(saved.size(), t.bytes.size());
    // places[column].offset is the field's offset within a record. Records start after the 20-byte
    // header, so Model (offset 6) sits at bytes 26 and 27 of record 0.
    const std::size_t offset =
        t.result.grid->loadedRecords()->places[static_cast<std::size_t>(c.column)].offset;
    std::vector<std::uint8_t> field;
    for (std::size_t i = 0; i < c.bytes.size(); ++i)
        field.push_back(static_cast<std::uint8_t>(saved[20 + offset + i]));
    EXPECT_EQ(field, c.bytes);
    // Every changed byte must fall inside the edited field.
    for (std::size_t at : changedBytes(t.bytes, saved)) {
        EXPECT_GE(at, 20 + offset) << at;
        EXPECT_LT(at, 20 + offset + c.bytes.size()) << at;
    }
}

// Messages number fields from 0, so grid column 2 is "field 1". A hex field takes "7f" as hex and
// states its range in hex. -32768 is written little-endian as 00 80, and the float 2.0 as 00 00 00
// 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldSizesEdit,
    ::testing::Values(
        EditCase{"UnsignedByteTop", 2, "255", {0xFF}, ""},
        EditCase{"UnsignedByteTooBig",
                 2,
                 "256",
                 {},
                 "'256' does not fit field 1 (\"Race\"), which is 1 byte wide and takes 0 to 255."},
        EditCase{"UnsignedByteNegative",
                 2,
                 "-1",
                 {},
                 "'-1' does not fit field 1 (\"Race\"), which is 1 byte wide and takes 0 to 255."},
        EditCase{"SignedByteBottom", 3, "-128", {0x80}, ""},
        EditCase{"SignedByteTooBig",
                 3,
                 "128",
                 {},
                 "'128' does not fit field 2 (\"Delta\"), which is 1 byte wide and takes -128 to 127."},
        EditCase{"UnsignedTwoBytesTop", 4, "65535", {0xFF, 0xFF}, ""},
        EditCase{"UnsignedTwoBytesTooBig",
                 4,
                 "65536",
                 {},
                 "'65536' does not fit field 3 (\"Model\"), which is 2 bytes wide and takes 0 to 65535."},
        EditCase{"SignedTwoBytesBottom", 5, "-32768", {0x00, 0x80}, ""},
        EditCase{
            "SignedTwoBytesTooSmall",
            5,
            "-32769",
            {},
            "'-32769' does not fit field 4 (\"Shift\"), which is 2 bytes wide and takes -32768 to 32767."},
        EditCase{"HexByte", 7, "7f", {0x7F}, ""},
        EditCase{"HexByteTooBig",
                 7,
                 "100",
                 {},
                 "'100' does not fit field 6 (\"Flags\"), which is 1 byte wide and takes 0 to FF."},
        EditCase{"NotANumber", 2, "x", {}, "'x' is not a valid integer value"},
        EditCase{"FourByteNeighbour", 1, "7", {7, 0, 0, 0}, ""},
        EditCase{"FloatAfterTheSmallFields", 8, "2", {0, 0, 0, 0x40}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldSizes, NewRowsAndCopiesAreWrittenAtTheSizes) {
    // Row 3 is new and filled by hand; row 4 is a copy of row 1. The string block becomes
    // \0Alpha\0Beta\0Gamma\0, 18 bytes, so Gamma's offset is 1 + 6 + 5 = 12. Flags "C" is hex
    // 0x0C. The copy must equal record 0 byte for byte.
    Loaded t(sizedTable(), sizedIni());
    t.grid().appendRow();
    const std::vector<const char*> texts{"3", "9", "-3", "300", "-300", "Gamma", "C", "0.5"};
    for (int c = 1; c <= 8; ++c) t.grid().setText(c, 3, texts[static_cast<std::size_t>(c - 1)]);
    t.grid().appendCopyOfRow(1);
    const std::string saved = t.save();
    ASSERT_EQ(saved.size(), 20 + 4 * kSizedRecord + std::string("\0Alpha\0Beta\0Gamma\0", 18).size());
    EXPECT_EQ(saved.substr(20, 2 * kSizedRecord), t.bytes.substr(20, 2 * kSizedRecord));
    EXPECT_EQ(saved.substr(20 + 2 * kSizedRecord, kSizedRecord),
              sizedRecord({3, 9, -3, 300, -300, 12, 0x0C, 0.5f}));
    EXPECT_EQ(saved.substr(20 + 3 * kSizedRecord, kSizedRecord), t.bytes.substr(20, kSizedRecord));
    // Read back with the same definitions: the same texts.
    Loaded back(saved, sizedIni());
    EXPECT_EQ(rowTexts(back.grid(), 3),
              (std::vector<std::string>{"3", "9", "-3", "300", "-300", "Gamma", "C", "0.5"}));
}

// The imports set texts; the save takes what fits and refuses what does not. (The CSV import replaces
// every row, so its file holds both.)
struct ImportCase {
    const char* name;
    // Puts value into Race, grid column 2 of row 1, through one import format.
    void (*import)(TableGrid& grid, const char* value);
    const char* value;
    bool fits;
};

// The CSV import replaces every row, so the text holds both rows with only Race changed.
void csvImport(TableGrid& grid, const char* value) {
    importCsvText(grid, std::string("Index,ID,Race,Delta,Model,Shift,Name,Flags,Rate\r\n1,1,") + value +
                            ",-1,40000,-2,Alpha,AB,1.5\r\n2,2,0,127,0,32767,Beta,0,-2\r\n");
}
void patcherImport(TableGrid& grid, const char* value) {
    applyPatcherText(grid, std::string("1:1=") + value + "\r\n");
}
void newPatchImport(TableGrid& grid, const char* value) {
    importNewPatch(grid, std::string("[row 1]\r\n1=") + value + "\r\n");
}

class FieldSizesImport : public ::testing::TestWithParam<ImportCase> {};

// The imports store the text as given; the range check happens only at save. Byte 24 is the
// 20-byte header plus Race's offset of 4 in record 0.
TEST_P(FieldSizesImport, ValuesThatFitAreSavedAndOthersRefused) {
    const ImportCase& c = GetParam();
    Loaded t(sizedTable(), sizedIni());
    c.import(t.grid(), c.value);
    EXPECT_EQ(t.grid().text(2, 1), c.value);
    if (!c.fits) {
        EXPECT_THROW(t.save(), Error);
        return;
    }
    const std::string saved = t.save();
    EXPECT_EQ(changedBytes(t.bytes, saved), (std::vector<std::size_t>{24}));
    EXPECT_EQ(static_cast<std::uint8_t>(saved[24]), std::stoi(c.value));
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldSizesImport,
                         ::testing::Values(ImportCase{"CsvFits", csvImport, "17", true},
                                           ImportCase{"CsvTooBig", csvImport, "999", false},
                                           ImportCase{"PatcherFits", patcherImport, "254", true},
                                           ImportCase{"PatcherNegative", patcherImport, "-5", false},
                                           ImportCase{"NewPatchFits", newPatchImport, "1", true},
                                           ImportCase{"NewPatchTooBig", newPatchImport, "256", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ID | A (u1) | B (u1) | C: ten bytes, which the rule without sizes reads as two four-byte fields and two
// one-byte fields.
std::string shortTable() {
    std::string record;
    put32(record, 5);
    record += '\x01';
    record += '\x02';
    put32(record, 9);
    return DbcBuilder(4).recordSize(10).rawRecord(record).bytes();
}

struct RefusedCase {
    const char* name;
    std::string ini;
    const char* notice;
};

class FieldSizesRefused : public ::testing::TestWithParam<RefusedCase> {};

// Bad sizes give a notice and no places, and the record is read without sizes. The second
// four-byte field then reads bytes 01 02 09 00, which is 0x00090201 = 590337.
TEST_P(FieldSizesRefused, SaysWhyAndReadsAsWithoutSizes) {
    const RefusedCase& c = GetParam();
    Loaded t(shortTable(), c.ini);
    EXPECT_EQ(t.result.notice, c.notice);
    EXPECT_EQ(t.result.problem, "");
    EXPECT_TRUE(t.result.byteFields);
    EXPECT_TRUE(t.grid().loadedRecords()->places.empty());
    EXPECT_EQ(rowTexts(t.grid(), 1), (std::vector<std::string>{"5", "590337", "", ""}));
    // The sizes stay as they were read, to be written back untouched.
    EXPECT_EQ((*t.definitions)[2].Size, "u1");
}

// NotAddingUp: Field 0 defaults to 4, and 4+1+1+2 = 8, not 10. NotASize: 3 is no size.
// AFloatOfOneByte: a float must be four bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldSizesRefused,
    ::testing::Values(
        RefusedCase{"NotAddingUp", "[size]\r\nField 1=u1\r\nField 2=u1\r\nField 3=2\r\n",
                    "The field sizes of the definitions add up to 8 bytes, but a record of the table has 10. "
                    "The sizes were not used: the fields are read as if the definitions gave none."},
        RefusedCase{
            "NotASize", "[size]\r\nField 1=u1\r\nField 2=3\r\n",
            "The definitions give field 2 (\"2\") the size \"3\"; a size is 4, 2 or 1 bytes, or u2 or u1 "
            "for unsigned fields. The sizes were not used: the fields are read as if the definitions "
            "gave none."},
        RefusedCase{
            "AFloatOfOneByte",
            "[Field kind]\r\nField 3=ftFloat\r\n[size]\r\nField 1=u1\r\nField 2=u1\r\nField 3=u1\r\n",
            "The definitions make field 3 (\"3\") ftFloat of 1 byte; texts and floats take four bytes. "
            "The sizes were not used: the fields are read as if the definitions gave none."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldSizes, FourByteSizesAreNoSizesAtAll) {
    // Sizes that are all "4" count as none: no places and no notice, although four-byte fields
    // would not add up to 10 bytes.
    Loaded t(shortTable(), "[size]\r\nField 0=4\r\nField 1=4\r\n");
    EXPECT_EQ(t.result.notice, "");
    EXPECT_TRUE(t.result.byteFields);
    EXPECT_TRUE(t.grid().loadedRecords()->places.empty());
}

TEST(FieldSizes, ShortTablePlacedSavesBackAndTheRuleWithoutSizesStillWritesFourBytes) {
    // 4+1+1+4 = 10 bytes, so the sizes are used: values 5, 1, 2, 9, saved back exactly.
    Loaded sized(shortTable(), "[size]\r\nField 1=u1\r\nField 2=u1\r\n");
    EXPECT_EQ(rowTexts(sized.grid(), 1), (std::vector<std::string>{"5", "1", "2", "9"}));
    EXPECT_EQ(sized.save(), sized.bytes);
}

// ----- the definition file

TEST(FieldSizesDefinitionFile, WrittenOnlyWhenSomeFieldIsNotFourBytes) {
    // With only four-byte fields no [size] section is written. Once one field is sized, every
    // field gets a key, "4" for the rest.
    TempDir dir;
    const auto path = dir.file("T.ini");
    std::vector<FieldDefinition> fields{{"ID", "ftInteger", false}, {"Name", "ftString", false}};
    WriteDefinitionFile(path, fields);
    EXPECT_EQ(readFileBytes(path),
              "[Field name]\r\nField 0=ID\r\nField 1=Name\r\n\r\n[Field kind]\r\nField 0=ftInteger\r\n"
              "Field 1=ftString\r\n\r\n[Field hex]\r\nField 0=0\r\nField 1=0\r\n\r\n")
        << "a table of four-byte fields gets the file it always got";

    fields.push_back({"Race", "ftInteger", false, "u1"});
    WriteDefinitionFile(path, fields);
    const std::string sized = readFileBytes(path);
    EXPECT_NE(sized.find("[size]\r\nField 0=4\r\nField 1=4\r\nField 2=u1\r\n"), std::string::npos)
        << sized;

    auto table = std::make_unique<FieldDefinitionTable>();
    // Entry 4 has no key in the file, so it reads as "4".
    GetIniSettings(*table, 4, path);
    EXPECT_EQ((*table)[3].Size, "u1");
    EXPECT_EQ((*table)[4].Size, "4") << "a field the file does not size is four bytes";

    // Sizes set back to four replace the section's keys, or the old sizes would come back.
    fields.back().size = "4";
    WriteDefinitionFile(path, fields);
    // The old "u1" key must be replaced by "4", or it would be read back.
    GetIniSettings(*table, 3, path);
    EXPECT_EQ((*table)[3].Size, "4");
}

// Only these five exact texts parse. Letter case, spaces, 3, 8 and u4 are refused.
TEST(FieldSizesDefinitionFile, SizeTexts) {
    for (const char* text : {"4", "2", "1", "u2", "u1"}) {
        const auto size = parseFieldSize(text);
        ASSERT_TRUE(size) << text;
        EXPECT_EQ(fieldSizeText(*size), text);
    }
    for (const char* text : {"", "3", "8", "u4", "U1", " 1", "1 "})
        EXPECT_FALSE(parseFieldSize(text)) << text;
}

// ----- .dbd sizes

TEST(FieldSizesDbd, SmallFieldsInTheMiddleAreSizedAndPlaced) {
    // <u8> gives u1, <8> gives 1, <u16> gives u2 and <16> gives 2. Texts, floats and <32> give 4.
    // In all, 4+1+1+2+2+4+4 = 18 bytes in 7 fields.
    const DbdFile file = parseDbd(
        "COLUMNS\nint ID\nint Race\nint Level\nint Model\nint Shift\nstring Name\nfloat Rate\n\n"
        "BUILD 1.12.1.5875\n$id$ID<32>\nRace<u8>\nLevel<8>\nModel<u16>\nShift<16>\nName\nRate\n");
    const auto choices = matchingVersions(file, 7, 18, std::nullopt, "T.dbd");
    ASSERT_EQ(choices.size(), 1u);
    std::vector<std::string> sizes;
    for (const DbdTableField& field : choices[0].fields) sizes.push_back(sizeTextOf(field));
    EXPECT_EQ(sizes, (std::vector<std::string>{"4", "u1", "1", "u2", "2", "4", "4"}));

    std::string record;
    put32(record, 7);
    // 0xFE reads as 254 unsigned and -2 signed, and 0xFFFE as 65534 and -2. This checks that the
    // sign follows the size text.
    record += '\xFE';
    record += '\xFE';
    put16(record, 0xFFFE);
    put16(record, 0xFFFE);
    DbcBuilder dbc(7);
    put32(record, dbc.string("Seven"));
    put32(record, bitsOf(0.25f));
    const std::string bytes = dbc.recordSize(18).rawRecord(record).bytes();
    auto definitions = std::make_unique<FieldDefinitionTable>();
    const DbcLoadResult result =
        readDbcBytes(bytes, *definitions, [&](FieldDefinitionTable& table, std::uint32_t, std::uint32_t) {
            fillDefinitions(table, choices[0]);
        });
    EXPECT_EQ(result.notice, "");
    EXPECT_EQ(rowTexts(*result.grid, 1),
              (std::vector<std::string>{"7", "254", "-2", "65534", "-2", "Seven", "0.25"}));
    EXPECT_EQ(buildDbcBytes(*result.grid, *definitions), bytes);
}

// ----- real tables

#define SKIP_WITHOUT_SAMPLES()                                                   \
    do {                                                                         \
        if (test::samplesDir().empty()) GTEST_SKIP() << "no sample tables here"; \
    } while (false)

// CharStartOutfit 1.12: ID, then race, class, sex and outfit as one byte each, then 36 four-byte fields.
const char* const kOutfitDbd =
    "COLUMNS\nint ID\nint RaceID\nint ClassID\nint SexID\nint OutfitID\nint ItemID\n"
    "int DisplayItemID\nint InventoryType\n\n"
    "BUILD 0.5.3.3368\n$id$ID<32>\nRaceID<u8>\nClassID<u8>\nSexID<u8>\nItemID<32>[12]\n"
    "DisplayItemID<32>[12]\nInventoryType<32>[12]\n\n"
    "BUILD 1.12.1.5875\n$id$ID<32>\nRaceID<u8>\nClassID<u8>\nSexID<u8>\nOutfitID<u8>\nItemID<32>[12]\n"
    "DisplayItemID<32>[12]\nInventoryType<32>[12]\n";

// Field 0 is ID, fields 1–4 are one byte each, and the other 36 fields are four bytes: 4 + 4 + 144
// = 152 bytes a record.
std::string outfitSizeIni() {
    std::string text = "[size]\r\n";
    for (int f = 0; f < 41; ++f)
        text += "Field " + std::to_string(f) + "=" + (f >= 1 && f <= 4 ? "u1" : "4") + "\r\n";
    return text;
}

void expectOutfitAligned(const TableGrid& grid, const std::string& file) {
    // 42 columns are the index plus 41 fields. Record r starts at 20 + (r-1)·152. Columns 2–5 are
    // its bytes 4–7, and column 6 is the signed four-byte word at offset 8.
    ASSERT_EQ(grid.columnCount(), 42);
    ASSERT_EQ(grid.dataRowCount(), 135);
    for (int r = 1; r <= grid.dataRowCount(); ++r) {
        const std::size_t at = 20 + static_cast<std::size_t>(r - 1) * 152;
        for (int c = 2; c <= 5; ++c)
            ASSERT_EQ(grid.text(c, r), std::to_string(static_cast<std::uint8_t>(file[at + 4 + (c - 2)])))
                << c;
        std::uint32_t item = 0;
        std::memcpy(&item, file.data() + at + 8, 4);
        ASSERT_EQ(grid.text(6, r), std::to_string(static_cast<std::int32_t>(item))) << r;
    }
}

TEST(FieldSizesSamples, CharStartOutfitThroughASizeSection) {
    SKIP_WITHOUT_SAMPLES();
    const std::string file = readFileBytes(test::samplesDir() / "v1.12/CharStartOutfit.dbc");
    Loaded t(file, outfitSizeIni());
    EXPECT_EQ(t.result.notice, "");
    EXPECT_FALSE(t.result.byteFields);
    expectOutfitAligned(t.grid(), file);
    EXPECT_EQ(t.save(), file);

    // One edited cell changes only its byte.
    const std::string before = t.grid().text(4, 10);
    // Switching between "1" and "0" makes sure the value changes. Column 4 is the third single
    // byte, at 20 + 9·152 + 4 + 2 for row 10.
    t.grid().setText(4, 10, before == "1" ? "0" : "1");
    const std::string saved = t.save();
    EXPECT_EQ(changedBytes(file, saved), (std::vector<std::size_t>{20 + 9 * 152 + 6}));
    t.grid().setText(4, 10, "256");
    EXPECT_THROW(t.save(), Error);
}

TEST(FieldSizesSamples, CharStartOutfitThroughItsDbd) {
    SKIP_WITHOUT_SAMPLES();
    const std::string file = readFileBytes(test::samplesDir() / "v1.12/CharStartOutfit.dbc");
    const DbdFile dbd = parseDbd(kOutfitDbd);
    // The 0.5.3.3368 block lacks OutfitID: 40 fields in 151 bytes. So only the 1.12.1.5875 block
    // fits 41 and 152.
    const auto choices = matchingVersions(dbd, 41, 152, std::nullopt, "CharStartOutfit.dbd");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].label(), "1.12.1.5875");
    auto definitions = std::make_unique<FieldDefinitionTable>();
    const DbcLoadResult result =
        readDbcBytes(file, *definitions, [&](FieldDefinitionTable& table, std::uint32_t, std::uint32_t) {
            fillDefinitions(table, choices[0]);
        });
    EXPECT_EQ(result.grid->text(2, 0), "RaceID");
    // Row 0 holds the names, and the first element of the ItemID array becomes ItemID_1.
    EXPECT_EQ(result.grid->text(6, 0), "ItemID_1");
    expectOutfitAligned(*result.grid, file);
    EXPECT_EQ(buildDbcBytes(*result.grid, *definitions), file);

    // The same sizes through the definition file the field settings window writes from them.
    TempDir dir;
    WriteDefinitionFile(dir.file("CharStartOutfit.ini"), definitionsOfChoice(choices[0]));
    // The sizes must survive the written ini as well as the direct fill.
    Loaded t(file, readFileBytes(dir.file("CharStartOutfit.ini")));
    expectOutfitAligned(t.grid(), file);
    EXPECT_EQ(t.save(), file);
}

struct SampleSizes {
    const char* file;
    int fields, firstSmall, lastSmall;  // the fields from firstSmall to lastSmall are single bytes
};

class FieldSizesSampleRoundTrip : public ::testing::TestWithParam<SampleSizes> {};

// Sized, with every field given the kind its values look like (so that texts travel as texts): read
// aligned, saved back byte for byte.
TEST_P(FieldSizesSampleRoundTrip, SavesBackByteForByte) {
    // The first load uses sizes only, to get the field places. guessLoadedKinds gives one kind per
    // grid column, and column 0 is the index, so column col becomes "Field col-1". The second
    // load, with those kinds, must save back exactly.
    SKIP_WITHOUT_SAMPLES();
    const SampleSizes& c = GetParam();
    const std::string file = readFileBytes(test::samplesDir() / c.file);
    std::string sizes = "[size]\r\n";
    for (int f = 0; f < c.fields; ++f)
        sizes += "Field " + std::to_string(f) + "=" + (f >= c.firstSmall && f <= c.lastSmall ? "u1" : "4") +
                 "\r\n";
    Loaded plain(file, sizes);
    ASSERT_FALSE(plain.grid().loadedRecords()->places.empty()) << plain.result.notice;
    const std::vector<GuessedKind> kinds = guessLoadedKinds(*plain.grid().loadedRecords());
    std::string ini = sizes + "[Field kind]\r\n";
    for (std::size_t col = 1; col < kinds.size(); ++col)
        ini += "Field " + std::to_string(col - 1) + "=" + kindName(kinds[col]) + "\r\n";
    Loaded t(file, ini);
    EXPECT_EQ(t.result.notice, "");
    EXPECT_EQ(t.result.problem, "");
    EXPECT_EQ(t.save(), file);
}

INSTANTIATE_TEST_SUITE_P(Samples, FieldSizesSampleRoundTrip,
                         // Bytes in the middle, then a text, an integer and two floats at odd offsets; bytes
                         // at the end; nothing but bytes.
                         ::testing::Values(SampleSizes{"v3.3.5/SpellChainEffects.dbc", 48, 39, 43},
                                           SampleSizes{"v3.3.5/PowerDisplay.dbc", 6, 3, 5},
                                           SampleSizes{"v1.12/CharBaseInfo.dbc", 2, 0, 1}));

}  // namespace
}  // namespace rokkel
