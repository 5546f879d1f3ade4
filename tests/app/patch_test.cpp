/*
 * Tests the two patch file formats through the menu, then the unattended "/i" job that patches a
 * table and saves it. PatchFixture opens a four-field table with its definitions, so each test
 * starts from a loaded grid with no dialogs recorded. Export writes the marked cells and clears
 * the marks, and Import reads patch lines back into the grid, adding rows for IDs the table lacks.
 * The in-process job tests start the form with "/i", the table and the patch, then pump events
 * until the form hides or any message appears. The headless tests run the built program as a child
 * process with no display and judge it by its exit code, its error output and the bytes left on
 * disk.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QProgressBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

#include "app/guifixture.h"
#include "fields/presets.h"
#include "support/dbcbuilder.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <csignal>
#endif

namespace rokkel::test {
namespace {

// Names the four fields but gives no kinds, so all of them stay integers.
const char* kTaxiDefinitions =
    "[Field name]\r\nField 0=ID\r\nField 1=Node_src\r\nField 2=Node_dst\r\nField 3=Price\r\n";

// A table of four integer fields; without a definition file beside it they show as decimal integers.
std::string taxiTable(std::vector<std::vector<std::uint32_t>> records) {
    // Four fields per record, with the records written in the order given.
    DbcBuilder dbc(4);
    for (auto& record : records) dbc.record(std::move(record));
    return dbc.bytes();
}

// TaxiPath.dbc (ID, Node_src, Node_dst, Price) opened from the File menu.
struct PatchFixture : GuiFixture {
    // Opens the table through the File menu so the answered dialog is used up. The clear then
    // leaves each test with only its own dialogs to check.
    PatchFixture() {
        path = dir.write("TaxiPath.dbc", taxiTable({{25, 3, 7, 120}, {26, 4, 8, 130}})).string();
        dir.write("TaxiPath.ini", kTaxiDefinitions);
        dialogs.answerFile(path);
        form().MenuItemOpenDbc->trigger();
        dialogs.clear();
    }

    bool anyMarks() {
        // Data rows run from 1 to dataRowCount because row 0 holds the headings.
        for (int r = 1; r <= grid().dataRowCount(); ++r)
            if (grid().rowHasMarks(r)) return true;
        return false;
    }
    // The text the view shows for a grid cell.
    std::string shown(int column, int gridRow) {
        auto* model = form().tableModel();
        // The model has no heading row, so grid row r is model row r - 1. For example, shown(2, 1)
        // reads model row 0, column 2.
        return model->data(model->index(gridRow - 1, column), Qt::DisplayRole).toString().toStdString();
    }
    // Counts rows through the view's vertical header, so rows added by an import are included.
    int viewRows() { return form().tableView()->verticalHeader()->count(); }
    bool progressBarShown() { return form().progressBar()->isVisibleTo(&form()); }

    std::string path;
};

TEST(PatchCommands, DbcPatcherExportThenImportThroughTheMenu) {
    PatchFixture gui;
    // Marking the whole first row exports every field of record 25.
    gui.grid().setRowMarked(1, true);
    gui.grid().setMarked(0, 2, true);  // a row number alone: no line, but unmarked afterwards
    gui.dialogs.answerFile(gui.dir.file("rows").string());
    gui.form().ExportCell1->trigger();

    ASSERT_EQ(gui.dialogs.shown().size(), 1u);
    const FileDialogSpec& save = gui.dialogs.shown()[0].spec;
    EXPECT_EQ(gui.dialogs.shown()[0].kind, "save");
    EXPECT_EQ(save.title, "Export to DBC Patcher's format");
    EXPECT_EQ(save.filter, "*.txt|*.txt|All Files|*.*");
    EXPECT_EQ(save.defaultExtension, "txt");
    EXPECT_TRUE(save.overwritePrompt);
    // One line per record: its ID value, then field number and value pairs for fields 1 to 3.
    // Field 0 is the key and is not repeated, so record 25 gives 25:1=3,2=7,3=120.
    EXPECT_EQ(gui.dir.read("rows.txt"), "25:1=3,2=7,3=120\r\n");
    // A finished export clears every mark.
    EXPECT_FALSE(gui.anyMarks());
    EXPECT_FALSE(gui.progressBarShown());

    // The two fields are zeroed so the import must restore them. The added line names ID 99, which
    // the table lacks.
    gui.grid().setText(2, 1, "0");
    gui.grid().setText(4, 1, "0");
    gui.dir.write("rows.txt", gui.dir.read("rows.txt") + "99:2=5\r\n");
    gui.dialogs.clear();
    gui.dialogs.answerFile(gui.dir.file("rows.txt").string());
    gui.form().ImportfromDBCPatchersformat1->trigger();

    ASSERT_EQ(gui.dialogs.shown().size(), 1u);
    const FileDialogSpec& open = gui.dialogs.shown()[0].spec;
    EXPECT_EQ(gui.dialogs.shown()[0].kind, "open");
    EXPECT_EQ(open.title, "Import from DBC Patcher's format");
    EXPECT_EQ(open.filter, "DBCPatcher's Import File(*.txt)|*.txt");
    EXPECT_EQ(open.fileName, "");
    EXPECT_EQ(gui.shown(2, 1), "3");
    EXPECT_EQ(gui.shown(4, 1), "120");
    // ID 99 became a third row. Field 2 shows in grid column 3 because column 0 holds the index,
    // and the added row has no index.
    EXPECT_EQ(gui.viewRows(), 3);
    EXPECT_EQ(gui.shown(1, 3), "99");
    EXPECT_EQ(gui.shown(3, 3), "5");
    EXPECT_EQ(gui.shown(0, 3), "");
}

TEST(PatchCommands, NewPatchFormatExportThenImportThroughTheMenu) {
    PatchFixture gui;
    gui.grid().setRowMarked(2, true);
    // Record 26 is marked whole, and record 25 only in grid column 3, which is field 2.
    gui.grid().setMarked(3, 1, true);
    gui.dialogs.answerFile(gui.dir.file("patch").string());
    gui.form().All1->trigger();

    ASSERT_EQ(gui.dialogs.shown().size(), 1u);
    const FileDialogSpec& save = gui.dialogs.shown()[0].spec;
    EXPECT_EQ(save.title, "Export to New Patch Format File");
    EXPECT_EQ(save.filter, "Txt Files|*.txt");
    // Unlike the other format, the default extension keeps its star and there is no overwrite
    // prompt.
    EXPECT_EQ(save.defaultExtension, "*.txt");
    EXPECT_FALSE(save.overwritePrompt);
    // One section per record, headed by its ID, with one line per marked field and a blank line
    // after each section.
    EXPECT_EQ(gui.dir.read("patch.txt"), "[row 25]\r\n2=7\r\n\r\n[row 26]\r\n1=4\r\n2=8\r\n3=130\r\n\r\n");
    EXPECT_FALSE(gui.anyMarks());
    EXPECT_FALSE(gui.progressBarShown());

    // Zeroes fields 1 to 3 of record 26 so the import has something to restore.
    for (int c = 2; c <= 4; ++c) gui.grid().setText(c, 2, "0");
    gui.dialogs.clear();
    gui.dialogs.answerFile(gui.dir.file("patch.txt").string());
    gui.form().ImportfromnewPatchformat1->trigger();

    ASSERT_EQ(gui.dialogs.shown().size(), 1u);
    const FileDialogSpec& open = gui.dialogs.shown()[0].spec;
    EXPECT_EQ(open.title, "Import from New Patch Format");
    EXPECT_EQ(open.filter, "*.txt|*.txt");
    EXPECT_EQ(open.defaultExtension, "*.txt");
    EXPECT_EQ(gui.shown(2, 2), "4");
    EXPECT_EQ(gui.shown(3, 2), "8");
    EXPECT_EQ(gui.shown(4, 2), "130");
    // Row 25's section holds field 2 alone: field 1 stays as it was.
    EXPECT_EQ(gui.shown(2, 1), "3");
    EXPECT_EQ(gui.shown(3, 1), "7");
    // Both IDs already exist, so no row is added.
    EXPECT_EQ(gui.viewRows(), 2);
    EXPECT_FALSE(gui.progressBarShown());
}

TEST(PatchCommands, WithoutATableNothingIsAsked) {
    GuiFixture gui;
    for (QAction* action : {gui.form().ExportCell1, gui.form().ImportfromDBCPatchersformat1, gui.form().All1,
                            gui.form().ImportfromnewPatchformat1}) {
        // Each command returns without opening a dialog when no table is loaded.
        action->trigger();
        EXPECT_TRUE(gui.dialogs.shown().empty()) << action->text().toStdString();
    }
}

TEST(PatchCommands, ImportErrorKeepsAndShowsWhatWasApplied) {
    PatchFixture gui;
    // Lines are applied in order until one fails. ID 99 is added first, the bad field number stops
    // the import, and the last line is never applied.
    gui.dir.write("bad.txt", "99:1=5\r\n26:x=1\r\n25:1=0\r\n");
    gui.dialogs.answerFile(gui.dir.file("bad.txt").string());
    gui.form().ImportfromDBCPatchersformat1->trigger();

    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"'x' is not a valid integer value"});
    EXPECT_EQ(gui.viewRows(), 3);
    EXPECT_EQ(gui.shown(2, 3), "5");
    EXPECT_EQ(gui.shown(2, 1), "3");
}

TEST(PatchCommands, ExportToAFolderThatIsMissingReportsAndHidesTheBar) {
    PatchFixture gui;
    gui.grid().setRowMarked(1, true);
    // The subfolder does not exist, so the export file cannot be created.
    const std::string target = gui.dir.file("missing/rows.txt").string();
    gui.dialogs.answerFile(target);
    gui.form().ExportCell1->trigger();

    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    EXPECT_EQ(gui.dialogs.errors()[0].rfind("Cannot create file \"" + target + "\". ", 0), 0u)
        << gui.dialogs.errors()[0];
    // The progress bar is hidden again after the failure as well.
    EXPECT_FALSE(gui.progressBarShown());
}

// ---- the unattended job: "/i", the table, the patch ----

// Processes events until done() or a few seconds have passed.
bool runUntil(const std::function<bool()>& done) {
    // Checks done between batches of events, each batch taking at most 20 ms, and gives up after
    // five seconds. The final call lets a success on the last pass count.
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Starts the program's window with the job's arguments; showing it runs the command line.
struct JobRun {
    JobRun(const std::string& table, const std::string& patch)
        : gui(std::vector<std::string>{"/i", table, patch}) {
        // Showing the form is what starts the job.
        gui.form().show();
        // Any message counts as an end, because a failing job stays open and reports instead of
        // hiding.
        finished = runUntil([&] { return !gui.form().isVisible() || !gui.dialogs.messages().empty(); });
    }
    GuiFixture gui;
    // Stays false when neither happened before the deadline.
    bool finished = false;
};

TEST(UnattendedPatchJob, PatchesSavesWithTheSpellPresetAndEnds) {
    TempDir dir;
    const auto table = dir.write("Spell.dbc", taxiTable({{1, 10, 20, 30}, {5, 50, 60, 70}}));
    // The comment line is skipped. A negative value is stored as its 32-bit two's complement, so
    // -4 becomes 4294967292.
    const auto patch = dir.write("patch.txt", "5:1=99\r\n; a comment\r\n1:3=-4\r\n");
    JobRun run(table.string(), patch.string());

    ASSERT_TRUE(run.finished);
    // gtest only builds the streamed text when the check fails, so front() never runs on an empty
    // list.
    EXPECT_TRUE(run.gui.dialogs.messages().empty()) << run.gui.dialogs.messages().front();
    // A hidden form means the job ended by itself.
    EXPECT_FALSE(run.gui.form().isVisible());
    EXPECT_EQ(dir.read("Spell.dbc"),
              taxiTable({{1, 10, 20, static_cast<std::uint32_t>(-4)}, {5, 99, 60, 70}}));
    EXPECT_EQ(run.gui.form().windowTitle().toStdString(), "Rokkel by KOV - Spell");
    EXPECT_TRUE(run.gui.form().MenuItemSave->isEnabled());
    // The preset was the table's definition file, and Save wrote it back for the table's four fields.
    EXPECT_EQ(run.gui.cell(2, 0), "school");
    EXPECT_NE(dir.read("Spell.ini").find("Field 1=school\r\n"), std::string::npos);
}

TEST(UnattendedPatchJob, WritesThePresetBesideAnyTableAndKeepsTheTablesOwnDefinitions) {
    TempDir dir;
    // This table has its own definitions, and the job still writes the preset as Spell.ini beside
    // it.
    const auto table = dir.write("TaxiPath.dbc", taxiTable({{25, 3, 7, 120}}));
    dir.write("TaxiPath.ini", kTaxiDefinitions);
    // A patch line without a closing line break is still applied.
    const auto patch = dir.write("patch.txt", "25:3=125");
    JobRun run(table.string(), patch.string());

    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.gui.form().isVisible());
    EXPECT_EQ(dir.read("TaxiPath.dbc"), taxiTable({{25, 3, 7, 125}}));
    EXPECT_EQ(dir.read("Spell.ini"), presetText(0));
    // The headings still come from the table's own definition file.
    EXPECT_EQ(run.gui.cell(4, 0), "Price");
}

TEST(UnattendedPatchJob, DefinitionFileThatCannotBeRewrittenIsReportedAfterTheTableWasSaved) {
    TempDir dir;
    const auto table = dir.write("TaxiPath.dbc", taxiTable({{25, 3, 7, 120}}));
    const auto definitions = dir.file("TaxiPath.ini");
    std::filesystem::create_directory(definitions);  // nothing can be written in its place
    const auto patch = dir.write("patch.txt", "25:3=125");
    // The table is saved first, and only then does writing its definition file fail.
    JobRun run(table.string(), patch.string());

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(dir.read("TaxiPath.dbc"), taxiTable({{25, 3, 7, 125}}));
    ASSERT_EQ(run.gui.dialogs.errors().size(), 1u);
    const std::string message = run.gui.dialogs.errors()[0];
    const std::string said = "The patch was applied and the table \"" + table.string() +
                             "\" was saved, but its definition file \"" + definitions.string() +
                             "\" was not rewritten and is as it was before the save. Cannot create file \"";
    // Only the start of the message is fixed, because it ends with the system's reason.
    EXPECT_EQ(message.rfind(said, 0), 0u) << message;
    EXPECT_TRUE(run.gui.form().isVisible());  // the job did not finish
}

struct FailingJob {
    const char* name;
    // Records one case of a job that must fail and leave the table untouched.
    const char* patch;  // nullptr: no patch file at that path
    const char* error;  // the start of the message shown
};

// Lets gtest print a case by its name when a test fails.
void PrintTo(const FailingJob& c, std::ostream* os) {
    *os << c.name;
}

class UnattendedPatchJobFailure : public ::testing::TestWithParam<FailingJob> {};

TEST_P(UnattendedPatchJobFailure, LeavesTheTableFileAsItWasAndStaysOpen) {
    const FailingJob& c = GetParam();
    TempDir dir;
    const std::string original = taxiTable({{1, 10, 20, 30}, {5, 50, 60, 70}});
    const auto table = dir.write("Spell.dbc", original);
    // With no patch text the path points at a file that is never written.
    const auto patch = c.patch ? dir.write("patch.txt", c.patch) : dir.file("patch.txt");
    JobRun run(table.string(), patch.string());

    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.gui.dialogs.errors().size(), 1u);
    EXPECT_EQ(run.gui.dialogs.errors()[0].rfind(c.error, 0), 0u) << run.gui.dialogs.errors()[0];
    // Even when earlier patch lines were applied, the table on disk stays byte for byte as it was.
    EXPECT_EQ(dir.read("Spell.dbc"), original);
    EXPECT_TRUE(run.gui.form().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnattendedPatchJobFailure,
    ::testing::Values(FailingJob{"BadFieldNumber", "5:1=1\r\n5:x=2\r\n", "'x' is not a valid integer value"},
                      // The appended row's empty integer cells cannot be written.
                      FailingJob{"RowThatCannotBeSaved", "77:1=1\r\n", "'' is not a valid integer value"},
                      FailingJob{"MissingPatchFile", nullptr, "Cannot open file \""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnattendedPatchJob, MissingTableStopsBeforeAnythingIsWritten) {
    TempDir dir;
    const auto patch = dir.write("patch.txt", "5:1=1");
    // The table path names a file that was never written.
    JobRun run(dir.file("Spell.dbc").string(), patch.string());
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.gui.dialogs.errors().size(), 1u);
    EXPECT_EQ(run.gui.dialogs.errors()[0].rfind("Cannot open file \"" + dir.file("Spell.dbc").string(), 0),
              0u);
    // The failed job does not create the table it could not open.
    EXPECT_FALSE(dir.exists("Spell.dbc"));
    EXPECT_TRUE(run.gui.form().isVisible());
}

struct UnreadableTable {
    const char* name;
    std::string bytes;
    // Lists the messages that come before the final refusal.
    std::vector<std::string> messages;  // everything shown, in order
};

void PrintTo(const UnreadableTable& c, std::ostream* os) {
    *os << c.name;
}

class UnattendedPatchJobUnreadable : public ::testing::TestWithParam<UnreadableTable> {};

TEST_P(UnattendedPatchJobUnreadable, IsNeverSavedOver) {
    const UnreadableTable& c = GetParam();
    TempDir dir;
    const auto table = dir.write("Spell.dbc", c.bytes);
    const auto patch = dir.write("patch.txt", "5:1=1\r\n");
    JobRun run(table.string(), patch.string());

    // JobRun stops at the first message of any kind, and the short file case shows a note before
    // its error. So this waits again for the error itself.
    ASSERT_TRUE(runUntil([&] { return !run.gui.dialogs.errors().empty(); }));
    std::vector<std::string> expected = c.messages;
    // The refusal is expected last in messages(), after the case's own notes, so that list also
    // holds what errors() reports.
    expected.push_back("The patch was not applied and \"" + table.string() +
                       "\" was left as it was, because it could not be read whole as a DBC table.");
    EXPECT_EQ(run.gui.dialogs.messages(), expected);
    EXPECT_EQ(dir.read("Spell.dbc"), c.bytes);
    EXPECT_TRUE(run.gui.form().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnattendedPatchJobUnreadable,
    ::testing::Values(
        UnreadableTable{"WrongMagic", DbcBuilder(4).magic("WDBX").record({5, 1, 2, 3}).bytes(), {}},
        UnreadableTable{"FewerRecordsThanTheHeaderSays",
                        DbcBuilder(4).record({5, 1, 2, 3}).recordCount(3).bytes(),
                        {"The file is shorter than its header says: 1 of 3 records could be read."}}),
    [](const auto& info) { return std::string(info.param.name); });

// The real program run by a script with no display: "/i" with a table and a patch file. Returns the exit
// code and what went to the error output.
struct HeadlessRun {
    // Stays false when the program had to be killed after the wait.
    bool ended = false;
    // Stays -1 when the program did not exit normally.
    int exitCode = -1;
    std::string errors;
};

HeadlessRun runHeadless(const TempDir& dir, const QString& patch, const std::function<void()>& inChild = {}) {
    // The program is looked for one folder above the test executable's folder.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("../rokkel");
    QProcess process;
    // The modifier runs in the child before the program starts, so limits set there apply only to
    // the program.
    if (inChild) process.setChildProcessModifier(inChild);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");  // the program picks the headless platform by itself
    // With no display variables left, no display server can be reached.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(environment);
    // The table is passed by a relative name, so it resolves inside the temporary folder.
    process.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    process.start(program, {"/i", "Spell.dbc", patch});
    HeadlessRun run;
    run.ended = process.waitForFinished(60000);
    // After 60 seconds the child is killed, and ended stays false.
    if (!run.ended) process.kill();
    // A crash or a signal reports -1, so it can pass neither as 0 nor as 1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = process.readAllStandardError().toStdString();
    return run;
}

bool programBuilt() {
    return QFileInfo(QDir(QCoreApplication::applicationDirPath()).filePath("../rokkel")).isExecutable();
}

// It patches, saves and ends by itself with exit code 0.
TEST(UnattendedPatchJob, ProgramRunsHeadlessAndExitsWithZero) {
    if (!programBuilt()) GTEST_SKIP() << "the program is not built beside the tests";
    TempDir dir;
    dir.write("Spell.dbc", taxiTable({{1, 10, 20, 30}, {5, 50, 60, 70}}));
    dir.write("patch.txt", "5:2=61\r\n");
    const HeadlessRun run = runHeadless(dir, "patch.txt");
    ASSERT_TRUE(run.ended) << "the program did not end";
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(dir.read("Spell.dbc"), taxiTable({{1, 10, 20, 30}, {5, 50, 61, 70}}));
}

// A failing job cannot wait for someone to close its message box: the message goes to the error output,
// the program ends with exit code 1 and the table stays as it was.
TEST(UnattendedPatchJob, FailingHeadlessJobReportsAndExitsWithOne) {
    if (!programBuilt()) GTEST_SKIP() << "the program is not built beside the tests";
    TempDir dir;
    const std::string table = taxiTable({{1, 10, 20, 30}});
    dir.write("Spell.dbc", table);
    // Appending row 9 leaves its other integer cells empty, so the save fails after the patch was
    // applied.
    dir.write("patch.txt", "9:2=1\r\n");  // appends a row whose other cells are empty: Save refuses it
    const HeadlessRun run = runHeadless(dir, "patch.txt");
    ASSERT_TRUE(run.ended) << "the program did not end";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("'' is not a valid integer value"), std::string::npos) << run.errors;
    EXPECT_EQ(dir.read("Spell.dbc"), table);
}

#ifndef _WIN32
// Under a file-size limit the save fails with the system's reason instead of the program being killed by
// the limit's signal, and the old table and no temporary stay behind.
TEST(UnattendedPatchJob, FileSizeLimitIsReportedNotFatal) {
    if (!programBuilt()) GTEST_SKIP() << "the program is not built beside the tests";
    TempDir dir;
    std::vector<std::vector<std::uint32_t>> records;
    // 8000 records of four 4-byte fields make 128000 bytes of record data, about twice the
    // 65536-byte limit set below.
    for (std::uint32_t id = 1; id <= 8000; ++id) records.push_back({id, 1, 2, 3});
    const std::string table = taxiTable(records);  // 128 KB, the preset's definition file far less
    dir.write("Spell.dbc", table);
    dir.write("patch.txt", "5:2=61\r\n");
    const HeadlessRun run = runHeadless(dir, "patch.txt", [] {
        // Restores the default action for the size signal, so a program that did not handle it
        // would be killed and report -1.
        std::signal(SIGXFSZ, SIG_DFL);
        // Soft and hard limits are both 64 KiB.
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_TRUE(run.ended) << "the program did not end";
    EXPECT_EQ(run.exitCode, 1) << "ended by a signal, or saved: " << run.errors;
    // The message names the absolute path although the program was given a relative name, followed
    // by the system's text for the failed write.
    const std::string message = "Cannot create file \"" +
                                (std::filesystem::absolute(dir.file("Spell.dbc"))).string() +
                                "\". File too large";
    EXPECT_NE(run.errors.find(message), std::string::npos) << run.errors;
    EXPECT_EQ(dir.read("Spell.dbc"), table);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Only the three expected files remain, so no temporary is left behind. The preset's small
    // definition file fits under the limit and was written.
    EXPECT_EQ(names, (std::vector<std::string>{"Spell.dbc", "Spell.ini", "patch.txt"}));
}
#endif

}  // namespace
}  // namespace rokkel::test
