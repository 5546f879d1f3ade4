// The rokkel-cli program run as a script runs it: arguments in, exit code, output and files out.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "clirunner.h"
#include "support/dbcbuilder.h"
#include "support/tempdir.h"
#include "support/texts.h"

namespace rokkel::test {
namespace {

// T.dbc: ID | Name (string) | Value | Rate (float), three records; names that need quoting in CSV.
std::string tTable() {
    // Field 1 holds string offsets and field 3 the bit patterns of floats; record 3 holds 0 in
    // Name, which exports as an empty cell in kTCsv.
    DbcBuilder dbc(4);
    dbc.record({1, dbc.string("Fire ball"), 10, bitsOf(0.5f)});
    dbc.record({2, dbc.string("a,b"), 20, bitsOf(1.0f)});
    dbc.record({3, 0, 30, bitsOf(-1.5f)});
    return dbc.bytes();
}

// Names and kinds of T.dbc's four fields; ApplyPatchInPlace expects the save to write this text
// back unchanged, and ApplyPatchToOutput expects it as O.ini.
const char* const kTDefinitions =
    "[Field name]\r\nField 0=ID\r\nField 1=Name\r\nField 2=Value\r\nField 3=Rate\r\n\r\n"
    "[Field kind]\r\nField 0=ftInteger\r\nField 1=ftString\r\nField 2=ftInteger\r\nField 3=ftFloat\r\n\r\n"
    "[Field hex]\r\nField 0=0\r\nField 1=0\r\nField 2=0\r\nField 3=0\r\n\r\n";

// T.dbc as export-csv gives it with T.ini: an Index column first, texts holding a space or a comma
// in quotes, the empty text bare, lines joined with CRLF by crlf.
const std::string kTCsv =
    crlf({"Index,ID,Name,Value,Rate", "1,1,\"Fire ball\",10,0.5", "2,2,\"a,b\",20,1", "3,3,,30,-1.5"});

// U.dbc: T with row 2 changed, row 3 gone and a row 4 added.
std::string uTable() {
    // Against T, record 2's Value goes from 20 to 25, record 3 is gone and record 4 is new; record
    // 4's name holds ";", which DiffPatch expects to be left out of the patch.
    DbcBuilder dbc(4);
    dbc.record({1, dbc.string("Fire ball"), 10, bitsOf(0.5f)});
    dbc.record({2, dbc.string("a,b"), 25, bitsOf(1.0f)});
    dbc.record({4, dbc.string("New; one"), 40, bitsOf(2.0f)});
    return dbc.bytes();
}

// V.dbc: T with a float and a name changed and a row 5 added; the patch can carry all of it.
std::string vTable() {
    // Against T, record 1's Rate goes from 0.5 to 0.75, record 2's name starts with "=" and holds
    // a quote, and record 5 is new; DiffPatchExact expects a patch carrying all three.
    DbcBuilder dbc(4);
    dbc.record({1, dbc.string("Fire ball"), 10, bitsOf(0.75f)});
    dbc.record({2, dbc.string("=\"odd"), 20, bitsOf(1.0f)});
    dbc.record({3, 0, 30, bitsOf(-1.5f)});
    dbc.record({5, dbc.string("Five, 5"), 50, bitsOf(5.5f)});
    return dbc.bytes();
}

// Three fields: ID, Name, Value.
std::string narrowTable() {
    // Three fields against T's four, so a diff compares only fields 0 to 2 and a diff patch is
    // refused.
    DbcBuilder dbc(3);
    dbc.record({1, dbc.string("Fire ball"), 11});
    return dbc.bytes();
}

// Key 1 twice; its last row is T's row 1.
std::string duplicateKeyTable() {
    // Both records use key 1; a diff keeps only the last, which matches T's row 1, so
    // DiffKeyHeldTwice reports just T's keys 2 and 3 as only in A.
    DbcBuilder dbc(4);
    dbc.record({1, dbc.string("Old"), 1, 0});
    dbc.record({1, dbc.string("Fire ball"), 10, bitsOf(0.5f)});
    return dbc.bytes();
}

// Name holds an offset past the string block in its second record.
std::string badOffsetTable() {
    // Record 2's Name offset of 999 lies past the string block, which check reports as 3 bytes
    // long.
    DbcBuilder dbc(4);
    dbc.record({1, dbc.string("x"), 1, 0});
    dbc.record({2, 999, 2, 0});
    return dbc.bytes();
}

// The header promises five records; three are there.
std::string shortTable() {
    // recordCount(5) sets the header's count after three records were added, so the file is
    // shorter than its header says and only 3 of 5 records can be read.
    DbcBuilder dbc(4);
    for (std::uint32_t id = 1; id <= 3; ++id) dbc.record({id, 0, id, 0});
    return dbc.recordCount(5).bytes();
}

// Without a definition file: field 1 holds texts, field 2 floats, field 3 small flags.
std::string guessTable() {
    // Field 2 holds float bit patterns and field 3 alternates 0 and 1 through i % 2; without
    // Guess.ini every field is defined ftInteger, and check should say field 1 looks like text
    // offsets and field 2 like floats.
    DbcBuilder dbc(4);
    const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
    const float speeds[] = {1.5f, 2.25f, 0.0f, 7.0f};
    for (std::uint32_t i = 0; i < 4; ++i) dbc.record({i + 1, dbc.string(names[i]), bitsOf(speeds[i]), i % 2});
    return dbc.bytes();
}

// Every file a case may use, fresh for each case.
void writeFixtures(const TempDir& dir) {
    // Every case gets all of these files in its own TempDir, so a case that writes or patches a
    // file cannot affect another.
    dir.write("T.dbc", tTable());
    dir.write("T.ini", kTDefinitions);
    dir.write("U.dbc", uTable());
    dir.write("V.dbc", vTable());
    dir.write("Narrow.dbc", narrowTable());
    dir.write("Dup.dbc", duplicateKeyTable());
    dir.write("Bad.dbc", badOffsetTable());
    dir.write("Bad.ini", "[Field kind]\r\nField 1=ftString\r\n");
    dir.write("Short.dbc", shortTable());
    dir.write("Guess.dbc", guessTable());
    // A 6-byte record of three fields written raw. With Outfit.dbd the fields sit as Race, ID and
    // Class at offsets 0, 1 and 5, as DbdSizesPlaceByteFieldsInsideTheRecord expects, and export
    // reads them at those offsets.
    dir.write("Outfit.dbc", DbcBuilder(3).recordSize(6).rawRecord(std::string("\x01\x00\x00\x00\x02\x03", 6)).bytes());
    // Setting field 0 of key 1 to 255 fits the one-byte Race, and the saved record differs from
    // the source only in its first byte; 256 in outfit-big.txt must be refused.
    dir.write("outfit.txt", crlf({"1:0=255"}));
    dir.write("outfit-big.txt", crlf({"1:0=256"}));
    // Same bytes as Outfit.dbc; Sized.ini's size section makes the sizes add up to 9 bytes against
    // the record's 6, so info warns and uses four-byte and one-byte fields as its Fields line
    // shows.
    dir.write("Sized.dbc",
              DbcBuilder(3).recordSize(6).rawRecord(std::string("\x01\x00\x00\x00\x02\x03", 6)).bytes());
    dir.write("Sized.ini", "[size]\r\nField 0=u1\r\n");
    // The build block lists Race before ID, unlike COLUMNS, so the block's order, not the COLUMNS
    // order, gives the fields' places in the record.
    dir.write("Outfit.dbd", "COLUMNS\nint ID\nint Race\nint Class\n\nBUILD 1.12.1.5875\nRace<u8>\nID<32>\nClass<u8>\n");
    // The upper-case extension checks that a folder given to --dbd finds the table's .dbd in any
    // letter case; both blocks make four fields in 16 bytes, so both fit T.dbc and only --build
    // picks one.
    dir.write("t.DBD",
              "COLUMNS\nint ID\nstring Name\nint Value\nfloat Rate\nint Level\n\n"
              "BUILD 1.12.1.5875\n$id$ID<32>\nName\nValue<32>\nRate\n\n"
              "BUILD 3.3.5.12340\n$id$ID<32>\nLevel<32>\nValue<32>\nRate\n");
    // Text without a DBC header: info, check and apply-patch must each say it is not a DBC table.
    dir.write("NotDbc.dbc", "hello, world");
    // Lines of KEY:FIELD=VALUE, several fields a line separated by commas, and a comment line to
    // skip; a quoted value may hold a comma, as in "x, y" for key 2's Name.
    dir.write("p.txt", crlf({"1:2=11", "// a comment", "2:1=\"x, y\",3=2.5"}));
    // The second line's field is "x", so the whole patch is refused and neither T.dbc nor T.ini
    // may change.
    dir.write("badfield.txt", crlf({"1:2=11", "1:x=5"}));
    // Key 9 is not in T, so the patch adds a row whose other fields are empty; saving it fails on
    // the empty Rate and T stays as it was.
    dir.write("newrow.txt", crlf({"9:2=1"}));
    // The other patch format: a section per row, each line a field number and its new value.
    dir.write("np.txt", crlf({"[row 1]", "1=Renamed", "2=77", "3=2.5"}));
    // All of T's rows are replaced by keys 7 and 8; the second name holds a comma and so is
    // quoted.
    dir.write("in.csv", crlf({"Index,ID,Name,Value,Rate", "1,7,Seven,70,7.5", "2,8,\"Eight, too\",80,-8"}));
    // Names only fields 0 and 2 and makes field 2 hex, so ExportWithOtherDefinitions shows the
    // field numbers 1 and 3 as captions and Value as A, 14 and 1E for 10, 20 and 30.
    dir.write("Other.ini",
              "[Field name]\r\nField 0=Key\r\nField 2=Amount\r\n[Field kind]\r\nField 1=ftString\r\n"
              "Field 3=ftFloat\r\n[Field hex]\r\nField 2=1\r\n");
}

// What a file must be after the run.
struct FileExpect {
    // Unchanged compares the file with its bytes taken before the run, Absent needs it missing,
    // Content needs exactly text, and Csv compares the export-csv output of the file with text.
    enum What { Unchanged, Absent, Content, Csv } what;
    std::string name;
    std::string text;  // the content, or for Csv the text export-csv gives for the file
};
// Shorthands that build the FileExpect entries of kCases; the unused text stays empty.
FileExpect unchanged(std::string name) {
    return {FileExpect::Unchanged, std::move(name), {}};
}
FileExpect absent(std::string name) {
    return {FileExpect::Absent, std::move(name), {}};
}
FileExpect content(std::string name, std::string text) {
    return {FileExpect::Content, std::move(name), std::move(text)};
}
FileExpect csvOf(std::string name, std::string text) {
    return {FileExpect::Csv, std::move(name), std::move(text)};
}

// One run of the program: its arguments, the expected exit code, output checks and the files to
// check afterwards.
struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;     // the whole output; "*" for any
    std::string outHas;  // a part the output holds
    std::string errHas;  // a part the error output holds; empty: the error output is empty
    std::vector<FileExpect> files;
};

// Lets gtest show a case by its name rather than by all of its fields.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// As a case's out, skips the comparison of the whole output; outHas is still checked.
const char* const kAny = "*";

// The expected texts and the cases read better laid out by hand, one case a line or two.
// clang-format off
const std::string kTInfo =
    "File:             T.dbc (" + std::to_string(tTable().size()) + " bytes)\n"
    "Records:          3\n"
    "Fields:           4 (4 four-byte)\n"
    "Record size:      16 bytes\n"
    "String block:     15 bytes, 2 texts\n"
    "Definition file:  {dir}/T.ini\n"
    "\n"
    "Field  Name   Kind\n"
    "0      ID     ftInteger\n"
    "1      Name   ftString\n"
    "2      Value  ftInteger\n"
    "3      Rate   ftFloat\n";

// Exit code 2 marks a usage error, 1 a command that failed or left something out, 0 success. An
// empty outHas always matches, since find of an empty string returns 0.
const std::vector<Case> kCases = {
    // Usage: exit 2, a message and a hint on the error output.
    {"Help", {"--help"}, 0, kAny, "Usage: rokkel-cli COMMAND", "", {}},
    {"CommandHelp", {"diff", "--help"}, 0, kAny, "--patch FILE", "", {}},
    {"NoCommand", {}, 2, "", "", "no command given", {}},
    {"UnknownCommand", {"frobnicate", "T.dbc"}, 2, "", "", "unknown command 'frobnicate'", {}},
    {"MissingArgument", {"apply-patch", "T.dbc"}, 2, "", "", "'apply-patch' needs TABLE.dbc PATCH.txt",
     {unchanged("T.dbc")}},
    {"ExtraArgument", {"info", "T.dbc", "U.dbc"}, 2, "", "", "not also 'U.dbc'", {}},
    {"OptionNotOfCommand", {"info", "T.dbc", "-o", "x.txt"}, 2, "", "", "'info' has no option -o", {absent("x.txt")}},
    {"JsonNotOfExport", {"export-csv", "T.dbc", "--json"}, 2, "", "", "has no option --json", {}},
    {"OptionWithoutValue", {"export-csv", "T.dbc", "-o"}, 2, "", "", "option -o needs a file name", {}},
    {"OptionTwice", {"export-csv", "T.dbc", "-o", "a.csv", "-o", "b.csv"}, 2, "", "", "given twice", {}},

    // info
    {"Info", {"info", "T.dbc"}, 0, kTInfo, "", "", {unchanged("T.ini")}},
    {"InfoJson", {"info", "--json", "T.dbc"}, 0, kAny, "\"fieldDefinitions\": [\n    {\n      \"field\": 0,\n"
                                                        "      \"name\": \"ID\",\n      \"kind\": \"ftInteger\"", "", {}},
    {"InfoWithoutDefinitionFile", {"info", "Guess.dbc"}, 0, kAny, "(not there: default names and kinds)", "",
     {absent("Guess.ini")}},
    {"InfoMissingFile", {"info", "Missing.dbc"}, 1, "", "", "Cannot open file \"{dir}/Missing.dbc\"", {}},
    {"InfoNotDbc", {"info", "NotDbc.dbc"}, 1, "", "", "\"NotDbc.dbc\" is not a DBC table", {}},
    {"InfoShortTable", {"info", "Short.dbc"}, 1, kAny, "Records:          5\n",
     "3 of 5 records could be read", {}},
    {"InfoIniMissing", {"info", "T.dbc", "--ini", "Nope.ini"}, 1, "", "", "Cannot open file \"{dir}/Nope.ini\"", {}},

    // check
    {"CheckClean", {"check", "T.dbc"}, 0, "T.dbc: no problems\n", "", "", {}},
    {"CheckBadOffset", {"check", "Bad.dbc"}, 1, kAny,
     "problem: Field 1 (1): 1 of 2 records hold text offsets past the end of the 3-byte string block (the "
     "first in row 2, offset 999).", "", {}},
    {"CheckShort", {"check", "Short.dbc"}, 1, kAny, "problem: The file is shorter than its header says", "", {}},
    {"CheckGuesses", {"check", "Guess.dbc"}, 0, kAny,
     "  field 1 \"1\": defined ftInteger, values look like text offsets (ftString)\n"
     "  field 2 \"2\": defined ftInteger, values look like floats (ftFloat)\n", "", {}},
    {"CheckGuessesJson", {"check", "Guess.dbc", "--json"}, 0, kAny, "\"looksLike\": \"ftFloat\"", "", {}},
    {"CheckNotDbc", {"check", "NotDbc.dbc"}, 1, "", "", "is not a DBC table", {}},

    // export-csv: exactly Export All's text.
    {"ExportToStdout", {"export-csv", "T.dbc"}, 0, kTCsv, "", "", {}},
    {"ExportToFile", {"export-csv", "T.dbc", "-o", "out.csv"}, 0, "", "", "", {content("out.csv", kTCsv)}},
    {"ExportWithOtherDefinitions", {"export-csv", "T.dbc", "--ini", "Other.ini"}, 0,
     crlf({"Index,Key,1,Amount,3", "1,1,\"Fire ball\",A,0.5", "2,2,\"a,b\",14,1", "3,3,,1E,-1.5"}), "", "",
     {}},
    {"IniGivenWithEquals", {"export-csv", "--ini=Other.ini", "T.dbc"}, 0, kAny, "Index,Key,1,Amount,3\r\n", "", {}},

    // --dbd: names and kinds from a .dbd file, or the table's .dbd in a folder (any letter case).
    {"ExportWithDbdFolder", {"export-csv", "T.dbc", "--dbd", ".", "--build", "1.12.1.5875"}, 0, kTCsv, "", "", {}},
    {"InfoWithDbdNamesItsBlock", {"info", "T.dbc", "--dbd=t.DBD", "--build", "3.3.5.12340"}, 0, kAny,
     "t.DBD, version block 3.3.5.12340\n", "", {}},
    {"DbdBlocksThatBothFitNeedABuild", {"info", "T.dbc", "--dbd", "t.DBD"}, 1, "", "",
     "fit \"T.dbc\": 1.12.1.5875; 3.3.5.12340. Name the client's build with --build.", {}},
    {"DbdWithoutAFittingBlock", {"export-csv", "Narrow.dbc", "--dbd", "t.DBD"}, 1, "", "",
     "fits the table, which has 3 fields in 12 bytes a record. Tried: 4 fields in 16 bytes (1.12.1.5875); "
     "4 fields in 16 bytes (3.3.5.12340).", {}},
    {"DbdAndIniTogether", {"info", "T.dbc", "--dbd", "t.DBD", "--ini", "T.ini"}, 2, "", "",
     "--ini and --dbd cannot be given together", {}},
    {"BuildWithoutDbd", {"info", "T.dbc", "--build", "1.12.1.5875"}, 2, "", "", "--build needs --dbd", {}},
    {"BuildNotABuild", {"info", "T.dbc", "--dbd", "t.DBD", "--build", "1.12"}, 2, "", "",
     "'1.12' is not a build such as 1.12.1.5875", {}},
    {"DbdSizesPlaceByteFieldsInsideTheRecord", {"info", "Outfit.dbc", "--dbd", "."}, 0, kAny,
     "version block 1.12.1.5875\n\n"
     "Field  Name   Offset  Size  Kind\n"
     "0      Race   0       u1    ftInteger\n"
     "1      ID     1       4     ftInteger\n"
     "2      Class  5       u1    ftInteger\n", "", {}},
    {"DbdSizesInTheJson", {"info", "--json", "Outfit.dbc", "--dbd", "Outfit.dbd"}, 0, kAny,
     "\"oneByte\": false,\n      \"offset\": 5,\n      \"size\": \"u1\"", "", {}},
    {"DbdSizesExportTheAlignedValues", {"export-csv", "Outfit.dbc", "--dbd", "."}, 0,
     "Index,Race,ID,Class\r\n1,1,33554432,3\r\n", "", "", {}},
    {"DbdSizesPatchSavesAtTheSizes", {"apply-patch", "Outfit.dbc", "outfit.txt", "--dbd", ".", "-o", "O.dbc"}, 0,
     "", "", "", {content("O.dbc", DbcBuilder(3).recordSize(6).rawRecord(std::string("\xFF\x00\x00\x00\x02\x03", 6)).bytes())}},
    {"DbdSizesPatchOutOfRangeRefused", {"apply-patch", "Outfit.dbc", "outfit-big.txt", "--dbd", ".", "-o", "O.dbc"}, 1,
     "", "", "'256' does not fit field 0 (\"Race\"), which is 1 byte wide and takes 0 to 255.", {absent("O.dbc")}},
    {"SizeSectionThatDoesNotAddUpIsToldAndNotUsed", {"info", "Sized.dbc"}, 0, kAny,
     "Fields:           3 (1 four-byte, 2 one-byte)\n",
     "The field sizes of the definitions add up to 9 bytes, but a record of the table has 6.", {unchanged("Sized.ini")}},
    {"ApplyPatchWithDbdWritesNoDefinitions",
     {"apply-patch", "T.dbc", "p.txt", "--dbd", "t.DBD", "--build", "1.12.1.5875", "-o", "O.dbc"}, 0, "", "", "",
     {absent("O.ini"), unchanged("T.ini"), unchanged("t.DBD")}},
    {"ExportOfPartTableRefused", {"export-csv", "Bad.dbc", "-o", "out.csv"}, 1, "", "",
     "could not be read whole, so nothing was written", {absent("out.csv")}},

    // apply-patch: the reader, then a save of the table and its definition file.
    {"ApplyPatchInPlace", {"apply-patch", "T.dbc", "p.txt"}, 0, "", "", "",
     {csvOf("T.dbc", crlf({"Index,ID,Name,Value,Rate", "1,1,\"Fire ball\",11,0.5", "2,2,\"x, y\",20,2.5",
                           "3,3,,30,-1.5"})),
      content("T.ini", kTDefinitions)}},
    {"ApplyPatchToOutput", {"apply-patch", "T.dbc", "p.txt", "-o", "O.dbc"}, 0, "", "", "",
     {unchanged("T.dbc"), unchanged("T.ini"), content("O.ini", kTDefinitions),
      csvOf("O.dbc", crlf({"Index,ID,Name,Value,Rate", "1,1,\"Fire ball\",11,0.5", "2,2,\"x, y\",20,2.5",
                           "3,3,,30,-1.5"}))}},
    {"ApplyPatchWithIniWritesNoDefinitions", {"apply-patch", "T.dbc", "p.txt", "--ini", "T.ini", "-o", "O.dbc"}, 0,
     "", "", "", {absent("O.ini"), unchanged("T.ini")}},
    {"ApplyPatchBadFieldLeavesTable", {"apply-patch", "T.dbc", "badfield.txt"}, 1, "", "",
     "'x' is not a valid integer value", {unchanged("T.dbc"), unchanged("T.ini")}},
    {"ApplyPatchUnsavableRowLeavesTable", {"apply-patch", "T.dbc", "newrow.txt"}, 1, "", "",
     "'' is not a valid floating point value", {unchanged("T.dbc"), unchanged("T.ini")}},
    {"ApplyPatchMissingPatch", {"apply-patch", "T.dbc", "none.txt", "-o", "O.dbc"}, 1, "", "",
     "Cannot open file \"{dir}/none.txt\"", {absent("O.dbc")}},
    {"ApplyPatchToPartTableRefused", {"apply-patch", "Short.dbc", "p.txt"}, 1, "", "",
     "\"Short.dbc\" could not be read whole, so nothing was written", {unchanged("Short.dbc"), absent("Short.ini")}},
    {"ApplyPatchToNotDbcRefused", {"apply-patch", "NotDbc.dbc", "p.txt"}, 1, "", "", "is not a DBC table",
     {unchanged("NotDbc.dbc")}},

    // apply-newpatch
    {"ApplyNewPatch", {"apply-newpatch", "T.dbc", "np.txt", "-o", "O.dbc"}, 0, "", "", "",
     {unchanged("T.dbc"), csvOf("O.dbc", crlf({"Index,ID,Name,Value,Rate", "1,1,Renamed,77,2.5",
                                               "2,2,\"a,b\",20,1", "3,3,,30,-1.5"}))}},

    // import-csv
    {"ImportCsv", {"import-csv", "T.dbc", "in.csv", "-o", "O.dbc"}, 0, "", "", "",
     {unchanged("T.dbc"), csvOf("O.dbc", crlf({"Index,ID,Name,Value,Rate", "1,7,Seven,70,7.5",
                                               "2,8,\"Eight, too\",80,-8"}))}},
    {"ImportCsvMissingFile", {"import-csv", "T.dbc", "none.csv"}, 1, "", "", "Cannot open file \"{dir}/none.csv\"",
     {unchanged("T.dbc")}},

    // diff: by key, with A's definitions for both.
    {"Diff", {"diff", "T.dbc", "U.dbc"}, 0, "only in A: 3\nonly in B: 4\n2, Value, 20 → 25\n", "", "", {}},
    {"DiffKeyHeldTwice", {"diff", "T.dbc", "Dup.dbc"}, 0, "only in A: 2\nonly in A: 3\n", "",
     "B has keys held by more than one row; only the last row of each is compared: 1", {}},
    {"DiffSame", {"diff", "T.dbc", "T.dbc"}, 0, "", "", "", {}},
    {"DiffJson", {"diff", "T.dbc", "U.dbc", "--json"}, 0, kAny,
     "\"changes\": [\n    {\n      \"key\": \"2\",\n      \"field\": 2,\n      \"name\": \"Value\",\n"
     "      \"old\": \"20\",\n      \"new\": \"25\"\n    }\n  ]", "", {}},
    // Row 4's name holds ";", which would make a comment of its line: left out, said so, exit 1.
    {"DiffPatch", {"diff", "T.dbc", "U.dbc", "--patch", "d.txt"}, 1, kAny, "", "could not be written to the patch",
     {content("d.txt", crlf({"2:2=25", "4:2=40,3=2", "; not in B, and a patch cannot remove rows: 3",
                             "; left out, key 4 field 1: it holds \";\" or \"//\", which make a comment of the line"}))}},
    {"DiffPatchExact", {"diff", "T.dbc", "V.dbc", "--patch", "d.txt"}, 0, kAny, "", "",
     {content("d.txt", crlf({"1:3=0.75", "2:1=\"=\"odd\"", "5:1=\"Five, 5\",2=50,3=5.5"}))}},
    {"DiffPatchOfOtherFieldsRefused", {"diff", "T.dbc", "Narrow.dbc", "--patch", "d.txt"}, 1, "", "",
     "No patch was written: A has 4 fields and B 3", {absent("d.txt")}},
    {"DiffOfOtherFields", {"diff", "T.dbc", "Narrow.dbc"}, 0, kAny,
     "fields: A has 4, B has 3; only the fields of both are compared\nonly in A: 2\nonly in A: 3\n1, Value, 10 → 11\n",
     "", {}},
};
// clang-format on

class CliCases : public ::testing::TestWithParam<Case> {};

// Paths in messages and in info are full paths: "{dir}" in an expected text stands for the test's folder.
std::string inDir(std::string text, const TempDir& dir) {
    // Replaces every "{dir}" with the test folder's path, resuming the search after the inserted
    // path; for example "Cannot open file \"{dir}/Missing.dbc\"" becomes the message with the full
    // path.
    const std::string folder = dir.path().string();
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at + folder.size()))
        text.replace(at, 5, folder);
    return text;
}

