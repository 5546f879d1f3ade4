#include "exchange/csvexchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "exchange/commatext.h"
#include "support/dbcbuilder.h"
#include "support/recordedprogress.h"
#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "table/fielddefinitions.h"
#include "table/tablegrid.h"
#include "util/error.h"
#include "util/files.h"

namespace rokkel {
namespace {

using test::bitsOf;
using test::DbcBuilder;
using test::RecordedProgress;
using test::TempDir;
using Lines = std::vector<std::string>;

// A loaded table of three records: ID | Name (string) | Value | Rate (float). Names that need quoting.
class CsvTable : public ::testing::Test {
protected:
    void SetUp() override { load(); }

    void load() {
        DbcBuilder dbc(4);
        dbc.record({1, dbc.string("Fire ball"), 10, bitsOf(0.5f)});
        dbc.record({2, dbc.string("a,b"), 20, bitsOf(1.0f)});
        dbc.record({3, 0, 30, bitsOf(-1.5f)});
        const auto path = dir.write("T.dbc", dbc.bytes());
        dir.write("T.ini",
                  "[Field name]\r\nField 0=ID\r\nField 1=Name\r\nField 2=Value\r\nField 3=Rate\r\n"
                  "[Field kind]\r\nField 1=ftString\r\nField 3=ftFloat\r\n");
        grid = std::move(readDbcFile(path, *definitions, dir.file("T.ini")).grid);
        ASSERT_TRUE(grid);
    }

    Lines allTexts() const {
        Lines texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) texts.push_back(grid->text(c, r));
        return texts;
    }
    int markCount() const {
        int count = 0;
        for (int r = 1; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) count += grid->isMarked(c, r) ? 1 : 0;
        return count;
    }

    TempDir dir;
    std::unique_ptr<FieldDefinitionTable> definitions = std::make_unique<FieldDefinitionTable>();
    std::unique_ptr<TableGrid> grid;
};

TEST_F(CsvTable, ExportAllWritesTheCaptionLineAndEveryRowAndLeavesMarks) {
    grid->setText(3, 2, "say \"hi\"");
    grid->setMarked(2, 1, true);
    RecordedProgress progress;

    EXPECT_EQ(exportAllLines(*grid, progress), (Lines{"Index,ID,Name,Value,Rate", "1,1,\"Fire ball\",10,0.5",
                                                      "2,2,\"a,b\",\"say \"\"hi\"\"\",1", "3,3,,30,-1.5"}));
    EXPECT_EQ(progress.maximum, 3);
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(grid->isMarked(2, 1));
    EXPECT_EQ(markCount(), 1);
}

// The text Export All writes is its lines in order, each ending in CR LF, also for a table big enough to
// be turned into text by several threads at once.
TEST(CsvExportAllText, IsTheLinesInOrderEndingInCrLf) {
    TempDir dir;
    DbcBuilder dbc(300);
    for (std::uint32_t i = 0; i < 3000; ++i) {
        std::vector<std::uint32_t> values(300);
        for (std::uint32_t c = 0; c < 300; ++c) values[c] = i * c;
        values[0] = i + 1;
        values[1] = dbc.string(i % 3 == 0 ? "a, b" : "x" + std::to_string(i % 50));
        values[2] = bitsOf(static_cast<float>(i) * 0.25f);
        dbc.record(std::move(values));
    }
    const auto path = dir.write("Big.dbc", dbc.bytes());
    dir.write("Big.ini",
              "[Field kind]\r\nField 1=ftString\r\nField 2=ftFloat\r\n[Field hex]\r\nField 3=1\r\n");
    auto definitions = std::make_unique<FieldDefinitionTable>();
    std::unique_ptr<TableGrid> grid = std::move(readDbcFile(path, *definitions, dir.file("Big.ini")).grid);
    grid->setText(5, 100, "say \"hi\"");
    grid->setText(3, 1699, "1,5");
    // Rows changed, copied and removed in every block.
    for (int row = 7; row < 2900; row += 400) {
        grid->setText(1, row, "edited \"" + std::to_string(row) + "\"");
        grid->appendCopyOfRow(row + 1);
        grid->removeRow(row + 2);
    }
    RecordedProgress progress;

    const std::string text = exportAllText(*grid, progress);
    EXPECT_TRUE(text == joinLinesCrLf(exportAllLines(*grid)));
    std::string streamed;
    exportAll(*grid, [&](std::string_view piece) { streamed += piece; });
    EXPECT_TRUE(streamed == text);
    EXPECT_NE(text.find("\r\n100,100,\"a, b\",24.75,129,"), std::string::npos);
    EXPECT_NE(text.find(",\"edited \"\"2807\"\"\","), std::string::npos);
    EXPECT_EQ(progress.maximum, grid->rowCount() - 1);
    EXPECT_EQ(progress.last(), grid->rowCount() - 1);
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));

    // A writer that fails stops the export with its error, while blocks are still being made.
    int pieces = 0;
    auto failing = [&](std::string_view) {
        if (++pieces == 2) throw Error("disk full");
    };
    EXPECT_THROW(exportAll(*grid, failing), Error);
    EXPECT_EQ(pieces, 2);
}

