/*
 * Tests the per-table definition ini. GetIniSettings fills entries 1..n of a FieldDefinitionTable
 * from the "Field 0".."Field n-1" keys of the name, kind and hex sections. MakeFieldNamesUnique
 * gives repeated names a suffix. WriteDefinitionFile edits an existing file in place, and what it
 * writes reads back unchanged. The TablePaths helpers derive a table's base name and the ini path
 * beside it.
 */
#include "table/fielddefinitions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/recordedprogress.h"
#include "support/tempdir.h"
#include "support/texts.h"
#include "table/tablepaths.h"

namespace rokkel {
namespace {

using test::crlf;
using test::RecordedProgress;
using test::TempDir;

// The table is large; keep it off the stack.
std::unique_ptr<FieldDefinitionTable> freshTable() {
    // make_unique value-initialises, so every test starts from the same empty table.
    return std::make_unique<FieldDefinitionTable>();
}

// ---------------------------------------------------------------------------------------------
// GetIniSettings

TEST(GetIniSettings, WithoutADefinitionFileEveryFieldTakesTheDefaults) {
    // Without a file, entry k gets Index k, the zero-based number k-1 as its name, and integer
    // kind and type, with hex off.
    TempDir dir;
    auto table = freshTable();
    GetIniSettings(*table, 3, dir.file("Missing.ini"));
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        const TFieldTypesRecord& entry = (*table)[static_cast<std::size_t>(c)];
        EXPECT_EQ(entry.Index, c);
        EXPECT_EQ(entry.Name, std::to_string(c - 1));
        EXPECT_EQ(entry.Kind, "ftInteger");
        EXPECT_EQ(entry.DataType, kDataTypeInteger);
        EXPECT_FALSE(entry.Hex);
    }
    EXPECT_FALSE(dir.exists("Missing.ini"));  // reading writes nothing
}

// Section and key names match in any letter case and with spaces around '='. Single or double
// quotes around a value are removed. Entry f+1 takes the "Field f" keys.
TEST(GetIniSettings, ReadsNamesKindsAndHexFlags) {
    TempDir dir;
    const auto ini = dir.write("T.ini", crlf({
                                            "[field NAME]",
                                            "FIELD 0=ID",
                                            "Field 1 = \"Spell name\"",
                                            "Field 2='Speed'",
                                            "[Field kind]",
                                            "Field 1=ftString",
                                            "Field 2=ftFloat",
                                            "Field 3=ftinteger",
                                            "Field 4=ftByte",
                                            "[Field hex]",
                                            "Field 0=1",
                                            "Field 1=1",
                                            "Field 2=1",
                                            "Field 3=1",
                                            "Field 5=-1",
                                        }));
    auto table = freshTable();
    (*table)[4].DataType = kDataTypeFloat;  // left over from an earlier table
    // DataType comes only from a kind spelled exactly ftInteger, ftString or ftFloat. Any other
    // spelling gives kDataTypeNone, which also overwrites the float left in entry 4.
    GetIniSettings(*table, 6, ini);

    struct Expected {
        const char* name;
        const char* kind;
        std::uint8_t dataType;
        bool hex;
    };
    const Expected expected[] = {
        {"ID", "ftInteger", kDataTypeInteger, true},
        {"Spell name", "ftString", kDataTypeString, false},  // hex only counts on integers
        {"Speed", "ftFloat", kDataTypeFloat, false},
        {"3", "ftinteger", kDataTypeNone, false},  // a kind in the wrong case stays as written
        {"4", "ftByte", kDataTypeNone, false},
        {"5", "ftInteger", kDataTypeInteger, true},
    };
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const TFieldTypesRecord& entry = (*table)[static_cast<std::size_t>(f + 1)];
        const Expected& e = expected[f];
        EXPECT_EQ(entry.Index, f + 1);
        EXPECT_EQ(entry.Name, e.name);
        EXPECT_EQ(entry.Kind, e.kind);
        EXPECT_EQ(entry.DataType, e.dataType);
        EXPECT_EQ(entry.Hex, e.hex);
    }
}

// The hex flag is set when the value reads as a non-zero integer: decimal, with a $ or 0x prefix,
// in quotes, or negative. Text that does not read as one, a zero, or "2147483648", which is past
// the 32-bit range, leaves it off.
TEST(GetIniSettings, HexValueFollowsTheIntegerTextRule) {
    struct Case {
        const char* value;
        bool hex;
    };
    const Case cases[] = {
        {"1", true},    {"0", false},    {"true", false}, {"$10", true},         {"0x1", true},
        {"x0", false},  {"\"1\"", true}, {"-5", true},    {"1 2", false},        {"", false},
        {"abc", false}, {"00", false},   {"$0", false},   {"2147483648", false},
    };
    TempDir dir;
    std::string text = "[Field hex]\r\n";
    for (std::size_t f = 0; f < std::size(cases); ++f)
        text += fieldKey(static_cast<int>(f)) + "=" + cases[f].value + "\r\n";
    const auto ini = dir.write("T.ini", text);
    auto table = freshTable();
    GetIniSettings(*table, static_cast<int>(std::size(cases)), ini);
    for (std::size_t f = 0; f < std::size(cases); ++f)
        EXPECT_EQ((*table)[f + 1].Hex, cases[f].hex) << '"' << cases[f].value << '"';
}

