/*
 * Tests parseDbd, matchingVersions and findDbdFile. parseDbd turns .dbd text into columns and
 * version blocks, and rejects bad lines with their line number. matchingVersions expands each
 * block into table fields and keeps the blocks whose field count and record size equal what the
 * table states; a build, if one is given, first narrows the blocks. When nothing fits, it throws
 * Error with a message that lists what was tried. The sample test also carries a chosen block
 * through definitionsOfChoice, WriteDefinitionFile and readDbcFile.
 */
#include "table/dbdfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "util/error.h"
#include "util/files.h"
#include "util/littleendian.h"

namespace rokkel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Flattens a choice to its field names, so a whole expected layout is checked with one EXPECT_EQ.
std::vector<std::string> namesOf(const DbdChoice& choice) {
    std::vector<std::string> names;
    for (const auto& field : choice.fields) names.push_back(field.name);
    return names;
}

// Same as namesOf, but for the ftInteger/ftFloat/ftString kinds each expanded field is given.
std::vector<std::string> kindsOf(const DbdChoice& choice) {
    std::vector<std::string> kinds;
    for (const auto& field : choice.fields) kinds.push_back(field.kind);
    return kinds;
}

// Returns the message of an Error thrown by call, or "(no error)", so a missing throw shows up as
// a readable mismatch. Exceptions of other types are not caught and fail the test.
std::string errorOf(auto&& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

// Expected column names for one locstring: stem_locale for each locale of locstringLocales(count),
// then stem_flags. With count 8 that is nine names, which is why the 1.12 case below counts 1 + 9
// + 1 = 11 fields.
std::vector<std::string> locales(const std::string& stem, int count) {
    std::vector<std::string> names;
    for (const std::string& locale : locstringLocales(count)) names.push_back(stem + "_" + locale);
    names.push_back(stem + "_flags");
    return names;
}

// Takes a by value and appends b, so the case table can build expected lists from literals and
// locales().
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One .dbd text and the field count and record size a table header would state; exactly one choice
// must come back.
struct FitCase {
    const char* what;
    const char* dbd;
    std::uint32_t fields, recordSize;
    const char* build;  // empty: none given
    std::vector<std::string> names;
    std::vector<std::string> kinds;  // empty: not checked
};

class DbdFit : public ::testing::TestWithParam<FitCase> {};

// Parses the text, passes the build only when one is given, and compares the names, and the kinds
// when the case gives them, of the single choice.
TEST_P(DbdFit, GivesTheFieldsOfTheBlockThatFits) {
    const FitCase& c = GetParam();
    const DbdFile file = parseDbd(c.dbd);
    std::optional<DbdBuild> build;
    // The case stores "" for no build; testing the first character keeps the optional empty, so
    // matchingVersions gets no build.
    if (*c.build) build = DbdBuild::parse(c.build);
    // "T.dbd" is only the name the error messages would quote.
    const auto choices = matchingVersions(file, c.fields, c.recordSize, build, "T.dbd");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(namesOf(choices[0]), c.names);
    if (!c.kinds.empty()) {
        EXPECT_EQ(kindsOf(choices[0]), c.kinds);
    }
}

// Two blocks with the same lines, with CRLF line ends and a // remark on a column. The build
// decides how the locstring expands. The 1.12 block gives 8 texts and flags, so 11 fields × 4 = 44
// bytes. The 3.3.5 block gives 16 texts and flags, so 19 fields × 4 = 76 bytes.
const char* const kTwoEras =
    "COLUMNS\r\n"
    "int ID\r\n"
    "locstring Name_lang // the tab's name\r\n"
    "string BackgroundFile\r\n"
    "\r\n"
    "BUILD 1.12.1.5875\r\n"
    "$id$ID<32>\r\n"
    "Name_lang\r\n"
    "BackgroundFile\r\n"
    "\r\n"
    "BUILD 3.3.5.12340\r\n"
    "$id$ID<32>\r\n"
    "Name_lang\r\n"
    "BackgroundFile\r\n";

// Arrays become Name_1..Name_n. A <64> field counts as two fields, _lo and _hi, so the sizes case
// has 9 fields in 4+2+1+8+4+3 = 22 bytes. A $noninline$ field takes no room in the record. Blocks
// that expand alike collapse into one choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbdFit,
    ::testing::Values(
        FitCase{"arrays and types",
                "COLUMNS\nint ID\nuint<Map::ID> MapID?\nfloat Pos // x y z\nstring Name\n\n"
                "BUILD 1.12.1.5875\n$id$ID<32>\nMapID<u32>\nPos[3]\nName\n",
                6,
                24,
                "",
                {"ID", "MapID", "Pos_1", "Pos_2", "Pos_3", "Name"},
                {"ftInteger", "ftInteger", "ftFloat", "ftFloat", "ftFloat", "ftString"}},
        FitCase{
            "locstring up to 2.0: eight texts and flags", kTwoEras, 11, 44, "",
            std::vector<std::string>{"ID"} + locales("Name", 8) + std::vector<std::string>{"BackgroundFile"},
            std::vector<std::string>{"ftInteger"} + std::vector<std::string>(8, "ftString") +
                std::vector<std::string>{"ftInteger", "ftString"}},
        FitCase{
            "locstring from 2.1: sixteen texts and flags",
            kTwoEras,
            19,
            76,
            "",
            std::vector<std::string>{"ID"} + locales("Name", 16) + std::vector<std::string>{"BackgroundFile"},
            {}},
        FitCase{"the 2.0/2.1 boundary",
                "COLUMNS\nlocstring Text\n\nBUILD 2.0.12.6546\nText\n\nBUILD 2.1.0.6692\nText\n",
                9,
                36,
                "",
                locales("Text", 8),
                {}},
        FitCase{"sizes of one, two and eight bytes",
                "COLUMNS\nint ID\nint Kind\nint Flags\nint Big\nstring Tag\nint Red\n\n"
                "BUILD 3.3.5.12340\nID<32>\nKind<16>\nFlags<u8>\nBig<64>\nTag\nRed<u8>[3]\n",
                9,
                4 + 2 + 1 + 8 + 4 + 3,
                "",
                {"ID", "Kind", "Flags", "Big_lo", "Big_hi", "Tag", "Red_1", "Red_2", "Red_3"},
                {}},
        FitCase{"a non-inline id is not in the record",
                "COLUMNS\nint ID\nint Value\nint ParentID\n\n"
                "LAYOUT 1A2B3C4D\nBUILD "
                "3.3.5.12340\n$noninline,id$ID<32>\nValue<32>\n$noninline,relation$ParentID<32>\n",
                1,
                4,
                "",
                {"Value"},
                {}},
        FitCase{"a build picks its block among blocks of the same size",
                "COLUMNS\nint ID\nint A\nint B\n\n"
                "BUILD 1.12.0.5595-1.12.3.6141\nBUILD 1.11.2.5464\nID<32>\nA<32>\n\n"
                "BUILD 2.4.3.8606, 3.3.5.12340\nID<32>\nB<32>\n",
                2,
                8,
                "3.3.5.12340",
                {"ID", "B"},
                {}},
        FitCase{"a build inside a range",
                "COLUMNS\nint ID\nint A\nint B\n\n"
                "BUILD 1.12.0.5595-1.12.3.6141\nID<32>\nA<32>\n\nBUILD 2.4.3.8606\nID<32>\nB<32>\n",
                2,
                8,
                "1.12.1.5875",
                {"ID", "A"},
                {}},
        FitCase{"blocks that lay the table out alike are one choice",
                "COLUMNS\nint ID\n\nBUILD 1.12.1.5875\nID<32>\n\nBUILD 3.3.5.12340\nID<32>\n",
                1,
                4,
                "",
                {"ID"},
                {}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'. For example, "the 2.0/2.1 boundary" becomes "the_2_0_2_1_boundary". The
        // cast avoids passing a negative char to isalnum.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Both blocks expand to 2 fields in 8 bytes and no build is given, so both are offered. They come
// in file order, not build order: the 0.5 block comes second.
TEST(Dbd, TwoBlocksThatBothFitAreOfferedInFileOrder) {
    const DbdFile file = parseDbd(
        "COLUMNS\nint ID\nint A\nint B\n\nBUILD 1.12.1.5875\nCOMMENT early\nID<32>\nA<32>\n\n"
        "BUILD 0.5.3.3368-0.5.5.3494\nID<32>\nB<32>\n");
    const auto choices = matchingVersions(file, 2, 8, std::nullopt, "T.dbd");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(namesOf(choices[0]), (std::vector<std::string>{"ID", "A"}));
    // label() joins the block's BUILD text and its COMMENT with ": ", and a block without a
    // comment shows only its builds.
    EXPECT_EQ(choices[0].label(), "1.12.1.5875: early");
    EXPECT_EQ(choices[1].label(), "0.5.3.3368-0.5.5.3494");
}

// Without a build, the message lists each layout tried with its build. When the build is in no
// block, the message says so instead. When the build names a block, only that block's layout is
// listed.
TEST(Dbd, NoBlockFitsSaysWhichSizesWereTried) {
    const DbdFile file = parseDbd(kTwoEras);
    EXPECT_EQ(
        errorOf([&] { matchingVersions(file, 12, 48, std::nullopt, "/d/TalentTab.dbd"); }),
        "No version block of \"/d/TalentTab.dbd\" fits the table, which has 12 fields in 48 bytes a record. "
        "Tried: 11 fields in 44 bytes (1.12.1.5875); 19 fields in 76 bytes (3.3.5.12340).");
    EXPECT_EQ(errorOf([&] { matchingVersions(file, 11, 44, DbdBuild::parse("2.4.3.8606"), "T.dbd"); }),
              "\"T.dbd\" has no version block for build 2.4.3.8606.");
    // The build's own locstring layout is the one tried.
    EXPECT_EQ(errorOf([&] { matchingVersions(file, 19, 76, DbdBuild::parse("1.12.1.5875"), "T.dbd"); }),
              "No version block of \"T.dbd\" fits the table, which has 19 fields in 76 bytes a record. "
              "Tried: 11 fields in 44 bytes (1.12.1.5875).");
}

// Each text fails at its first bad line, counted from 1. A field under BUILD must be spelled
// exactly as under COLUMNS ("Id" is refused). A build needs four parts, and an array needs a size
// from 1 to 2000.
TEST(Dbd, LinesTheFormatDoesNotAllowAreRefusedWithTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"int ID\n", "Line 1 of the .dbd file: the file must begin with COLUMNS."},
        {"COLUMNS\nnumber ID\n",
         "Line 2 of the .dbd file: \"number\" is not a column type (int, uint, float, "
         "string, locstring)."},
        {"COLUMNS\nint ID\n\nBUILD 1.12.1.5875\nId<32>\n",
         "Line 5 of the .dbd file: the field \"Id\" is not listed under COLUMNS."},
        {"COLUMNS\nint ID\n\nBUILD 1.12.1.5875\nID<24>\n",
         "Line 5 of the .dbd file: the size <24> is none of 8, 16, 32 and 64."},
        {"COLUMNS\nint ID\n\nBUILD 1.12.1\nID<32>\n",
         "Line 4 of the .dbd file: \"1.12.1\" is not a build such as 1.12.1.5875."},
        {"COLUMNS\nint ID\n\nBUILD 1.12.1.5875\nID[0]\n",
         "Line 5 of the .dbd file: the array size is not a number from 1 to 2000."},
        {"COLUMNS\nint ID\nint ID\n", "Line 3 of the .dbd file: the column \"ID\" is listed twice."},
    };
    // SCOPED_TRACE prints the failing text beside any mismatch, because all cases share one
    // assertion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(errorOf([&] { parseDbd(c.text); }), c.message);
    }
}

