// Saves that meet a fault: a folder that cannot be written, a target that is a folder, a file-size limit hit
// half-way, the process killed while it writes. After each, the old file is byte for byte what it was (or
// the new one is complete), no temporary file is left, and the message names the file and the reason.
// Faults that need their own process (another user, a size limit, a kill) run in a child.
#if defined(__unix__) || defined(__APPLE__)

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "exchange/csvexchange.h"
#include "exchange/newpatchformat.h"
#include "exchange/patcherformat.h"
#include "support/dbcbuilder.h"
#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "table/dbcwriter.h"
#include "table/fielddefinitions.h"
#include "util/error.h"
#include "util/files.h"
#include "util/littleendian.h"
#include "util/process.h"

namespace rokkel {
namespace {

namespace fs = std::filesystem;
using test::DbcBuilder;
using test::TempDir;

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// What a child process ended with: its exit code (or -signal) and the message it sent back.
struct ChildEnd {
    int code = 0;
    std::string message;
};

struct ChildSetup {
    bool asOtherUser = false;  // run as "nobody" when the tests run as root, whom no permission stops
    rlim_t fileSizeLimit = 0;  // 0: none
};

// Runs work in a child process; an Error it throws comes back as the message and exit code 1.
ChildEnd inChild(const std::function<void()>& work, ChildSetup setup = {}) {
    int fds[2];
    if (::pipe(fds) != 0) return {-100, "no pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        auto send = [&](const std::string& text) {
            if (::write(fds[1], text.data(), text.size()) < 0) _exit(3);
        };
        if (setup.asOtherUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(4);
        if (setup.fileSizeLimit) {
            ignoreFileSizeSignal();  // as the program does when it starts
            rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(5);
        }
        try {
            work();
        } catch (const Error& error) {
            send(error.what());
            _exit(1);
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    ::close(fds[1]);
    ChildEnd end;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) end.message.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return end;
}

// A small table of every kind, with its definitions, and every row marked for the exports.
struct SmallTable {
    std::unique_ptr<FieldDefinitionTable> definitions = std::make_unique<FieldDefinitionTable>();
    std::unique_ptr<TableGrid> grid;

    explicit SmallTable(const TempDir& dir, int records = 300) {
        DbcBuilder builder(4);
        for (int r = 0; r < records; ++r) {
            builder.record({static_cast<std::uint32_t>(r), builder.string("name, " + std::to_string(r % 7)),
                            test::bitsOf(0.5f * static_cast<float>(r)), 0xFFFFFF00u + static_cast<std::uint32_t>(r)});
        }
        const auto ini = dir.write("Small.ini",
                                   "[Field kind]\r\nField 1=ftString\r\nField 2=ftFloat\r\n[Field hex]\r\nField 3=1\r\n");
        grid = readDbcBytes(builder.bytes(), *definitions, ini).grid;
        fs::remove(ini);
    }
    void markAll() {
        for (int r = 1; r <= grid->dataRowCount(); ++r) grid->setRowMarked(r, true);
    }
};

// Every kind of file the program replaces: the table, its definition file and the exports, each written
// the way its command writes it.
struct Writer {
    const char* name;
    std::function<void(SmallTable&, const fs::path&)> write;
};

void PrintTo(const Writer& writer, std::ostream* os) {
    *os << writer.name;
}

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"Table", [](SmallTable& t, const fs::path& p) { SaveDbc(p, *t.grid, *t.definitions); }},
        // Big enough to go out in several runs of records, the first still being written when the next
        // is made.
        {"TableInRuns",
         [](SmallTable&, const fs::path& p) {
             static const TempDir folder;
             static const SmallTable big(folder, 200'000);
             SaveDbc(p, *big.grid, *big.definitions);
         }},
        {"DefinitionFile",
         [](SmallTable& t, const fs::path& p) {
             auto fields = definitionsOf(*t.definitions, 4);
             for (int f = 4; f < 4 + std::min(t.grid->dataRowCount(), 300); ++f)
                 fields.push_back({"Extra " + std::to_string(f), "ftInteger", f % 2 == 0});
             WriteDefinitionFile(p, fields);
         }},
        {"CsvExport",
         [](SmallTable& t, const fs::path& p) { writeFileSafely(p, joinLinesCrLf(exportAllLines(*t.grid))); }},
        {"PatcherExport",
         [](SmallTable& t, const fs::path& p) {
             t.markAll();
             writeFileSafely(p, exportPatcherLines(*t.grid));
         }},
        {"NewPatchExport",
         [](SmallTable& t, const fs::path& p) {
             t.markAll();
             writeFileSafely(p, exportNewPatch(*t.grid));
         }},
    };
    return all;
}

class SaveFault : public ::testing::TestWithParam<Writer> {
protected:
    TempDir dir;
    const std::string old = "the old content\r\n";
};

TEST_P(SaveFault, ReadOnlyFolderKeepsTheOldFile) {
    SmallTable table(dir);
    const fs::path folder = dir.file("locked");
    fs::create_directory(folder);
    const fs::path target = folder / "Target";
    dir.write("locked/Target", old);
    // The file itself could be written in place; only the folder forbids a new file beside it.
    fs::permissions(target, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const ChildEnd end = inChild([&] { GetParam().write(table, target); }, {.asOtherUser = true});
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(end.code, 1);
    EXPECT_EQ(end.message, cannotCreateFileMessage(target.string(), "Permission denied"));
    EXPECT_EQ(dir.read("locked/Target"), old);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Target"});
}

TEST_P(SaveFault, ReadOnlyFolderWithoutTheFileCreatesNothing) {
    SmallTable table(dir);
    const fs::path folder = dir.file("locked");
    fs::create_directory(folder);
    const fs::path target = folder / "Target";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    const ChildEnd end = inChild([&] { GetParam().write(table, target); }, {.asOtherUser = true});
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(end.code, 1);
    EXPECT_EQ(end.message, cannotCreateFileMessage(target.string(), "Permission denied"));
    EXPECT_TRUE(namesIn(folder).empty());
}

TEST_P(SaveFault, TargetThatIsAFolderIsLeftAlone) {
    SmallTable table(dir);
    const fs::path target = dir.file("Target");
    fs::create_directory(target);
    dir.write("Target/inside", old);

    try {
        GetParam().write(table, target);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), cannotCreateFileMessage(target.string(), "Is a directory"));
    }
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(dir.read("Target/inside"), old);
    EXPECT_EQ(namesIn(target), std::set<std::string>{"inside"});
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Target"});
}