// Names are cut to 2047 characters. A name of exactly 2047 characters is kept whole.
TEST(GetIniSettings, LongNamesAreCutAt2047Characters) {
    TempDir dir;
    const std::string longName = std::string(2047, 'a') + "bcdef";
    const auto ini = dir.write(
        "T.ini", crlf({"[Field name]", "Field 0=" + longName, "Field 1=" + std::string(2047, 'z')}));
    auto table = freshTable();
    GetIniSettings(*table, 2, ini);
    EXPECT_EQ((*table)[1].Name, std::string(2047, 'a'));
    EXPECT_EQ((*table)[2].Name, std::string(2047, 'z'));
}

// With n = 4, the keys Field 0..3 are read. "Field 4" would belong to entry 5, which keeps its
// left-over name and kind, and entry 0 stays empty. "id" repeats "ID" apart from case, so entry 4
// becomes "id c4": a space, 'c' and the entry's index.
TEST(GetIniSettings, TouchesOnlyTheFirstNEntriesAndMakesNamesUnique) {
    TempDir dir;
    const auto ini = dir.write("T.ini", crlf({"[Field name]", "Field 0=ID", "Field 3=id", "Field 4=Beyond"}));
    auto table = freshTable();
    (*table)[5].Name = "left over";
    (*table)[5].Kind = "ftString";
    GetIniSettings(*table, 4, ini);
    EXPECT_EQ((*table)[1].Name, "ID");
    EXPECT_EQ((*table)[4].Name, "id c4");
    EXPECT_EQ((*table)[5].Name, "left over");
    EXPECT_EQ((*table)[5].Kind, "ftString");
    EXPECT_EQ((*table)[0].Name, "");
}

// ---------------------------------------------------------------------------------------------
// MakeFieldNamesUnique

struct UniqueCase {
    const char* what;
    std::vector<std::string> names;  // columns 1..n
    // The names after MakeFieldNamesUnique, for the same columns.
    std::vector<std::string> expected;
};

// gtest shows a failing parameter through PrintTo, so the case appears by its label rather than as
// two vectors.
void PrintTo(const UniqueCase& c, std::ostream* os) {
    *os << c.what;
}

class MakeFieldNamesUniqueTest : public ::testing::TestWithParam<UniqueCase> {};

// Entry n+1 repeats the first name to show that entries past n are neither compared nor renamed.
TEST_P(MakeFieldNamesUniqueTest, LowestColumnKeepsItsName) {
    const UniqueCase& c = GetParam();
    auto table = freshTable();
    const int n = static_cast<int>(c.names.size());
    for (int k = 1; k <= n; ++k)
        (*table)[static_cast<std::size_t>(k)].Name = c.names[static_cast<std::size_t>(k - 1)];
    (*table)[static_cast<std::size_t>(n + 1)].Name = c.names.front();  // beyond n: takes no part
    MakeFieldNamesUnique(*table, n);
    for (int k = 1; k <= n; ++k)
        EXPECT_EQ((*table)[static_cast<std::size_t>(k)].Name, c.expected[static_cast<std::size_t>(k - 1)])
            << k;
    EXPECT_EQ((*table)[static_cast<std::size_t>(n + 1)].Name, c.names.front());
}