TEST_F(CsvTable, ExportSelectedTakesRowsMarkedBeyondTheKeyCell) {
    grid->setMarked(3, 1, true);  // a field cell: row 1 is taken
    grid->setMarked(1, 2, true);  // the key cell alone: row 2 is not
    grid->setMarked(0, 2, true);  // nor the row number
    grid->setRowMarked(3, true);  // a row marked whole is taken
    RecordedProgress progress;

    EXPECT_EQ(exportSelectedLines(*grid, progress), (Lines{"1,1,\"Fire ball\",10,0.5", "3,3,,30,-1.5"}));
    EXPECT_EQ(progress.maximum, 4);
    EXPECT_EQ(progress.positions, (std::vector<int>{1, 2, 3}));
    // The cells that were taken are unmarked; the key cells and row numbers wait for the caller's clear.
    EXPECT_FALSE(grid->isMarked(3, 1));
    for (int c = 2; c < 5; ++c) EXPECT_FALSE(grid->isMarked(c, 3));
    EXPECT_TRUE(grid->isMarked(0, 3));
    EXPECT_TRUE(grid->isMarked(1, 3));
    EXPECT_TRUE(grid->isMarked(1, 2));
    EXPECT_EQ(markCount(), 4);
}

TEST_F(CsvTable, ExportSelectedWithNothingMarkedGivesNoLines) {
    EXPECT_TRUE(exportSelectedLines(*grid).empty());
}

TEST_F(CsvTable, ImportOfAnExportAllFileRestoresTheTable) {
    grid->setText(1, 1, "  padded ");
    grid->setText(4, 2, "tab\there");
    grid->setText(0, 3, "");
    const Lines exported = exportAllLines(*grid);
    const Lines before = allTexts();

    grid->setRowCount(2);
    grid->setText(2, 1, "changed");
    RecordedProgress progress;
    importCsvLines(*grid, exported, progress);

    EXPECT_EQ(allTexts(), before);
    EXPECT_EQ(progress.maximum, 3);
    EXPECT_EQ(progress.positions, (std::vector<int>{1, 2, 3}));
}

TEST_F(CsvTable, ImportKeepsTheCaptionsAndColumnsAndOnlyTheRowsOfTheFile) {
    grid->setMarked(2, 1, true);
    importCsvLines(*grid, {"ignored,captions", "7,70,\"x y\",700,7.5,extra,items", "8,80"});

    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->text(1, 0), "ID");
    EXPECT_EQ(grid->text(0, 1), "7");
    EXPECT_EQ(grid->text(2, 1), "x y");
    EXPECT_EQ(grid->text(4, 1), "7.5");
    EXPECT_EQ(grid->text(1, 2), "80");
    EXPECT_EQ(grid->text(2, 2), "");  // a short line leaves the rest of its row empty
    EXPECT_EQ(grid->text(4, 2), "");
    EXPECT_TRUE(grid->isMarked(2, 1));  // texts are replaced, marks stay

    // A longer file adds rows.
    importCsvLines(*grid, {"", "1", "2", "3", "4", "5"});
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->text(0, 5), "5");
    EXPECT_EQ(grid->text(1, 5), "");
}

// An empty file or one of captions only would leave no data row: one empty row stays, as after Empty table.
TEST_F(CsvTable, ImportOfFewerThanTwoLinesLeavesOneEmptyRow) {
    for (const Lines& file : {Lines{}, Lines{"Index,ID,Name,Value,Rate"}}) {
        load();
        importCsvLines(*grid, file);
        ASSERT_EQ(grid->rowCount(), 2) << file.size() << " lines";
        EXPECT_EQ(grid->columnCount(), 5);
        EXPECT_EQ(grid->text(2, 0), "Name");
        for (int c = 0; c < 5; ++c) EXPECT_EQ(grid->text(c, 1), "") << "column " << c;
    }
}