TEST_P(SaveFault, FileSizeLimitHalfWayKeepsTheOldFile) {
    SmallTable table(dir);
    const fs::path target = dir.write("Target", old);
    // How long the new file is, written once elsewhere.
    const fs::path probe = dir.file("probe");
    GetParam().write(table, probe);
    const auto size = fs::file_size(probe);
    fs::remove(probe);
    ASSERT_GT(size, 4096u);

    const ChildEnd end = inChild([&] { GetParam().write(table, target); }, {.fileSizeLimit = size / 2});
    EXPECT_EQ(end.code, 1) << "the writer must survive the limit (SIGXFSZ) and report it";
    EXPECT_EQ(end.message, cannotCreateFileMessage(target.string(), "File too large"));
    EXPECT_EQ(dir.read("Target"), old);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Target"});
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveFault, ::testing::ValuesIn(writers()),
                         [](const auto& info) { return std::string(info.param.name); });

// A table of 49 MB: 50,000 records of 245 fields, field 1 a string.
struct BigTable {
    std::unique_ptr<FieldDefinitionTable> definitions = std::make_unique<FieldDefinitionTable>();
    std::unique_ptr<TableGrid> grid;

    explicit BigTable(const TempDir& dir) {
        constexpr std::uint32_t kRecords = 50'000, kFields = 245;
        const std::string strings("\0first\0second\0third\0", 20);
        std::string bytes(20 + std::size_t{kRecords} * kFields * 4, '\0');
        char* at = bytes.data();
        writeLittleEndian32(at, kDbcMagic);
        writeLittleEndian32(at + 4, kRecords);
        writeLittleEndian32(at + 8, kFields);
        writeLittleEndian32(at + 12, kFields * 4);
        writeLittleEndian32(at + 16, static_cast<std::uint32_t>(strings.size()));
        at += 20;
        for (std::uint32_t r = 0; r < kRecords; ++r) {
            for (std::uint32_t f = 0; f < kFields; ++f, at += 4)
                writeLittleEndian32(at, f == 1 ? std::uint32_t{1} + 6 * (r % 3) : r * kFields + f);
        }
        bytes += strings;
        const auto ini = dir.write("Big.ini", "[Field kind]\r\nField 1=ftString\r\n");
        grid = readDbcBytes(std::move(bytes), *definitions, ini).grid;
        fs::remove(ini);
    }
};

