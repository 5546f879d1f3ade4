// Reading and safely replacing files: what the messages name, temporaries, symbolic links, size limits.
#include "util/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "support/tempdir.h"
#include "util/error.h"
#include "util/process.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#endif

namespace rokkel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The message a failing action throws, or nothing when it succeeds.
template <typename Action>
std::optional<std::string> failureOf(Action action) {
    try {
        action();
    } catch (const Error& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// The names in a folder.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Runs the test body in dir as the current folder, and goes back.
class InFolder {
public:
    explicit InFolder(const fs::path& dir) : before_(fs::current_path()) { fs::current_path(dir); }
    ~InFolder() { fs::current_path(before_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path before_;
};

// ---------------------------------------------------------------------------------------------
// Messages name the file in full, however it was given.

struct PathCase {
    const char* name;
    const char* given;  // relative to the test's folder
    const char* shown;  // relative to the test's folder, as the message must show it in full
    bool create;        // "Cannot create file" (a save) rather than "Cannot open file" (a read)
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class MessagePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(MessagePaths, NameTheFullPath) {
    const PathCase& c = GetParam();
    TempDir dir;
    fs::create_directory(dir.file("sub"));
    const std::string full = (fs::absolute(dir.path()) / c.shown).lexically_normal().string();
    InFolder in(dir.path());
    const auto failure = c.create ? failureOf([&] { writeFileSafely(c.given, "x"); })
                                  : failureOf([&] { (void)readFileBytes(c.given); });
    ASSERT_TRUE(failure);
    const std::string prefix =
        std::string(c.create ? "Cannot create file \"" : "Cannot open file \"") + full + "\". ";
    EXPECT_EQ(failure->rfind(prefix, 0), 0u) << *failure;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessagePaths,
    ::testing::Values(PathCase{"OpenBareName", "Missing.dbc", "Missing.dbc", false},
                      PathCase{"OpenWithDots", "sub/../sub/./Missing.dbc", "sub/Missing.dbc", false},
                      PathCase{"OpenFolder", "sub", "sub", false},
                      PathCase{"CreateInMissingFolder", "none/T.dbc", "none/T.dbc", true},
                      PathCase{"CreateOverFolder", "./sub", "sub", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A mapped file reads as the file read, fails as a read fails, and outlives its file's replacement.

TEST(MappedFile, HoldsTheFilesBytesAndFailsAsARead) {
    TempDir dir;
    std::string bytes(300'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    const fs::path path = dir.write("T.dbc", bytes);
    const ByteBuffer mapped = mapFileBuffer(path);
    EXPECT_TRUE(mapped.view() == readFileBuffer(path).view());
    EXPECT_TRUE(mapFileBuffer(dir.write("Empty.dbc", "")).empty());

    // A save replaces the file with another one: what was mapped stays as it was read.
    writeFileSafely(path, "WDBC");
    EXPECT_TRUE(mapped.view() == bytes);

    fs::create_directory(dir.file("sub"));
    for (const fs::path& bad : {dir.file("Missing.dbc"), dir.file("sub")}) {
        const auto failure = failureOf([&] { (void)mapFileBuffer(bad); });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->rfind("Cannot open file \"", 0), 0u) << *failure;
        EXPECT_EQ(failure, failureOf([&] { (void)readFileBuffer(bad); }));
    }
}

// A big file is read in parts at once: the parts meet exactly, whatever the file's length.
TEST(ReadFileBuffer, BigFilesComeBackWhole) {
    TempDir dir;
    for (std::size_t size : {std::size_t{8} << 20, (std::size_t{9} << 20) + 12345, std::size_t{21'000'001}}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; i += 4096) bytes[i] = static_cast<char>(i / 4096 % 251 + 1);
        bytes.back() = 'z';
        const fs::path path = dir.write("Big.dbc", bytes);
        const ByteBuffer read = readFileBuffer(path);
        EXPECT_EQ(read.size(), size);
        EXPECT_TRUE(read.view() == bytes) << size;
    }
}

// A big file written in many pieces (sent on its way to the disk as it grows) comes out whole, and only
// the file is left.
TEST(SafeFileBig, ManyPiecesMakeTheWholeFile) {
    TempDir dir;
    std::string expected;
    {
        SafeFile file(dir.file("Big.dbc"));
        for (int i = 0; i < 90; ++i) {
            const std::string piece(300'000 + static_cast<std::size_t>(i) * 7, static_cast<char>('A' + i % 26));
            file.append(piece);
            expected += piece;
        }
        file.overwrite(3, "head");
        expected.replace(3, 4, "head");
        file.commit();
    }
    EXPECT_TRUE(dir.read("Big.dbc") == expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// ---------------------------------------------------------------------------------------------
// Temporaries

// Ids that no process can have at the same time as the test runs: far beyond any system's limit.
constexpr std::uint64_t kGoneProcess = 999'999'999;

TEST(SafeFileTemporaries, SaveRemovesStaleTemporariesOfItsOwnTargetOnly) {
    TempDir dir;
    dir.write("T.dbc", "old");
    const std::string gone = std::to_string(kGoneProcess);
    const std::string self = std::to_string(currentProcessId());
    const std::set<std::string> kept = {
        "T.dbc",
        "." + std::string("T.dbc.rokkel-") + self + "-7.tmp",  // this process's own: still in use
        ".Other.dbc.rokkel-" + gone + "-1.tmp",                // another table's
        ".T.dbc.rokkel-12345.tmp",                             // no owner named
        ".T.dbc.rokkel-x" + gone + "-1.tmp",                   // not the pattern
        ".T.dbc.rokkel-" + gone + "-1.tmp.bak",
        "T.dbc.rokkel-" + gone + "-1.tmp",
    };
    for (const auto& name : kept)
        if (name != "T.dbc") dir.write(name, "kept");
    dir.write(".T.dbc.rokkel-" + gone + "-1.tmp", "stale");
    dir.write(".T.dbc.rokkel-" + gone + "-4294967295.tmp", "stale");

    writeFileSafely(dir.file("T.dbc"), "new");
    EXPECT_EQ(dir.read("T.dbc"), "new");
    EXPECT_EQ(namesIn(dir.path()), kept);
}

TEST(SafeFileTemporaries, TemporaryNameCarriesTheProcessId) {
    TempDir dir;
    std::set<std::string> during;
    {
        SafeFile file(dir.file("T.dbc"));
        during = namesIn(dir.path());
    }
    ASSERT_EQ(during.size(), 1u);
    const std::string prefix = ".T.dbc.rokkel-" + std::to_string(currentProcessId()) + "-";
    EXPECT_EQ(during.begin()->rfind(prefix, 0), 0u) << *during.begin();
    EXPECT_TRUE(namesIn(dir.path()).empty()) << "a save that never commits leaves nothing behind";
}

TEST(SafeFileTemporaries, ProcessesThatRunAreTold) {
    EXPECT_TRUE(processIsRunning(currentProcessId()));
    EXPECT_FALSE(processIsRunning(kGoneProcess));
    EXPECT_FALSE(processIsRunning(0));
}

// ---------------------------------------------------------------------------------------------
// Symbolic links: the file the link points to is replaced, the link stays.

// Makes a symbolic link, or says why the test cannot run here.
bool makeLink(const fs::path& target, const fs::path& link) {
    std::error_code ec;
    fs::create_symlink(target, link, ec);
    return !ec;
}

TEST(SafeFileLinks, ALinkedTableIsReplacedWhereItLies) {
    TempDir dir;
    fs::create_directory(dir.file("real"));
    dir.write("real/T.dbc", "old");
    if (!makeLink("real/T.dbc", dir.file("T.dbc")) || !makeLink("T.dbc", dir.file("Again.dbc")))
        GTEST_SKIP() << "no symbolic links here";

    writeFileSafely(dir.file("Again.dbc"), "new");  // a link to a link
    EXPECT_TRUE(fs::is_symlink(dir.file("Again.dbc")));
    EXPECT_TRUE(fs::is_symlink(dir.file("T.dbc")));
    EXPECT_EQ(fs::read_symlink(dir.file("T.dbc")), fs::path("real/T.dbc"));
    EXPECT_EQ(dir.read("real/T.dbc"), "new");
    EXPECT_EQ(namesIn(dir.file("real")), std::set<std::string>{"T.dbc"});
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"Again.dbc", "T.dbc", "real"}));
}

TEST(SafeFileLinks, ALinkToAMissingFileCreatesThatFile) {
    TempDir dir;
    fs::create_directory(dir.file("real"));
    if (!makeLink(fs::absolute(dir.file("real/New.dbc")), dir.file("New.dbc")))
        GTEST_SKIP() << "no symbolic links here";
    writeFileSafely(dir.file("New.dbc"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.file("New.dbc")));
    EXPECT_EQ(dir.read("real/New.dbc"), "new");
}

TEST(SafeFileLinks, ALoopOfLinksIsRefused) {
    TempDir dir;
    if (!makeLink("B.dbc", dir.file("A.dbc")) || !makeLink("A.dbc", dir.file("B.dbc")))
        GTEST_SKIP() << "no symbolic links here";
    const auto failure = failureOf([&] { writeFileSafely(dir.file("A.dbc"), "new"); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->rfind("Cannot create file \"" + dir.file("A.dbc").string() + "\". ", 0), 0u)
        << *failure;
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"A.dbc", "B.dbc"}));
}

// ---------------------------------------------------------------------------------------------
// A file-size limit

#ifndef _WIN32

// What the child process's save came to.
enum ChildResult { kReported = 10, kOtherMessage = 11, kNoError = 12 };

// Saves bytes past a file-size limit in a child process (the limit and the signal stay there) and returns
// its wait status.
int saveBeyondALimit(const fs::path& target, bool ignoreSignal) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);  // as a program starts when nobody ignored it before
        if (ignoreSignal) ignoreFileSizeSignal();
        rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        int result = kNoError;
        try {
            writeFileSafely(target, std::string(5000, 'x'));
        } catch (const Error& e) {
            const std::string expected = "Cannot create file \"" + target.string() + "\". File too large";
            result = std::string(e.what()) == expected ? kReported : kOtherMessage;
        }
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(SafeFileSizeLimit, WithTheSignalIgnoredASaveBeyondTheLimitIsReported) {
    TempDir dir;
    dir.write("T.dbc", "old");
    const int status = saveBeyondALimit(dir.file("T.dbc"), true);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), kReported);
    EXPECT_EQ(dir.read("T.dbc"), "old");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"T.dbc"}) << "the temporary is removed";
}

// Why the program ignores the signal: left alone, it ends the process in the middle of the write.
TEST(SafeFileSizeLimit, WithoutIgnoringTheSignalTheProcessIsKilled) {
    TempDir dir;
    const int status = saveBeyondALimit(dir.file("T.dbc"), false);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
}

#endif

}  // namespace
}  // namespace rokkel
