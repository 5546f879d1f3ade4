/*
 * GUI tests of the three CSV commands: Export All, Export selected, and Import, which reads the
 * fixed file "Mirvane KOV.csv" from the current directory. CsvFixture builds a three-row table
 * with a definition file and opens it through the File menu. Each test queues its file dialog
 * answers before triggering a menu action, then checks the file bytes, the grid texts, the cell
 * marks, the progress bar and the dialogs shown. CurrentDirectory switches the directory around
 * each import so the fixed name is looked up in the test folder.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QProgressBar>
#include <QSignalSpy>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/guifixture.h"
#include "support/dbcbuilder.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"

namespace rokkel::test {
namespace {

namespace fs = std::filesystem;

// Runs a test in another current directory and goes back afterwards.
class CurrentDirectory {
public:
    // The old directory is saved before the change, so the destructor can restore it even when an
    // ASSERT leaves the test early.
    explicit CurrentDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
    ~CurrentDirectory() { fs::current_path(previous_); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    fs::path previous_;
};

// A table of four fields (ID, Name, Value, Rate) and three rows, opened from the File menu.
struct CsvFixture : GuiFixture {
    CsvFixture() {
        DbcBuilder dbc(4);
        // Row i holds ID i, "Row i", 10 times i and the float 0.5 times i. That gives Value 10,
        // 20, 30 and Rate 0.5, 1, 1.5.
        for (std::uint32_t i = 1; i <= 3; ++i)
            dbc.record(
                {i, dbc.string("Row " + std::to_string(i)), i * 10, bitsOf(0.5f * static_cast<float>(i))});
        dialogs.answerFile(dir.write("Table.dbc", dbc.bytes()).string());
        dir.write("Table.ini",
                  "[Field name]\r\nField 0=ID\r\nField 1=Name\r\nField 2=Value\r\nField 3=Rate\r\n"
                  "[Field kind]\r\nField 1=ftString\r\nField 3=ftFloat\r\n");
        form().MenuItemOpenDbc->trigger();
        form().show();
        // Clearing the dialog record leaves only the dialogs of the test itself to check.
        dialogs.clear();
    }

    // Row 0 is the header row and column 0 the index, so both are compared too.
    std::vector<std::string> allTexts() {
        std::vector<std::string> texts;
        for (int r = 0; r < grid().rowCount(); ++r)
            for (int c = 0; c < grid().columnCount(); ++c) texts.push_back(cell(c, r));
        return texts;
    }
    bool anyMarked() {
        // Row 0 is the header and is never checked for marks.
        for (int r = 1; r < grid().rowCount(); ++r)
            if (grid().rowHasMarks(r)) return true;
        return false;
    }
    std::set<std::string> files() {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST(Csv, ExportAllThenImportRestoresTheTable) {
    CsvFixture gui;
    // A comma, quotes and a lone blank test the CSV quoting on the way out and back.
    gui.grid().setText(2, 1, "a,b");
    gui.grid().setText(2, 2, "say \"hi\"");
    gui.grid().setText(3, 3, " ");
    gui.grid().setMarked(3, 2, true);
    const auto before = gui.allTexts();

    // "All" gets ".csv" added, so the test reads All.csv.
    gui.dialogs.answerFile(gui.dir.file("All").string());  // the default extension is added
    gui.form().MenuItemExporttotxt->trigger();
    ASSERT_EQ(gui.dialogs.shown().size(), 1u);
    const auto& spec = gui.dialogs.shown()[0].spec;
    EXPECT_EQ(spec.title, "Export to");
    EXPECT_EQ(spec.filter, "*. csv|*.csv|*.txt|*.txt|All Files|*.*");
    EXPECT_EQ(spec.defaultExtension, "*.csv");
    EXPECT_TRUE(spec.overwritePrompt);
    // The progress bar's maximum is the table's three rows.
    EXPECT_EQ(gui.form().progressBar()->maximum(), 3);
    EXPECT_FALSE(gui.form().progressBar()->isVisible());
    EXPECT_TRUE(gui.grid().isMarked(3, 2));  // Export All leaves marks alone

    const std::string file = gui.dir.read("All.csv");
    EXPECT_EQ(file.rfind("Index,ID,Name,Value,Rate\r\n", 0), 0u);
    // The text field is quoted because it holds a comma, and Rate 0.5 is written as "0.5".
    EXPECT_NE(file.find("\r\n1,1,\"a,b\",10,0.5\r\n"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");

    // Change the table out of recognition, then import the file under the fixed name.
    gui.form().MenuItemEmptytable->trigger();
    // The emptied table keeps the header row plus one empty row.
    ASSERT_EQ(gui.grid().rowCount(), 2);
    gui.dir.write("Mirvane KOV.csv", file);
    {
        CurrentDirectory here(gui.dir.path());
        gui.form().ImportfromCSVCommaDelimited1->trigger();
    }
    EXPECT_TRUE(gui.dialogs.errors().empty());
    EXPECT_EQ(gui.allTexts(), before);
    // The view's header must count 3 rows, not the 1 left by the empty table.
    EXPECT_EQ(gui.form().tableView()->verticalHeader()->count(), 3);  // the view knows the new rows
    EXPECT_EQ(gui.form().tableModel()->data(gui.form().tableModel()->index(0, 2), Qt::DisplayRole).toString(),
              "a,b");
    EXPECT_FALSE(gui.form().progressBar()->isVisible());
}

TEST(Csv, ExportSelectedWritesTheMarkedRowsAndClearsEveryMark) {
    CsvFixture gui;
    // Rows 1 and 3 are taken: row 3 through its row mark and row 1 through the mark on its cell in
    // column 4. The key-column mark on row 2 takes nothing.
    gui.form().session().selectedRows = {"3"};
    gui.grid().setRowMarked(3, true);
    gui.grid().setMarked(1, 2, true);  // a key cell alone selects nothing, but loses its mark too
    gui.grid().setMarked(4, 1, true);

    auto* model = gui.form().tableModel();
    QSignalSpy repainted(model, &QAbstractItemModel::dataChanged);
    gui.dialogs.answerFile(gui.dir.file("Selected.csv").string());
    gui.form().Exportselectedline->trigger();
    EXPECT_EQ(gui.dir.read("Selected.csv"), "1,1,\"Row 1\",10,0.5\r\n3,3,\"Row 3\",30,1.5\r\n");
    EXPECT_FALSE(gui.anyMarked());
    EXPECT_FALSE(repainted.isEmpty());  // the view is told that the marks are gone
    // Here the maximum is 4, one more than the table's three rows.
    EXPECT_EQ(gui.form().progressBar()->maximum(), 4);
    EXPECT_EQ(gui.form().session().selectedRows, std::vector<std::string>{"3"});
    EXPECT_FALSE(gui.form().progressBar()->isVisible());
}

TEST(Csv, ExportSelectedWithNothingMarkedWritesAnEmptyFile) {
    CsvFixture gui;
    gui.dialogs.answerFile(gui.dir.file("None.csv").string());
    gui.form().Exportselectedline->trigger();
    ASSERT_TRUE(gui.dir.exists("None.csv"));
    EXPECT_EQ(gui.dir.read("None.csv"), "");
}

TEST(Csv, CancelWritesNothing) {
    CsvFixture gui;
    gui.grid().setMarked(2, 1, true);
    const auto before = gui.files();
    // Both commands get a cancelled dialog.
    gui.dialogs.answerFile(std::nullopt);
    gui.form().MenuItemExporttotxt->trigger();
    gui.dialogs.answerFile(std::nullopt);
    gui.form().Exportselectedline->trigger();
    EXPECT_EQ(gui.files(), before);
    EXPECT_TRUE(gui.grid().isMarked(2, 1));  // Export selected asks first and stops at once
    EXPECT_FALSE(gui.form().progressBar()->isVisible());
    // Every queued answer used shows that both dialogs were shown.
    EXPECT_TRUE(gui.dialogs.allAnswersUsed());
}

TEST(Csv, ExportToAFileThatCannotBeCreatedStops) {
    CsvFixture gui;
    gui.grid().setMarked(2, 1, true);
    gui.grid().setMarked(1, 2, true);
    // The folder "missing" does not exist, so the file cannot be created.
    gui.dialogs.answerFile((gui.dir.path() / "missing" / "x.csv").string());
    gui.form().Exportselectedline->trigger();
    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    EXPECT_EQ(gui.dialogs.errors()[0].rfind("Cannot create file \"", 0), 0u);
    // What was taken before the failure stays taken; the other marks stay.
    EXPECT_FALSE(gui.grid().isMarked(2, 1));
    EXPECT_TRUE(gui.grid().isMarked(1, 2));
    EXPECT_FALSE(gui.form().progressBar()->isVisible());
}

TEST(Csv, ImportWithoutTheFileStopsAndLeavesTheGrid) {
    CsvFixture gui;
    const auto before = gui.allTexts();
    {
        CurrentDirectory here(gui.dir.path());
        gui.form().ImportfromCSVCommaDelimited1->trigger();
    }
    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    // The message names the fixed file under the current directory.
    const std::string expected =
        "Cannot open file \"" + (gui.dir.path() / "Mirvane KOV.csv").string() + "\". ";
    EXPECT_EQ(gui.dialogs.errors()[0].rfind(expected, 0), 0u) << gui.dialogs.errors()[0];
    EXPECT_EQ(gui.allTexts(), before);
}

TEST(Csv, ImportOfAnEmptyFileLeavesOneEmptyRow) {
    CsvFixture gui;
    gui.dir.write("Mirvane KOV.csv", "");
    {
        CurrentDirectory here(gui.dir.path());
        gui.form().ImportfromCSVCommaDelimited1->trigger();
    }
    // An empty file leaves the header row, which still reads "ID", and one empty row.
    ASSERT_EQ(gui.grid().rowCount(), 2);
    EXPECT_EQ(gui.cell(0, 1), "");
    EXPECT_EQ(gui.cell(1, 0), "ID");
    EXPECT_EQ(gui.form().tableView()->verticalHeader()->count(), 1);
}

// No table is open, so calling the handlers directly shows no dialog, even with a CSV file
// present.
TEST(Csv, CommandsWithoutTableDoNothing) {
    GuiFixture gui;
    gui.dir.write("Mirvane KOV.csv", "Index\r\n1\r\n");
    CurrentDirectory here(gui.dir.path());
    gui.form().MenuItemExporttotxtClick();
    gui.form().ExportselectedlineClick();
    gui.form().ImportfromCSVCommaDelimited1Click();
    EXPECT_TRUE(gui.dialogs.shown().empty());
}

}  // namespace
}  // namespace rokkel::test