TEST_P(CliCases, ExitOutputAndFiles) {
    const Case& c = GetParam();
    TempDir dir;
    writeFixtures(dir);
    // Only the files a case names are read before the run, for the Unchanged checks; a file not
    // there yet gets no entry.
    std::map<std::string, std::string> before;
    for (const FileExpect& file : c.files)
        if (dir.exists(file.name)) before[file.name] = dir.read(file.name);

    // The program runs with the test folder as its working folder, so the relative names in args
    // resolve there.
    const CliRun run = runRokkelCli(c.args, dir.path());
    // On a wrong exit code the error output is printed with the failure.
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (c.out != kAny) {
        EXPECT_EQ(run.out, inDir(c.out, dir));
    }
    EXPECT_NE(run.out.find(c.outHas), std::string::npos) << run.out;
    // An empty errHas demands an empty error output, so any warning fails the case.
    if (c.errHas.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        // The error text may hold "{dir}" too, which is swapped for the folder before the search.
        EXPECT_NE(run.err.find(inDir(c.errHas, dir)), std::string::npos) << run.err;
    }

    for (const FileExpect& file : c.files) {
        SCOPED_TRACE(file.name);
        switch (file.what) {
            case FileExpect::Unchanged:
                ASSERT_TRUE(dir.exists(file.name));
                // The snapshot lookup uses operator[], so a file that existed only after the run
                // is compared with an empty string.
                EXPECT_EQ(dir.read(file.name), before[file.name]);
                break;
            case FileExpect::Absent:
                EXPECT_FALSE(dir.exists(file.name));
                break;
            case FileExpect::Content:
                ASSERT_TRUE(dir.exists(file.name));
                EXPECT_EQ(dir.read(file.name), file.text);
                break;
            case FileExpect::Csv: {
                ASSERT_TRUE(dir.exists(file.name));
                // A Csv file is checked by running export-csv on it in the same folder and
                // comparing the text, so a table is checked by the values the program reads back
                // rather than by its bytes.
                const CliRun exported = runRokkelCli({"export-csv", file.name}, dir.path());
                EXPECT_EQ(exported.exitCode, 0) << exported.err;
                EXPECT_EQ(exported.out, file.text);
                break;
            }
        }
    }
}

// Each instance is named by Case::name through the lambda, so names must be valid gtest
// identifiers and unique.
INSTANTIATE_TEST_SUITE_P(Cli, CliCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rokkel::test
