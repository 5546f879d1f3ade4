/*
 * Checks the batch helper: converterBatchText joins the converter name and both paths unquoted
 * into one line, and writeConverterBatch stores that line as convert.bat in the folder's "extra"
 * subfolder, failing with an Error when that subfolder is missing.
 */
#include "utilities/blpconverter.h"

#include <gtest/gtest.h>

#include "support/tempdir.h"
#include "util/error.h"

namespace rokkel {
namespace {

#ifdef _WIN32
// The batch line ends with the platform's line end, CRLF on Windows and LF elsewhere.
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

TEST(ConverterBatch, PassesTheTextsAsTyped) {
    EXPECT_EQ(converterBatchText("a.blp", "b.png"), std::string("blpconverter a.blp b.png") + kLineEnd);
    // Unquoted: a path with blanks reaches the converter as several arguments.
    EXPECT_EQ(converterBatchText("my file.blp", "out dir/x.png"),
              std::string("blpconverter my file.blp out dir/x.png") + kLineEnd);
    // Empty paths still keep both separating blanks, so two spaces follow the name.
    EXPECT_EQ(converterBatchText("", ""), std::string("blpconverter  ") + kLineEnd);
}

TEST(ConverterBatch, IsWrittenIntoTheExtraFolderOverAnEarlierOne) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("extra"));
    // The earlier line is longer than the new one, so the exact match below shows no leftover
    // tail.
    dir.write("extra/convert.bat", "blpconverter old.blp old.png and a much longer earlier line\r\n");
    const auto batch = writeConverterBatch(dir.path(), "a.blp", "b.png");
    EXPECT_EQ(batch, dir.file("extra") / "convert.bat");
    EXPECT_EQ(dir.read("extra/convert.bat"), std::string("blpconverter a.blp b.png") + kLineEnd);
}

TEST(ConverterBatch, WithoutTheExtraFolderFailsToCreateTheFile) {
    test::TempDir dir;
    try {
        writeConverterBatch(dir.path(), "a", "b");
        FAIL() << "no error";
    } catch (const Error& e) {
        const std::string expected =
            "Cannot create file \"" + (dir.file("extra") / "convert.bat").string() + "\".";
        EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
    }
    // The failing write does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("extra")));
}

}  // namespace
}  // namespace rokkel
