/*
 * Checks the conversion between raw byte strings and QString used for table text and file paths.
 * Valid UTF-8 is shown as its characters. Each byte that cannot be read as UTF-8 is shown as one
 * lone surrogate, U+DC00 plus the byte, so fromQt can give back the exact bytes. Fixed cases, a
 * seeded random run and text typed by the user cover both directions.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <random>
#include <string>
#include <vector>

#include "platform/qttext.h"

namespace rokkel::test {
namespace {

// Texts as they come in tables and definition files, and what the windows show for them.
struct TextCase {
    const char* name;
    std::string bytes;
    std::u16string shown;
};

// Names each parameter in failure output instead of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class QtText : public ::testing::TestWithParam<TextCase> {};

TEST_P(QtText, ShowsValidUtf8AsCharactersAndGivesBackEveryByte) {
    const TextCase& c = GetParam();
    const QString shown = toQt(c.bytes);
    // The explicit length keeps the NUL inside the Mixed case, which a NUL-terminated read would
    // cut off.
    EXPECT_EQ(shown, QString::fromUtf16(c.shown.data(), static_cast<qsizetype>(c.shown.size())));
    EXPECT_EQ(fromQt(shown), c.bytes);
    EXPECT_EQ(pathFromQt(pathToQt(c.bytes)), c.bytes);
    // A text box hands the text back untouched.
    QLineEdit box;
    box.setText(shown);
    EXPECT_EQ(fromQt(box.text()), c.bytes);
}

// Each case is named by its name field. Lone or broken bytes, whether cut short, overlong, an
// encoded surrogate or past U+10FFFF, each become U+DC00 plus that byte, as 0xE9 becomes U+DCE9.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtText,
    ::testing::Values(
        TextCase{"Ascii", "Stormwind", u"Stormwind"}, TextCase{"Empty", "", u""},
        TextCase{"Cp1252", "caf\xE9", u"caf\xDCE9"}, TextCase{"LeadByteBeforeAscii", "\xC3\x28", u"\xDCC3("},
        TextCase{"ByteNeverInUtf8", "\xFF", u"\xDCFF"},
        TextCase{"Cjk", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
        TextCase{"Utf8Accent", "caf\xC3\xA9", u"caf\u00E9"},
        TextCase{"OutsideTheBasicPlane", "\xF0\x9F\x98\x80", u"\U0001F600"},
        TextCase{"TheReplacementCharacterItself", "\xEF\xBF\xBD", u"\uFFFD"},
        TextCase{"CutShort", "\xE4\xB8", u"\xDCE4\xDCB8"}, TextCase{"Overlong", "\xC0\xAF", u"\xDCC0\xDCAF"},
        TextCase{"EncodedSurrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        TextCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
        TextCase{"Mixed", std::string("a\xE9\xE4\xB8\xAD\0b", 7), std::u16string(u"a\xDCE9\u4E2D\0b", 5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtText, EveryByteStringComesBack) {
    // The fixed seed makes every run try the same 20000 strings, with lengths from 0 to 12
    // including the empty one.
    std::mt19937 random(8);
    std::uniform_int_distribution<int> length(0, 12);
    // Mostly bytes that start, continue or break UTF-8 sequences.
    const std::vector<unsigned char> pool{'a',  0x00, 0x7F, 0x80, 0xBF, 0xC2, 0xC3, 0xDF, 0xE0, 0xE4,
                                          0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0xA0, 0x9F, 0xB8, 0xAD};
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    for (int i = 0; i < 20000; ++i) {
        std::string bytes;
        for (int n = length(random); n > 0; --n) bytes += static_cast<char>(pool[pick(random)]);
        // The index is printed so a failing string can be found again with this seed.
        ASSERT_EQ(fromQt(toQt(bytes)), bytes) << i;
    }
}

TEST(QtText, WhatTheUserTypesIsWrittenAsUtf8) {
    // Characters that are not escaped bytes are written as ordinary UTF-8.
    EXPECT_EQ(fromQt(QString::fromUtf16(u"caf\u00E9 \u4E2D")), "caf\xC3\xA9 \xE4\xB8\xAD");
    // Private-use characters are characters like any other.
    EXPECT_EQ(fromQt(QString::fromUtf16(u"\uF7E9")), "\xEF\x9F\xA9");
    // A broken text from elsewhere: an unpaired surrogate that is no escaped byte becomes U+FFFD.
    EXPECT_EQ(fromQt(QString::fromUtf16(u"a\xD800"
                                        u"b")),
              "a\xEF\xBF\xBD"
              "b");
    // ASCII bytes are shown as themselves, so U+DC41 stands for no escaped byte and is written as
    // U+FFFD too.
    EXPECT_EQ(fromQt(QString::fromUtf16(u"\xDC41")), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace rokkel::test