// Killed at random moments while it saves a big table, the save leaves the old file or the whole new one;
// the next save clears away the temporary file the killed one left.
TEST(SaveKilled, LeavesTheOldFileOrTheNewOneAndTheNextSaveCleansUp) {
    TempDir dir;
    const BigTable big(dir);
    const std::string expected = buildDbcBytes(*big.grid, *big.definitions);
    ASSERT_GT(expected.size(), 49'000'000u);
    const std::string old = DbcBuilder(1).record({7}).bytes();
    const fs::path target = dir.file("Big.dbc");

    // How long one save takes here, to spread the kills over it.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(inChild([&] { SaveDbc(dir.file("timing.dbc"), *big.grid, *big.definitions); }).code, 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    fs::remove(dir.file("timing.dbc"));

    std::mt19937 random(16);  // fixed seed: the same moments on every run
    std::uniform_int_distribution<long long> moment(0, took.count() * 3 / 2);
    int oldKept = 0, newWritten = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        dir.write("Big.dbc", old);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            if (::write(fds[1], "x", 1) < 0) _exit(3);
            try {
                SaveDbc(target, *big.grid, *big.definitions);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        ::close(fds[1]);
        char ready;
        ASSERT_EQ(::read(fds[0], &ready, 1), 1);
        ::close(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        const std::string now = dir.read("Big.dbc");
        if (now == old) {
            ++oldKept;
        } else {
            ASSERT_EQ(now.size(), expected.size()) << "attempt " << attempt << ": a half-written table";
            ASSERT_TRUE(now == expected) << "attempt " << attempt << ": a damaged table";
            ++newWritten;
        }

        // The next save, of a small table, replaces it and leaves nothing else behind.
        SmallTable small(dir, 3);
        SaveDbc(target, *small.grid, *small.definitions);
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Big.dbc"}) << "attempt " << attempt;
    }
    RecordProperty("old_kept", oldKept);
    RecordProperty("new_written", newWritten);
}

// The same for every other file the program replaces, with a content of a few megabytes.
class WriteKilled : public ::testing::TestWithParam<Writer> {};

TEST_P(WriteKilled, LeavesTheOldFileOrTheNewOne) {
    TempDir dir;
    SmallTable table(dir, 60'000);
    const fs::path probe = dir.file("probe");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(inChild([&] { GetParam().write(table, probe); }).code, 0);
    const auto took =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const std::string expected = dir.read("probe");
    fs::remove(probe);
    const std::string old = "the old content\r\n";
    const fs::path target = dir.file("Target");

    std::mt19937 random(17);
    std::uniform_int_distribution<long long> moment(0, took.count() * 3 / 2);
    for (int attempt = 0; attempt < 4; ++attempt) {
        dir.write("Target", old);
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                GetParam().write(table, target);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = dir.read("Target");
        EXPECT_TRUE(now == old || now == expected) << "attempt " << attempt << ": " << now.size() << " bytes";

        GetParam().write(table, target);
        EXPECT_EQ(dir.read("Target"), expected);
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"Target"}) << "attempt " << attempt;
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, WriteKilled, ::testing::ValuesIn(writers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rokkel

#endif