// LAYOUT and BUILD take comma lists, and buildsText() gives back the builds as written. COMMENT
// lines join with one space. $noninline,id$ sets both flags, and <u16> sets 16 bits and unsigned.
// The column's <Spell::ID> becomes its foreign key, and a trailing ? marks it unverified.
TEST(Dbd, ReadsLayoutsCommentsAndAnnotations) {
    const DbdFile file = parseDbd(
        "COLUMNS\nint ID\nint<Spell::ID> SpellID? // unverified\n\n"
        "LAYOUT 0DE5A64D, 1A2B3C4D\nBUILD 1.12.1.5875, 1.12.2.6005\nCOMMENT two\nCOMMENT lines\n"
        "$noninline,id$ID<32>\nSpellID<u16>[2] // a comment\n");
    ASSERT_EQ(file.versions.size(), 1u);
    const DbdVersion& v = file.versions[0];
    EXPECT_EQ(v.layouts, (std::vector<std::string>{"0DE5A64D", "1A2B3C4D"}));
    EXPECT_EQ(v.buildsText(), "1.12.1.5875, 1.12.2.6005");
    EXPECT_EQ(v.comment, "two lines");
    ASSERT_EQ(v.fields.size(), 2u);
    EXPECT_TRUE(v.fields[0].nonInline && v.fields[0].id);
    EXPECT_EQ(v.fields[1].bits, 16);
    EXPECT_TRUE(v.fields[1].isUnsigned);
    EXPECT_EQ(v.fields[1].arraySize, 2);
    EXPECT_EQ(file.columns.at("SpellID").foreignKey, "Spell::ID");
    EXPECT_FALSE(file.columns.at("SpellID").verified);
}