// Each suffix is " c" and a column number, and it can be added more than once to a name. Empty
// names take part too. When a suffix creates a new match, a column above the one renamed can also
// get a suffix ("x c3" becomes "x c3 c1"). Case folding covers accented, Cyrillic and Greek
// letters in the encoding the names are in.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeFieldNamesUniqueTest,
    ::testing::Values(
        UniqueCase{"three of a kind",
                   {"a", "X", "b", "c", "X", "d", "X"},
                   {"a", "X", "b", "c", "X c5", "d", "X c7 c7"}},
        UniqueCase{"case differs", {"ID", "b", "c", "id"}, {"ID", "b", "c", "id c4"}},
        UniqueCase{"last column", {"Name", "b", "NAME"}, {"Name", "b", "NAME c3"}},
        UniqueCase{"first and second", {"x", "x"}, {"x", "x c2"}},
        UniqueCase{"all different", {"ID", "Name", "Flags"}, {"ID", "Name", "Flags"}},
        UniqueCase{"empty names", {"", "", "a"}, {"", " c2", "a"}},
        // A name given a suffix is what the columns below it are compared with.
        UniqueCase{"a suffix makes a new match", {"x c3", "X", "X"}, {"x c3 c1", "X", "X c3"}},
        UniqueCase{"matches that come and go",
                   {"X c4 c4", "X", "X c4", "X", "X"},
                   {"X c4 c4", "X", "X c4 c3", "X c4", "X c5 c5"}},
        UniqueCase{"single column", {"only"}, {"only"}},
        // Case folds for the encoding the names are in: Windows-1252 unless every name is
        // UTF-8.
        UniqueCase{
            "windows-1252 accents", {"\xE9t\xE9", "b", "\xC9T\xC9"}, {"\xE9t\xE9", "b", "\xC9T\xC9 c3"}},
        UniqueCase{"windows-1252 letters past z",
                   {"\x9A", "\x9C", "\x9E", "\xFF", "\x8A", "\x8C", "\x8E", "\x9F"},
                   {"\x9A", "\x9C", "\x9E", "\xFF", "\x8A c5", "\x8C c6", "\x8E c7", "\x9F c8"}},
        UniqueCase{"utf-8 accents",
                   {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},
                   {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89 c2"}},
        UniqueCase{"utf-8 cyrillic and greek",
                   {"\xD0\xB8\xD0\xBC\xD1\x8F", "\xCF\x83", "\xD0\x98\xD0\x9C\xD0\xAF", "\xCE\xA3"},
                   {"\xD0\xB8\xD0\xBC\xD1\x8F", "\xCF\x83", "\xD0\x98\xD0\x9C\xD0\xAF c3", "\xCE\xA3 c4"}},
        // One name that is no UTF-8 makes the table's names Windows-1252, where C3 A9 is
        // two characters with no case between them.
        UniqueCase{"one name not utf-8", {"\xC3\xA9", "\xC3\x89", "\xE9"}, {"\xC3\xA9", "\xC3\x89", "\xE9"}},
        UniqueCase{"no one-to-one capital",
                   {"stra\xDF"
                    "e",
                    "STRASSE", "\xF7", "\xD7", "\xB5", "\xC2\xB5"},
                   {"stra\xDF"
                    "e",
                    "STRASSE", "\xF7", "\xD7", "\xB5", "\xC2\xB5"}}));

// ---------------------------------------------------------------------------------------------
// WriteDefinitionFile

TEST(WriteDefinitionFile, NewFileHasNameKindHexSectionsWithCrLf) {
    // A new file gets the name, kind and hex sections in that order, with zero-based keys. Hex is
    // written as 0 or 1, each section ends with a blank line, and every line ends in CRLF.
    TempDir dir;
    WriteDefinitionFile(
        dir.file("T.ini"),
        {{"ID", "ftInteger", false}, {"Name", "ftString", false}, {"Flags", "ftInteger", true}});
    EXPECT_EQ(dir.read("T.ini"), crlf({
                                     "[Field name]",
                                     "Field 0=ID",
                                     "Field 1=Name",
                                     "Field 2=Flags",
                                     "",
                                     "[Field kind]",
                                     "Field 0=ftInteger",
                                     "Field 1=ftString",
                                     "Field 2=ftInteger",
                                     "",
                                     "[Field hex]",
                                     "Field 0=0",
                                     "Field 1=0",
                                     "Field 2=1",
                                     "",
                                 }));
}

// The file mixes CRLF, LF and CR line ends and has text before its first section. Keys the write
// sets are replaced where they stand and written without padding ("Field 1=ftinteger"). Keys it
// does not set, other keys and other sections stay. New keys go at the end of their section, a
// missing section is appended, and the result is all CRLF. The comment, blank and stray lines are
// not kept.
TEST(WriteDefinitionFile, ReplacesKeysInPlaceAndKeepsWhatItDoesNotTouch) {
    TempDir dir;
    dir.write("T.ini",
              "; made by hand\r\n"
              "stray line\r\n"
              "[Field kind]\n"
              "  Field 1 =  ftFloat  \n"
              "; a comment\n"
              "\n"
              "Field 0=ftString\n"
              "Field 2=ftString\n"
              "Other=keep me\n"
              "[Extra]\r"
              "x=y\r"
              "[Field name]\r\n"
              "Field 3=Wide\r\n");
    WriteDefinitionFile(dir.file("T.ini"), {{"ID", "ftInteger", true}, {"Speed", "ftinteger", false}});
    EXPECT_EQ(dir.read("T.ini"), crlf({
                                     "[Field kind]",
                                     "Field 1=ftinteger",
                                     "Field 0=ftInteger",
                                     "Field 2=ftString",
                                     "Other=keep me",
                                     "",
                                     "[Extra]",
                                     "x=y",
                                     "",
                                     "[Field name]",
                                     "Field 3=Wide",
                                     "Field 0=ID",
                                     "Field 1=Speed",
                                     "",
                                     "[Field hex]",
                                     "Field 0=1",
                                     "Field 1=0",
                                     "",
                                 }));
}

// The earlier 7-field write leaves Field 5 and Field 6 behind. Reading 7 entries gives the 5 new
// fields exactly, kinds as spelled, plus the old "f" and "ftFloat".
TEST(WriteDefinitionFile, WhatIsWrittenReadsBackUnchanged) {
    TempDir dir;
    const std::vector<FieldDefinition> fields = {
        {"ID", "ftInteger", false},  {"Mask", "ftInteger", true}, {"Name", "ftString", false},
        {"Speed", "ftFloat", false}, {"odd", "ftinteger", false},
    };
    // A wider definition written earlier leaves its keys behind.
    WriteDefinitionFile(dir.file("T.ini"), {{"a", "ftString", false},
                                            {"b", "ftString", false},
                                            {"c", "ftString", false},
                                            {"d", "ftString", false},
                                            {"e", "ftString", false},
                                            {"f", "ftFloat", false},
                                            {"g", "ftFloat", false}});
    WriteDefinitionFile(dir.file("T.ini"), fields);

    auto table = freshTable();
    GetIniSettings(*table, 7, dir.file("T.ini"));
    // definitionsOf takes the first 5 entries back as FieldDefinition values.
    EXPECT_EQ(definitionsOf(*table, 5).size(), fields.size());
    for (std::size_t f = 0; f < fields.size(); ++f) {
        SCOPED_TRACE(f);
        const FieldDefinition read = definitionsOf(*table, 5)[f];
        EXPECT_EQ(read.name, fields[f].name);
        EXPECT_EQ(read.kind, fields[f].kind);
        EXPECT_EQ(read.hex, fields[f].hex);
    }
    EXPECT_EQ((*table)[6].Name, "f");
    EXPECT_EQ((*table)[7].Kind, "ftFloat");
}

// The progress maximum is the field count, and the position steps to 1, 2, 3 as each field is
// written.
TEST(WriteDefinitionFile, MovesTheProgressBarOncePerField) {
    TempDir dir;
    RecordedProgress progress;
    WriteDefinitionFile(dir.file("T.ini"),
                        {{"a", "ftInteger", false}, {"b", "ftInteger", false}, {"c", "ftInteger", false}},
                        progress);
    EXPECT_EQ(progress.maximum, 3);
    EXPECT_EQ(progress.positions, (std::vector<int>{1, 2, 3}));
}

// ---------------------------------------------------------------------------------------------
// Paths

TEST(TablePaths, BaseNameIsTheFileNameUpToItsFirstDot) {
    struct Case {
        const char* path;
        const char* base;
    };
    const Case cases[] = {
        {"C:\\dbc\\Spell.dbc", "Spell"},
        {"Spell.old.dbc", "Spell"},
        {"Spell", "Spell"},
        {"/home/user/dbc/Spell.dbc", "Spell"},
        {"C:Spell.dbc", "Spell"},
        {"D:\\v1.12\\data.dir/Talent.dbc", "Talent"},
        {"C:\\dbc\\.hidden.dbc", ""},
        {"C:\\dbc\\", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtractBaseName(c.path), c.base) << c.path;
}

TEST(TablePaths, DefinitionFileSitsBesideTheTable) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path("data") / "v1.12";
    // The ini is the given base name plus ".ini" in the table's folder, so extra dots in the
    // table's file name do not matter.
    EXPECT_EQ(definitionFilePath((folder / "Spell.dbc").string(), "Spell"), folder / "Spell.ini");
    EXPECT_EQ(definitionFilePath((folder / "Spell.old.dbc").string(), "Spell"), folder / "Spell.ini");
    const fs::path absolute = fs::temp_directory_path() / "dbc" / "Spell.dbc";
    EXPECT_EQ(definitionFilePath(absolute.string(), "Spell"), absolute.parent_path() / "Spell.ini");
    // A table named without a folder keeps its definition file in the current directory.
    EXPECT_EQ(definitionFilePath("Spell.dbc", "Spell"), fs::path("Spell.ini"));
    EXPECT_TRUE(definitionFilePath("Spell.dbc", "Spell").is_relative());
#ifdef _WIN32
    // Backslashes separate folders only on Windows, so the drive path is checked only there.
    EXPECT_EQ(definitionFilePath("C:\\dbc\\Spell.dbc", "Spell"), fs::path("C:\\dbc\\Spell.ini"));
#endif
}

}  // namespace
}  // namespace rokkel
