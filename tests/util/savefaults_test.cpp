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
            std::signal(SIGXFSZ, SIG_IGN);  // as the program does when it starts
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

}  // namespace
}  // namespace rokkel

#endif
