// Parts of rokkel-cli that a run of the program cannot show: the progress line (never on a pipe) and the
// JSON text of bytes that are not UTF-8.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "cli/json.h"
#include "cli/progressline.h"
#include "support/tempdir.h"

namespace rokkel::cli {
namespace {

using Clock = std::chrono::steady_clock;

// Everything a ProgressLine wrote, through a real FILE.
class CapturedStream {
public:
    CapturedStream() : path_(dir_.file("err.txt")), file_(std::fopen(path_.string().c_str(), "wb+")) {}
    ~CapturedStream() { std::fclose(file_); }
    std::FILE* file() { return file_; }
    std::string text() {
        std::fflush(file_);
        return dir_.read("err.txt");
    }

private:
    test::TempDir dir_;
    std::filesystem::path path_;
    std::FILE* file_;
};

TEST(ProgressLine, ShowsOnlyAfterASecondAndClearsItself) {
    CapturedStream err;
    Clock::time_point now{};
    {
        ProgressLine progress(err.file(), true, [&] { return now; });
        progress.phase("reading T.dbc");
        progress.setMaximum(200);
        now += std::chrono::milliseconds(900);
        progress.setPosition(50);
        EXPECT_EQ(err.text(), "");  // quick work shows nothing

        now += std::chrono::milliseconds(200);
        progress.setPosition(100);
        EXPECT_EQ(err.text(), "\rreading T.dbc  50%");
        now += std::chrono::milliseconds(10);
        progress.setPosition(150);
        EXPECT_EQ(err.text(), "\rreading T.dbc  50%");  // not redrawn more than ten times a second
        now += std::chrono::milliseconds(200);
        progress.phase("saving");  // a shorter label blanks out the rest of the longer one
        EXPECT_EQ(err.text(), "\rreading T.dbc  50%\rsaving            ");
    }
    EXPECT_EQ(err.text(), "\rreading T.dbc  50%\rsaving            \r                  \r");
}

TEST(ProgressLine, NeverShownWhenNotOnATerminal) {
    CapturedStream err;
    Clock::time_point now{};
    {
        ProgressLine progress(err.file(), false, [&] { return now; });
        progress.phase("reading");
        now += std::chrono::seconds(5);
        progress.setMaximum(10);
        progress.setPosition(5);
    }
    EXPECT_EQ(err.text(), "");
}

TEST(Json, TextsAreEscapedAndNonUtf8BytesReadAsLatin1) {
    std::string out;
    appendJsonString(out, std::string("a\"b\\c\r\n\x01 \xC3\xA9 \xE9t\xE9 \xF0\x9F\x98\x80 \xC3", 22));
    EXPECT_EQ(out, "a\\\"b\\\\c\\r\\n\\u0001 \xC3\xA9 \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 \xC3\x83");
}

TEST(Json, NestedObjectsAndArrays) {
    JsonWriter json;
    json.beginObject().key("a").value(1).key("list").beginArray().value("x").value(true).null().endArray();
    json.key("empty").beginArray().endArray().endObject();
    EXPECT_EQ(json.text(),
              "{\n  \"a\": 1,\n  \"list\": [\n    \"x\",\n    true,\n    null\n  ],\n  \"empty\": []\n}\n");
}

}  // namespace
}  // namespace rokkel::cli
