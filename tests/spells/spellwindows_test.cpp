/*
 * Drives the Copy Spell and Compare Spells windows through the main form's menu items and buttons,
 * the way a user would. SpellsFixture writes a small DBC file and its ini into a temporary
 * directory and opens them from the File menu. The tests then check the rows that copying adds to
 * the table, what the comparison view shows in each mode, how the find dialog searches the
 * comparison, and how the preview and print paths page a grid wider than one page. Messages that
 * the program shows are collected by gui.dialogs, so an empty list means nothing was reported.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "app/guifixture.h"
#include "spells/comparewindow.h"
#include "spells/copyspellwindow.h"
#include "spells/gridprinter.h"
#include "spells/previewwindow.h"
#include "support/dbcbuilder.h"
#include "table/finddialog.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"

namespace rokkel::test {
namespace {

using Texts = std::vector<std::string>;

// The program with a table of four fields (ID, Name, Value, Rate) opened from the File menu. The ID 2
// occurs twice.
struct SpellsFixture : GuiFixture {
    // The ini names the four fields and marks Name as a string and Rate as a float, so the table
    // shows Name as text and Rate as values such as 0.5.
    SpellsFixture() {
        DbcBuilder dbc(4);
        dbc.record({1, dbc.string("Fireball"), 10, bitsOf(0.5f)});
        dbc.record({2, dbc.string("Frostbolt"), 10, bitsOf(1.5f)});
        dbc.record({3, dbc.string("Arcane"), 30, bitsOf(0.5f)});
        dbc.record({2, dbc.string("Frostbolt II"), 20, bitsOf(2.5f)});
        open(dbc.bytes(),
             "[Field name]\r\nField 0=ID\r\nField 1=Name\r\nField 2=Value\r\nField 3=Rate\r\n"
             "[Field kind]\r\nField 1=ftString\r\nField 3=ftFloat\r\n");
    }
    // A table of several long strings in a row: far wider than a printed page.
    explicit SpellsFixture(int wideFields) {
        // Builds a table whose first field is the ID and every later field is a string.
        DbcBuilder dbc(static_cast<std::uint32_t>(wideFields));
        // Makes two records, with the IDs 1 and 2.
        for (std::uint32_t id = 1; id <= 2; ++id) {
            std::vector<std::uint32_t> values{id};
            for (int f = 1; f < wideFields; ++f)
                values.push_back(dbc.string("A long description of field " + std::to_string(f) +
                                            " that needs a good deal of room"));
            dbc.record(values);
        }
        std::string ini = "[Field kind]\r\n";
        for (int f = 1; f < wideFields; ++f) ini += "Field " + std::to_string(f) + "=ftString\r\n";
        open(dbc.bytes(), ini);
    }

    void open(const std::string& dbc, const std::string& ini) {
        // The ini is written next to the DBC under the same name, Spell, with a different
        // extension.
        const std::string path = dir.write("Spell.dbc", dbc).string();
        dir.write("Spell.ini", ini);
        // The path is handed to the dialogs before Open is triggered, so the Open menu item needs
        // no user input.
        dialogs.answerFile(path);
        form().MenuItemOpenDbc->trigger();
    }

    TCopySpell& copy() { return app->copySpell(); }
    TCompareForm& compare() { return app->compareForm(); }
    // The menu item opens the window; then the source ID and the new ID are filled in and Button1
    // runs the copy.
    void copyId(const QString& source, const QString& newId) {
        form().CopySpell1->trigger();
        copy().Edit1->setText(source);
        copy().Edit2->setText(newId);
        copy().Button1->click();
    }
    // The choice indexes the mode buttons: 0 shows entire rows, 1 only same columns and 2 only
    // different columns, as the tests below use them.
    void compareIds(const QString& ids, int choice = 0) {
        form().Compare1->trigger();
        compare().Edit1->setText(ids);
        compare().RadioGroup1Items[static_cast<std::size_t>(choice)]->click();
        compare().Button1->click();
    }
    // Texts of one row of the main table's grid, which includes the captions row 0 and the
    // row-number column.
    Texts tableRow(int row) {
        Texts texts;
        for (int c = 0; c < grid().columnCount(); ++c) texts.push_back(cell(c, row));
        return texts;
    }
    // A comparison row as the view shows it.
    Texts shownRow(int gridRow) {
        Texts texts;
        QAbstractItemModel* model = compare().sg->model();
        for (int c = 0; c < model->columnCount(); ++c)
            texts.push_back(model->data(model->index(gridRow - 1, c)).toString().toStdString());
        return texts;
    }
};

TEST(CopySpell, CopiesEveryRowWithTheIdAsNewLastRowsShownInTheTable) {
    SpellsFixture gui;
    gui.copyId("2", "99");
    EXPECT_TRUE(gui.copy().isVisible());
    EXPECT_EQ(gui.copy().windowTitle(), "Copy Spell");
    // The captions and four records, plus two copies, make 7 grid rows.
    ASSERT_EQ(gui.grid().rowCount(), 7);
    EXPECT_EQ(gui.tableRow(5), (Texts{"5", "99", "Frostbolt", "10", "1.5"}));
    EXPECT_EQ(gui.tableRow(6), (Texts{"6", "99", "Frostbolt II", "20", "2.5"}));
    // The view's model has one row fewer than the grid, because the captions are not a model row.
    EXPECT_EQ(gui.form().tableView()->model()->rowCount(), 6);
    EXPECT_TRUE(gui.dialogs.messages().empty());

    // An ID that is not there, typed differently: nothing happens, nothing is said.
    gui.copyId(" 1", "98");
    EXPECT_EQ(gui.grid().rowCount(), 7);
    EXPECT_TRUE(gui.dialogs.messages().empty());

    // Exit hides the window and keeps what was typed.
    gui.copy().Button2->click();
    EXPECT_FALSE(gui.copy().isVisible());
    gui.form().CopySpell1->trigger();
    // The window keeps the text that was last typed into it.
    EXPECT_EQ(gui.copy().Edit1->text(), " 1");
}

TEST(CopySpell, ACopySavesWithTheTable) {
    SpellsFixture gui;
    gui.copyId("1", "7");
    gui.form().MenuItemSave->trigger();
    ASSERT_TRUE(gui.dialogs.messages().empty()) << gui.dialogs.messages().front();
    gui.dialogs.answerFile(gui.dir.file("Spell.dbc").string());
    gui.form().MenuItemOpenDbc->trigger();
    // After reloading the saved file, the grid has the captions and five records.
    EXPECT_EQ(gui.grid().rowCount(), 6);
    EXPECT_EQ(gui.tableRow(5), (Texts{"5", "7", "Fireball", "10", "0.5"}));
}

TEST(SpellTools, DoNothingBeforeATableIsOpened) {
    GuiFixture gui;
    gui.form().CopySpell1->trigger();
    gui.app->copySpell().Edit1->setText("1");
    gui.app->copySpell().Button1->click();
    gui.form().Compare1->trigger();
    gui.app->compareForm().Edit1->setText("1");
    gui.app->compareForm().Button1->click();
    // With no table open, the comparison grid keeps its single row and no rows are added.
    EXPECT_EQ(gui.app->compareForm().comparison().rowCount(), 1);
    EXPECT_TRUE(gui.dialogs.messages().empty());
}

TEST(CompareSpells, ShowsTheRecordsSideBySideInTheChosenMode) {
    SpellsFixture gui;
    gui.compareIds("1,3");
    EXPECT_EQ(gui.compare().windowTitle(), "Compare Spells");
    EXPECT_EQ(gui.shownRow(1), (Texts{"1", "Fireball", "10", "0.5"}));
    EXPECT_EQ(gui.shownRow(2), (Texts{"3", "Arcane", "30", "0.5"}));
    const QAbstractItemModel* model = gui.compare().sg->model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Name");
    // The comparison is only for display: its cells cannot be edited.
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);

    gui.compareIds("1,3", 1);  // only same columns
    // Records 1 and 3 agree only on Rate, so in same-columns mode the other columns are emptied.
    EXPECT_EQ(gui.shownRow(2), (Texts{"3", "", "", "0.5"}));
    // A key held twice shows the later record; a piece with a blank matches nothing and leaves its row
    // empty, whatever the previous comparison showed there.
    gui.compareIds("2, 1", 2);  // only different columns
    EXPECT_EQ(gui.shownRow(1), (Texts{"2", "Frostbolt II", "20", "2.5"}));
    EXPECT_EQ(gui.shownRow(2), (Texts{"", "", "", ""}));
    EXPECT_EQ(gui.compare().chosenMode(), CompareMode::DifferentColumns);
    EXPECT_TRUE(gui.dialogs.messages().empty());
    // The table is only read.
    EXPECT_EQ(gui.grid().rowCount(), 5);
}

TEST(CompareSpells, FindSearchesTheComparisonAndStaysWhereItIs) {
    SpellsFixture gui;
    gui.compareIds("1,2,3");
    gui.compare().show();
    gui.compare().SpeedButton1->click();
    GridFindDialog* find = gui.compare().findDialog();
    ASSERT_TRUE(find->isVisible());
    EXPECT_EQ(find->windowTitle(), "Find text");
    find->move(40, 30);
    const QPoint placed = find->pos();

    find->textToFind()->setText("frost");
    find->okButton()->click();
    // "frost" finds "Frostbolt II" in the Name column of grid row 2, so the search ignores case.
    EXPECT_EQ(gui.compare().sg->currentGridRow(), 2);
    EXPECT_EQ(gui.compare().sg->currentGridColumn(), 1);
    // Finding a match moves the current cell in the grid, not the dialog.
    EXPECT_EQ(find->pos(), placed);

    // The rows for IDs 1, 2 and 3 contain "frost" only once, so the second search reports that
    // there are no more matches.
    find->okButton()->click();
    EXPECT_EQ(gui.dialogs.messages(), (Texts{"No more occurences of text frost"}));
    find->textToFind()->setText("Ice");
    find->okButton()->click();
    EXPECT_EQ(gui.dialogs.messages().back(), "Could not find textIce");
    find->CancelClick();
}

TEST(CompareSpells, PreviewPagesTheWholeGridWiderThanAPage) {
    // Forty fields of long strings make a grid far wider than one page.
    SpellsFixture gui(40);
    gui.compareIds("1,2");
    gui.compare().SpeedButton2->click();
    TPreviewForm* preview = gui.compare().previewForm();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), "Preview");
    EXPECT_EQ(preview->size(), QSize(350, 300));
    EXPECT_EQ(preview->pos(), QPoint(100, 100));

    // A GridPrinter built with the preview's printer and the same font gives the page layout the
    // preview should show.
    const GridPrinter layout(gui.compare().comparison(), preview->printer(), gui.compare().font());
    const int pages = static_cast<int>(layout.pages().size());
    EXPECT_GT(pages, 1);
    // Two records and the captions fit under each other: one page per band of columns, every column on one.
    EXPECT_EQ(layout.pages().front().endRow, 3);
    // The last page ends at column 40, the grid's column count, so every column is printed.
    EXPECT_EQ(layout.pages().back().endColumn, 40);
    EXPECT_EQ(preview->previewWidget()->pageCount(), pages);

    preview->NextButton->click();
    preview->NextButton->click();
    // The preview counts pages from 1: two clicks on Next move from page 1 to page 3.
    EXPECT_EQ(preview->previewWidget()->currentPage(), 3);
    preview->PreviousButton->click();
    EXPECT_EQ(preview->previewWidget()->currentPage(), 2);
    preview->CloseButton->click();
    EXPECT_FALSE(preview->isVisible());
}

TEST(CompareSpells, PrintSaysSoWhenThereIsNoPrinter) {
    SpellsFixture gui;
    gui.compareIds("1,2");
    // A printer source that returns no printer stands for a machine with no printer.
    gui.compare().setPrinterSource([] { return std::unique_ptr<QPrinter>(); });
    gui.compare().SpeedButton3->click();
    EXPECT_EQ(gui.dialogs.messages(), (Texts{TCompareForm::kNoPrinterMessage}));

    // The preview's Print goes the same way and leaves the preview open.
    gui.compare().SpeedButton2->click();
    gui.compare().previewForm()->PrintButton->click();
    // Print in the preview reports the same message again, so there are two messages in all.
    EXPECT_EQ(gui.dialogs.messages().size(), 2u);
    EXPECT_TRUE(gui.compare().previewForm()->isVisible());
}

TEST(CompareSpells, PrintPrintsTheWholeGridWithoutADialog) {
    SpellsFixture gui(40);
    gui.compareIds("1,2");
    const std::string pdf = gui.dir.file("printed.pdf").string();
    // A high-resolution printer that writes a PDF to a file in the temporary directory.
    auto pdfPrinter = [&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
        return printer;
    };
    int printers = 0;
    // Counts how many times the printer source is called, to show that one Print asks for exactly
    // one printer.
    gui.compare().setPrinterSource([&] {
        ++printers;
        return pdfPrinter();
    });
    gui.compare().SpeedButton3->click();
    EXPECT_EQ(printers, 1);
    EXPECT_TRUE(gui.dialogs.messages().empty());
    const std::string printed = gui.dir.read("printed.pdf");
    EXPECT_EQ(printed.substr(0, 5), "%PDF-");
    // Each page is one object of type /Page in the file.
    std::size_t pages = 0;
    // The search includes the newline after "/Page", so "/Type /Pages" is not counted.
    for (std::size_t at = printed.find("/Type /Page\n"); at != std::string::npos;
         at = printed.find("/Type /Page\n", at + 1))
        ++pages;
    const auto same = pdfPrinter();
    // A second printer set up the same way gives the expected page count from GridPrinter.
    EXPECT_EQ(pages, GridPrinter(gui.compare().comparison(), *same, gui.compare().font()).pages().size());
    EXPECT_GT(pages, 1u);
}

}  // namespace
}  // namespace rokkel::test
