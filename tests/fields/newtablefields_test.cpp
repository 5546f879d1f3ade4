/*
 * Tests the pieces behind a new table that need no window: reading the typed field count, reading
 * the fields from a definition file, building the starting grid, filling the definition table and
 * naming the new file. Each refusal is checked through errorOf, which gives the error text of the
 * call it runs, compared whole or by prefix.
 */
#include <gtest/gtest.h>

#include "fields/newtable.h"
#include "support/tempdir.h"
#include "support/texts.h"

namespace rokkel {
namespace {

using test::errorOf;

// A leading plus and surrounding spaces are accepted, and hex forms, a dollar sign and a decimal
// point are not integers; 99999999999 does not fit an int, so it fails as an integer rather than
// as a count, while -1 and 2001 parse but fall outside 0 to 2000.
TEST(NewTableFields, CountIsADecimalIntegerFromZeroToTwoThousand) {
    struct Case {
        const char* text;
        int count;  // -1: refused with message
        const char* message;
    };
    const Case cases[] = {
        {"3", 3, ""},
        {"0", 0, ""},
        {" 12 ", 12, ""},
        {"+7", 7, ""},
        {"2000", 2000, ""},
        {"abc", -1, "'abc' is not a valid integer value"},
        {"", -1, "'' is not a valid integer value"},
        {"3.5", -1, "'3.5' is not a valid integer value"},
        {"$10", -1, "'$10' is not a valid integer value"},
        {"0x10", -1, "'0x10' is not a valid integer value"},
        {"99999999999", -1, "'99999999999' is not a valid integer value"},
        {"-1", -1, "'-1' is not a valid field count: a table has 0 to 2000 fields."},
        {"2001", -1, "'2001' is not a valid field count: a table has 0 to 2000 fields."},
    };
    for (const Case& c : cases) {
        // A count of -1 marks a case that must be refused with its message.
        if (c.count >= 0)
            EXPECT_EQ(newTableFieldCount(c.text), c.count) << c.text;
        else
            EXPECT_EQ(errorOf([&] { newTableFieldCount(c.text); }), c.message) << c.text;
    }
}

TEST(NewTableFields, DefinitionFileGivesCountFromItsHighestFieldKey) {
    test::TempDir dir;
    // Field 4 appears only under "Field hex"; "Field 07" and a key without "=" are not field keys.
    const auto file =
        dir.write("Defs.ini",
                  "[Field name]\r\nfield 0=ID\r\nField 1=\"Label\"\r\nField 07=x\r\nField 9\r\n"
                  "[FIELD KIND]\r\nField 1=ftString\r\nField 3=ftFloat\r\n"
                  "[Field hex]\r\nField 2=1\r\nField 3=1\r\nField 4=0\r\n[Other]\r\nField 40=1\r\n");
    // Sections and keys match whatever their case, quotes around a value are dropped and the Other
    // section is ignored, so its Field 40 does not widen the table; the highest key, 4, gives five
    // fields, and field 3 keeps hex false because it is a float.
    const auto fields = newTableFieldsFromDefinitionFile(file);
    ASSERT_EQ(fields.size(), 5u);
    const std::vector<std::string> names{"ID", "Label", "2", "3", "4"};
    const std::vector<std::string> kinds{"ftInteger", "ftString", "ftInteger", "ftFloat", "ftInteger"};
    const std::vector<bool> hex{false, false, true, false, false};  // hex only counts for integers
    for (std::size_t f = 0; f < 5; ++f) {
        EXPECT_EQ(fields[f].name, names[f]) << f;
        EXPECT_EQ(fields[f].kind, kinds[f]) << f;
        EXPECT_EQ(fields[f].hex, hex[f]) << f;
    }
}

TEST(NewTableFields, DefinitionFilesThatDescribeNoTableAreRefused) {
    test::TempDir dir;
    const auto none = dir.write("None.ini", "[Field name]\r\n; nothing\r\n[Other]\r\nField 1=x\r\n");
    // Field 2000 means 2001 fields, one more than a table may have.
    const auto wide = dir.write("Wide.ini", "[Field kind]\r\nField 2000=ftInteger\r\n");
    // A key number too large for any integer is still reported as too many fields, not as a bad
    // number.
    const auto widest = dir.write("Widest.ini", "[Field kind]\r\nField 99999999999999999=ftInteger\r\n");
    EXPECT_EQ(errorOf([&] { newTableFieldsFromDefinitionFile(none); }),
              "\"" + none.string() + "\" holds no field definitions.");
    EXPECT_EQ(errorOf([&] { newTableFieldsFromDefinitionFile(wide); }),
              "\"" + wide.string() + "\" describes 2001 fields; a table has at most 2000.");
    EXPECT_NE(errorOf([&] { newTableFieldsFromDefinitionFile(widest); }).find("a table has at most 2000"),
              std::string::npos);
    // An empty path is refused before any attempt to open a file.
    EXPECT_EQ(errorOf([&] { newTableFieldsFromDefinitionFile(""); }),
              "Choose the definition file (*.ini) to import the fields from.");
    EXPECT_EQ(errorOf([&] {
                  newTableFieldsFromDefinitionFile(dir.file("Missing.ini"));
              }).rfind("Cannot open file \"" + dir.file("Missing.ini").string() + "\". ", 0),
              0u);
    // Field 1999 gives exactly 2000 fields, the largest table accepted.
    EXPECT_EQ(
        newTableFieldsFromDefinitionFile(dir.write("Max.ini", "[Field hex]\r\nField 1999=0\r\n")).size(),
        2000u);
}

TEST(NewTableFields, GridHasCaptionsAndOneRowOfZerosEmptyInStringColumns) {
    const std::vector<FieldDefinition> fields{{"ID", kKindInteger, false},
                                              {"Name", kKindString, false},
                                              {"Rate", kKindFloat, false},
                                              {"Flags", kKindInteger, true}};
    // The grid has one column more than there are fields for Index, and two rows: captions, then
    // one record.
    const auto grid = newTableGrid(fields);
    ASSERT_EQ(grid->columnCount(), 5);
    ASSERT_EQ(grid->rowCount(), 2);
    const std::vector<std::string> captions{"Index", "ID", "Name", "Rate", "Flags"};
    // Only the string field starts empty; hex does not change the zero shown for Flags.
    const std::vector<std::string> row{"0", "0", "", "0", "0"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(grid->text(c, 0), captions[static_cast<std::size_t>(c)]);
        EXPECT_EQ(grid->text(c, 1), row[static_cast<std::size_t>(c)]);
    }
}

TEST(NewTableFields, DefinitionsFillOnlyTheNewFields) {
    auto table = std::make_unique<FieldDefinitionTable>();
    (*table)[4] = TFieldTypesRecord{4, "kept", kKindFloat, kDataTypeFloat, false};
    setNewTableDefinitions(*table, defaultNewTableFields(3));
    for (int c = 1; c <= 3; ++c) {
        const auto& entry = (*table)[static_cast<std::size_t>(c)];
        EXPECT_EQ(entry.Index, c);
        EXPECT_EQ(entry.Name, std::to_string(c));
        EXPECT_EQ(entry.Kind, "ftInteger");
        EXPECT_EQ(entry.DataType, kDataTypeInteger);
        EXPECT_FALSE(entry.Hex);
    }
    EXPECT_EQ((*table)[4].Name, "kept");
}

TEST(NewTableFields, PathTakesTheFolderOfThePreviousTable) {
    // Numbering starts at 1 and is given by the caller.
    EXPECT_EQ(newTableBaseName(1), "Custom1");
    EXPECT_EQ(newTablePath("/data/dbc/Spell.dbc", "Custom1"), "/data/dbc/Custom1.dbc");
    // The new file goes into the folder of the previous table's path, and without a folder, or
    // without a path, the name stands alone.
    EXPECT_EQ(newTablePath("Spell.dbc", "Custom1"), "Custom1.dbc");
    EXPECT_EQ(newTablePath("", "Custom1"), "Custom1.dbc");
}

}  // namespace
}  // namespace rokkel
