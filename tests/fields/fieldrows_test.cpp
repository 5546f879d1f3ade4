/*
 * Tests the conversion between field definitions and the rows of the field settings grid.
 * fieldRowsOf turns a definition table into Index, Name, Kind and Hex rows, and
 * definitionsFromRows reads them back, refusing a Hex cell that is not True or False.
 * fillRowsFromCsvLines fills rows that already exist from comma-separated lines, item by item; the
 * caller's row count stays as it is.
 */
#include "fields/fieldrows.h"

#include <gtest/gtest.h>

#include "support/texts.h"

namespace rokkel {
namespace {

using test::errorOf;

TEST(FieldRows, RowsFromDefinitionsGoBackToTheSameDefinitions) {
    auto table = std::make_unique<FieldDefinitionTable>();
    (*table)[1] = TFieldTypesRecord{1, "ID", kKindInteger, kDataTypeInteger, true};
    (*table)[2] = TFieldTypesRecord{2, "Name & Title", kKindString, kDataTypeString, false};
    (*table)[3] = TFieldTypesRecord{3, "", "ftinteger", kDataTypeNone, false};  // kept exactly as read
    // The Index cells show the table keys, kinds pass through as written, and the hex flag becomes
    // True or False.
    const std::vector<FieldRow> rows = fieldRowsOf(*table, 3);
    EXPECT_EQ(rows, (std::vector<FieldRow>{{"1", "ID", "ftInteger", "True"},
                                           {"2", "Name & Title", "ftString", "False"},
                                           {"3", "", "ftinteger", "False"}}));
    const auto fields = definitionsFromRows(rows);
    ASSERT_EQ(fields.size(), 3u);
    // The definitions come back as a vector counted from 0.
    EXPECT_TRUE(fields[0].hex);
    EXPECT_EQ(fields[1].name, "Name & Title");
    EXPECT_EQ(fields[2].kind, "ftinteger");
}

TEST(FieldRows, HexCellThatIsNeitherTrueNorFalseIsRefusedNamingItsRow) {
    // Only exactly True and False pass: lower case, empty, a digit or a trailing blank are
    // refused. The message counts rows from 1 and fields from 0.
    for (const char* hex : {"", "true", "1", "False "}) {
        std::vector<FieldRow> rows{{"1", "ID", kKindInteger, "False"}, {"2", "Flags", kKindInteger, hex}};
        EXPECT_EQ(
            errorOf([&] { definitionsFromRows(rows); }),
            std::string("Row 2 (field 1): the Hex cell holds '") + hex + "'; it must be True or False.");
    }
}

TEST(FieldRows, CsvLinesFillRowsItemByItem) {
    // Items after the fourth are dropped; each row keeps the size it had.
    std::vector<FieldRow> rows(3, FieldRow{"x", "x", "x", "x", "u2"});
    // The quoted name loses its quotes, a two-item line empties Kind and Hex, the fourth line has
    // no row to fill, and the size cell keeps u2.
    fillRowsFromCsvLines(rows, {"1,ID,ftInteger,True", "2,\"Long name\",ftString,False,u1,dropped",
                                "36,speed", "4,beyond,the,rows"});
    EXPECT_EQ(rows, (std::vector<FieldRow>{{"1", "ID", "ftInteger", "True", "u2"},
                                           {"2", "Long name", "ftString", "False", "u2"},
                                           {"36", "speed", "", "", "u2"}}));
}

TEST(FieldRows, ShortCsvFillsWhatItHasThenNamesTheFirstMissingLine) {
    std::vector<FieldRow> rows(3, FieldRow{"old", "old", "old", "old"});
    EXPECT_EQ(errorOf([&] {
                  // Three rows need three lines; index 2 is the first one missing, counting from
                  // 0.
                  fillRowsFromCsvLines(rows, {"1,A,ftFloat,False", ""});
              }),
              "List index out of bounds (2)");
    EXPECT_EQ(rows[0], (FieldRow{"1", "A", "ftFloat", "False"}));
    EXPECT_EQ(rows[1], (FieldRow{"", "", "", ""}));  // an empty line has no items
    EXPECT_EQ(rows[2], (FieldRow{"old", "old", "old", "old"}));
}

}  // namespace
}  // namespace rokkel
