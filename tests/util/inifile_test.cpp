/*
 * Parses INI text into sections of key lines with IniFile::parse, looks values up with value and
 * findSection, changes them with setValue and writes them back with text. Section and key names
 * match without regard to case, and unquoted strips one pair of quotes. text always writes CRLF
 * line ends and a blank line after each section, whatever line ends the input used.
 */
#include "util/inifile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rokkel {
namespace {

// Header and key case only matter for the name findSection reports, which keeps the spelling the
// text gave.
TEST(IniFile, SectionsAndKeysMatchWithoutRegardToCase) {
    const IniFile ini = IniFile::parse("[Field Name]\r\nfield 0=ID\r\n[FIELD KIND]\r\nFIELD 0=ftString\r\n");
    EXPECT_EQ(ini.value("field name", "Field 0"), "ID");
    EXPECT_EQ(ini.value("Field kind", "field 0"), "ftString");
    EXPECT_EQ(ini.value("Field kind", "Field 1"), std::nullopt);
    EXPECT_EQ(ini.value("Field hex", "Field 0"), std::nullopt);
    ASSERT_NE(ini.findSection("field NAME"), nullptr);
    EXPECT_EQ(ini.findSection("field NAME")->name, "Field Name");
}

// "key" and "KEY" are one key here, so the second line is never read, and the later "[a]" reopens
// "[A]" rather than making a section of its own.
TEST(IniFile, FirstLineForAKeyWins) {
    const IniFile ini = IniFile::parse(
        "[A]\nkey=first\nKEY=second\n"
        "[B]\nother=1\n"
        "[a]\nkey=third\nlate=4\n");
    EXPECT_EQ(ini.value("A", "key"), "first");
    // A section that comes again adds to the first one.
    EXPECT_EQ(ini.value("A", "late"), "4");
}

// Only the text around the first '=' is trimmed, so the inner spaces of "a = b" stay, and "  [ T ]
// " becomes section "T". "empty=" gives an empty value, not nullopt.
TEST(IniFile, LinesAreTrimmedAroundTheFirstEqualsSign) {
    const IniFile ini = IniFile::parse("[S]\n   name   =   a = b   \nempty=\n  [ T ]  \nx=1\n");
    EXPECT_EQ(ini.value("S", "name"), "a = b");
    EXPECT_EQ(ini.value("S", "empty"), "");
    EXPECT_EQ(ini.value("T", "x"), "1");
}

// unquoted removes quotes only when the first and last characters are the same quote mark and
// there are at least two of them. A lone quote, mismatched marks or a quote at one end only come
// back unchanged, and "\"\"a\"\"" loses just its outer pair.
TEST(IniFile, ValuesComeAsWrittenAndUnquotedStripsOnePair) {
    const IniFile ini = IniFile::parse("[S]\nd=\"Spell name\"\ns='x'\n");
    EXPECT_EQ(ini.value("S", "d"), "\"Spell name\"");
    EXPECT_EQ(unquoted(*ini.value("S", "d")), "Spell name");
    EXPECT_EQ(unquoted(*ini.value("S", "s")), "x");

    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"\"\"", ""},           {"''", ""},         {"\"", "\""},   {"'", "'"},
        {"\"a'", "\"a'"},       {"'a\"", "'a\""},   {"\"a", "\"a"}, {"a\"", "a\""},
        {"\"\"a\"\"", "\"a\""}, {"plain", "plain"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(unquoted(c.in), c.out) << c.in;
}

// The four texts use CRLF, LF, CR, mixed ends and a missing final end; all read alike and write
// back the same CRLF text.
TEST(IniFile, ReadsEveryLineEnd) {
    for (const char* text :
         {"[S]\r\na=1\r\nb=2\r\n", "[S]\na=1\nb=2\n", "[S]\ra=1\rb=2\r", "[S]\r\na=1\rb=2"}) {
        const IniFile ini = IniFile::parse(text);
        EXPECT_EQ(ini.value("S", "a"), "1") << testing::PrintToString(text);
        EXPECT_EQ(ini.value("S", "b"), "2") << testing::PrintToString(text);
        EXPECT_EQ(ini.text(), "[S]\r\na=1\r\nb=2\r\n\r\n") << testing::PrintToString(text);
    }
}

// A line without '=' inside a section is kept as written, although it gives no key, while
// comments, blank lines and lines before the first section are dropped. A section with no lines is
// still written, followed by its blank line.
TEST(IniFile, TextDropsCommentsEmptyLinesAndLinesBeforeTheFirstSection) {
    const IniFile ini = IniFile::parse(
        "; written by hand\n"
        "stray=1\n"
        "\n"
        "[First]\n"
        "  ; indented comment\n"
        "b = 2\n"
        "\n"
        "\n"
        "no equals sign\n"
        "[Empty]\n"
        "[Last]\n"
        "c=3");
    EXPECT_EQ(ini.value("First", "stray"), std::nullopt);
    EXPECT_EQ(ini.text(),
              "[First]\r\nb=2\r\nno equals sign\r\n\r\n"
              "[Empty]\r\n\r\n"
              "[Last]\r\nc=3\r\n\r\n");
}

// Section and key are found without regard to case; an existing line is changed where it stands, a
// new key goes to the end of its section and a new section to the end of the text. An empty value
// still writes "q=".
TEST(IniFile, SetValueReplacesInPlaceAndAppendsWhatIsNew) {
    IniFile ini = IniFile::parse("[A]\nx=1\ny=2\nz=3\n[B]\nq=0\n");
    ini.setValue("a", "Y", "changed");
    ini.setValue("A", "w", "new");
    ini.setValue("C", "k", "v");
    ini.setValue("B", "q", "");
    EXPECT_EQ(ini.value("A", "y"), "changed");
    EXPECT_EQ(ini.text(),
              "[A]\r\nx=1\r\ny=changed\r\nz=3\r\nw=new\r\n\r\n"
              "[B]\r\nq=\r\n\r\n"
              "[C]\r\nk=v\r\n\r\n");
}

// Only the first of two equal keys is rewritten, the one value reads; the second line is left as
// it was.
TEST(IniFile, SetValueOnAKeyWrittenTwiceChangesTheLineThatIsRead) {
    IniFile ini = IniFile::parse("[A]\nkey=first\nkey=second\n");
    ini.setValue("A", "key", "new");
    EXPECT_EQ(ini.value("A", "key"), "new");
    EXPECT_EQ(ini.text(), "[A]\r\nkey=new\r\nkey=second\r\n\r\n");
}

TEST(IniFile, EmptyTextHasNoSections) {
    EXPECT_TRUE(IniFile::parse("").sections().empty());
    EXPECT_EQ(IniFile::parse("\r\n; only a comment\r\n").text(), "");
    EXPECT_EQ(IniFile().text(), "");
}

// The whole texts are compared, so a prefix ("Field 1" against "Field 10") does not match.
TEST(IniFile, EqualsIgnoringCase) {
    EXPECT_TRUE(equalsIgnoringCase("Field Name", "FIELD name"));
    EXPECT_FALSE(equalsIgnoringCase("Field", "Fields"));
    EXPECT_FALSE(equalsIgnoringCase("Field 1", "Field 10"));
    EXPECT_TRUE(equalsIgnoringCase("", ""));
}

}  // namespace
}  // namespace rokkel