// Export All against the plain way: every cell's text as a comma item, each line ending in CR LF. Random
// tables of every kind of cell (texts with commas, quotes and blanks, floats that repeat, with either
// decimal separator, hex), some rows edited, copied or removed.
TEST(CsvEquivalence, ExportAllWritesEveryCellAsItsText) {
    std::mt19937 random(11);
    const char* texts[] = {"Fire ball", "a,b", "say \"hi\"", " lead", "plain", ""};
    const float floats[] = {0.5f, -1.25f, 1e-7f, 3.0e12f, 0.1f, 7.0f};
    for (char separator : {'.', ','}) {
        TempDir dir;
        DbcBuilder dbc(5);
        // With ',' the string block starts with a text, which the empty texts (offset 0) then show.
        if (separator == ',') dbc.stringBlock(std::string("first, text\0", 12));
        for (std::uint32_t r = 0; r < 3000; ++r)
            dbc.record(
                {r, dbc.string(texts[random() % 6]), static_cast<std::uint32_t>(random()),
                 random() % 3 == 0 ? static_cast<std::uint32_t>(random()) : bitsOf(floats[random() % 6]),
                 static_cast<std::uint32_t>(random())});
        const auto path = dir.write("T.dbc", dbc.bytes());
        dir.write("T.ini",
                  "[Field kind]\r\nField 1=ftString\r\nField 2=ftInteger\r\nField 3=ftFloat\r\nField "
                  "4=ftInteger\r\n"
                  "[Field hex]\r\nField 4=1\r\n");
        auto definitions = std::make_unique<FieldDefinitionTable>();
        auto grid = std::move(readDbcFile(path, *definitions, dir.file("T.ini"), separator).grid);
        ASSERT_TRUE(grid);
        for (int i = 0; i < 300; ++i) {
            const int row = 1 + static_cast<int>(random() % static_cast<unsigned>(grid->dataRowCount()));
            if (i % 3 == 0) grid->setText(1 + static_cast<int>(random() % 5), row, texts[random() % 6]);
            if (i % 3 == 1) grid->appendCopyOfRow(row);
            if (i % 3 == 2) grid->removeRow(row);
        }
        std::string expected;
        for (int r = 0; r < grid->rowCount(); ++r) {
            std::vector<std::string> items;
            for (int c = 0; c < grid->columnCount(); ++c) items.push_back(grid->text(c, r));
            expected += toCommaText(items) + "\r\n";
        }
        EXPECT_TRUE(exportAllText(*grid) == expected) << separator;
        EXPECT_TRUE(joinLinesCrLf(exportAllLines(*grid)) == expected) << separator;
        std::string streamed;
        exportAll(*grid, [&](std::string_view piece) { streamed += piece; });
        EXPECT_TRUE(streamed == expected) << separator;
    }
}

TEST(CsvExportAllStreamed, PiecesMakeTheWholeTextAlsoPastTheirSize) {
    // Texts longer than a piece, quoted ones among them, and more lines than fit in one piece.
    TempDir dir;
    DbcBuilder dbc(3);
    const std::string longText(3'000'000, 'x');
    const std::string longQuoted = "say \"" + std::string(1'500'000, 'y') + "\", then";
    for (std::uint32_t i = 0; i < 40000; ++i) {
        const std::string& text = i == 7 ? longText : i == 20000 ? longQuoted : "t" + std::to_string(i % 9);
        dbc.record({i, dbc.string(text), bitsOf(static_cast<float>(i) / 3.0f)});
    }
    const auto path = dir.write("T.dbc", dbc.bytes());
    dir.write("T.ini", "[Field kind]\r\nField 1=ftString\r\nField 2=ftFloat\r\n");
    auto definitions = std::make_unique<FieldDefinitionTable>();
    auto grid = std::move(readDbcFile(path, *definitions, dir.file("T.ini")).grid);
    ASSERT_TRUE(grid);
    grid->setText(2, 9, "edited, with a comma");

    std::string streamed;
    int pieces = 0;
    RecordedProgress progress;
    exportAll(
        *grid, [&](std::string_view piece) { streamed += piece, ++pieces; }, progress);
    const std::string text = exportAllText(*grid);
    EXPECT_TRUE(streamed == text);
    EXPECT_TRUE(text == joinLinesCrLf(exportAllLines(*grid)));
    EXPECT_GE(pieces, 3);  // the buffer grows to hold the longest text, then goes on at that size
    EXPECT_NE(text.find("\r\n8,7," + longText + ","), std::string::npos);
    EXPECT_NE(text.find(",\"say \"\"y"), std::string::npos);
    EXPECT_NE(text.find("\r\n9,8,\"edited, with a comma\",2.66666674613953\r\n"), std::string::npos);
    EXPECT_EQ(progress.last(), 40000);
}

}  // namespace
}  // namespace rokkel