// In a folder, the name plus .dbd is matched in any letter case, so "TalentTab" finds
// "talenttab.DBD". A path to a file is returned as given, whatever table is asked for. A folder
// without the file throws, quoting the folder through displayPath.
TEST(Dbd, FindsTheTablesFileInAFolderInAnyLetterCase) {
    TempDir dir;
    dir.write("talenttab.DBD", "COLUMNS\n");
    dir.write("Talent.dbd", "COLUMNS\n");
    EXPECT_EQ(findDbdFile(dir.path(), "TalentTab"), dir.file("talenttab.DBD"));
    EXPECT_EQ(findDbdFile(dir.path(), "Talent"), dir.file("Talent.dbd"));
    EXPECT_EQ(findDbdFile(dir.file("Talent.dbd"), "Spell"),
              dir.file("Talent.dbd"));  // a file is taken as it is
    EXPECT_EQ(errorOf([&] { findDbdFile(dir.path(), "Spell"); }),
              "There is no \"Spell.dbd\" in the folder \"" + displayPath(dir.path()) + "\".");
}

// TalentTab as the clients of 1.12 and 3.3.5 lay it out: the header of each sample picks its own block.
TEST(Dbd, RealTalentTabsPickTheirOwnBlock) {
    // The sample tables are optional, so without them the test is skipped rather than failed.
    if (test::samplesDir().empty()) GTEST_SKIP() << "no sample tables here";
    const DbdFile file = parseDbd(
        "COLUMNS\nint ID\nlocstring Name_lang\nint<SpellIcon::ID> SpellIconID\nint RaceMask\nint ClassMask\n"
        "int PetTalentMask\nint OrderIndex\nstring BackgroundFile\n\n"
        "BUILD 1.12.0.5595-1.12.3.6141\n$id$ID<32>\nName_lang\nSpellIconID<32>\nRaceMask<32>\nClassMask<32>\n"
        "OrderIndex<32>\nBackgroundFile\n\n"
        "BUILD 3.0.1.8303-3.3.5.12340\n$id$ID<32>\nName_lang\nSpellIconID<32>\nRaceMask<32>\nClassMask<32>\n"
        "PetTalentMask<32>\nOrderIndex<32>\nBackgroundFile\n");
    for (const char* sample : {"v1.12/TalentTab.dbc", "v3.3.5/TalentTab.dbc"}) {
        SCOPED_TRACE(sample);
        const fs::path path = test::samplesDir() / sample;
        const std::string bytes = readFileBytes(path);
        // The two little-endian words at offsets 8 and 12 of the sample's header are passed as
        // field count and record size, so the file itself picks the block.
        const auto choices =
            matchingVersions(file, readLittleEndian32(bytes.data() + 8),
                             readLittleEndian32(bytes.data() + 12), std::nullopt, "TalentTab.dbd");
        ASSERT_EQ(choices.size(), 1u);
        // sample[1] is the character after 'v', which is '1' only for v1.12. The choice must point
        // into file.versions, at block 0 for 1.12 and block 1 for 3.3.5.
        EXPECT_EQ(choices[0].version, &file.versions[sample[1] == '1' ? 0u : 1u]);

        TempDir dir;
        // The chosen block goes through an ini file and readDbcFile, as a user's load would, so
        // the sizes and names read from it are checked end to end.
        WriteDefinitionFile(dir.file("TalentTab.ini"), definitionsOfChoice(choices[0]));
        FieldDefinitionTable definitions;
        const DbcLoadResult load = readDbcFile(path, definitions, dir.file("TalentTab.ini"));
        ASSERT_EQ(load.problem, "");
        const TableGrid& grid = *load.grid;
        // The 3.3.5 sample comes from a Russian client: its names stand in the ruRU texts.
        const bool early = sample[1] == '1';
        // Row 0 holds the headers and column 1 is ID, so the first locale text is column 2. The
        // 3.3.5 sample's names are checked 8 columns further on.
        const int name = early ? 2 : 2 + 8;
        EXPECT_EQ(grid.text(name, 0), early ? "Name_enUS" : "Name_ruRU");
        const int last = grid.columnCount() - 1;
        EXPECT_EQ(grid.text(last, 0), "BackgroundFile");
        // Every data row must have text in both the name column and the last column. This would
        // fail if the layout were off by a field.
        for (int r = 1; r < grid.rowCount(); ++r) {
            EXPECT_FALSE(grid.text(name, r).empty()) << "row " << r;
            EXPECT_FALSE(grid.text(last, r).empty()) << "row " << r;
        }
    }
}

}  // namespace
}  // namespace rokkel
