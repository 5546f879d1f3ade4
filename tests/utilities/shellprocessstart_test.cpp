/*
 * Runs a real batch file through the system process starter. An executable shell script named
 * blpconverter in "extra" writes down the arguments it received, so the test can see how the typed
 * names reach the converter. The second test checks that a missing file reports a result below 32.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/processstart.h"
#include "support/tempdir.h"
#include "utilities/blpconverter.h"

namespace rokkel::test {
namespace {

namespace fs = std::filesystem;

// The converter's batch file runs through the shell and finds the converter beside it; the typed texts
// reach it unquoted.
TEST(ShellProcessStart, RunsTheBatchFileWithTheConverterBesideIt) {
    TempDir dir;
    fs::create_directory(dir.file("extra"));
    const fs::path converter = dir.write(
        "extra/blpconverter", "#!/bin/sh\necho \"$#:$1|$2|$3\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
    fs::permissions(converter, fs::perms::owner_exec, fs::perm_options::add);
    const fs::path batch = writeConverterBatch(dir.path(), "my tex.blp", "out.png");

    // The tests read 32 or more as started and anything below 32 as not started.
    EXPECT_GE(makeSystemProcessStarter()->startProgram(batch), 32);
    const fs::path args = dir.file("extra/blpconverter.args");
    // The process runs on its own, so the test polls for its output: at most 200 × 50 ms = 10 s.
    for (int i = 0; i < 200 && !fs::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // "my tex.blp" is passed unquoted, so it splits at the space into two arguments, giving a
    // count of 3.
    EXPECT_EQ(dir.read("extra/blpconverter.args"), "3:my|tex.blp|out.png\n");
}

TEST(ShellProcessStart, AMissingFileDoesNotStart) {
    TempDir dir;
    EXPECT_LT(makeSystemProcessStarter()->startProgram(dir.file("extra/convert.bat")), 32);
}

}  // namespace
}  // namespace rokkel::test
