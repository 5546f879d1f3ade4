// The talent editor through its handlers: loading a class's board, committing slots, the Ranks dialog,
// SAVE, Delete Tab and the delete-talent dialog, with both tables in a temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/guifixture.h"
#include "support/dbcbuilder.h"
#include "table/dbcreader.h"
#include "talents/deletetalentdialog.h"
#include "talents/ranksdialog.h"
#include "talents/talenteditorwindow.h"
#include "talents/talenttree.h"

namespace rokkel::test {
namespace {

namespace fs = std::filesystem;

// TalentTab: ID, name (with seven more locale strings), flags, cell 11, race mask, class mask, order,
// background.
const char* kTabDefinitions =
    "[Field kind]\r\nField 1=ftString\r\nField 2=ftString\r\nField 3=ftString\r\nField 4=ftString\r\n"
    "Field 5=ftString\r\nField 6=ftString\r\nField 7=ftString\r\nField 8=ftString\r\nField 14=ftString\r\n";

// One TalentTab record as tabTable writes it: number goes to the eleventh field, mask to the
// class-mask field and background to the last one. tabTable fixes the flags and race mask itself.
struct Tab {
    std::uint32_t id;
    std::string name;
    std::uint32_t number;
    std::uint32_t mask;
    std::uint32_t order;
    std::string background;
};

// One Talent record. The ranks fill fields 4 to 8 in order, and required and requiredRank hold
// stored values, so a slot shows requiredRank plus one: talent 3's stored 1 appears as "2".
struct Talent {
    std::uint32_t id, tab, tier, column;
    std::vector<std::uint32_t> ranks;  // up to five
    std::uint32_t required = 0, requiredRank = 0;
};

// Builds a 15-field TalentTab.dbc in memory. Each name and background goes into the string block,
// the record keeps the offsets that dbc.string returns, and the seven locale strings stay 0.
std::string tabTable(const std::vector<Tab>& tabs) {
    DbcBuilder dbc(15);
    for (const Tab& t : tabs) {
        const std::uint32_t name = dbc.string(t.name);
        const std::uint32_t background = dbc.string(t.background);
        // Field 9 gets 4128894 and field 11 gets 1023 on every row. A load that names a row again
        // rewrites these two, which is how the tests tell a renamed row from one left as read.
        dbc.record({t.id, name, 0, 0, 0, 0, 0, 0, 0, 4128894, t.number, 1023, t.mask, t.order, background});
    }
    return dbc.bytes();
}

// Builds a 21-field Talent.dbc; every field not set below stays 0.
std::string talentTable(const std::vector<Talent>& talents) {
    DbcBuilder dbc(21);
    for (const Talent& t : talents) {
        std::vector<std::uint32_t> values(21, 0);
        values[0] = t.id;
        values[1] = t.tab;
        values[2] = t.tier;
        values[3] = t.column;
        // Ranks start at field 4, so a talent can carry at most five before reaching field 9.
        for (std::size_t i = 0; i < t.ranks.size(); ++i) values[4 + i] = t.ranks[i];
        // The editor's lists count cells from 1, so field 13 shows up as cell 14 and field 16 as
        // cell 17 in listRow.
        values[13] = t.required;
        values[16] = t.requiredRank;
        values[19] = 1;  // flags, which a commit resets
        dbc.record(values);
    }
    return dbc.bytes();
}

// Mage (mask 128) has two tabs, Priest (16) three; 410 is the largest tab ID.
const std::vector<Tab> kTabs = {
    {201, "Fire", 150, 128, 0, "MageFire"},
    {410, "Holy", 151, 16, 0, "PriestHoly"},
    {202, "Frost", 152, 128, 1, "MageFrost"},
    {402, "Shadow", 10, 16, 1, "PriestShadow"},
    {403, "Discipline", 20, 16, 2, "PriestDiscipline"},
};

// Talents 2, 3 and 5 belong to Frost (202), and talent 3 requires talent 2. The slot number is
// tier times 4 plus column plus 1, so talent 5 at tier 6, column 3 lands in slot 28, and talent 3
// at tier 0, column 2 lands in slot 3.
const std::vector<Talent> kTalents = {
    {1, 201, 0, 0, {11, 12}},   {2, 202, 0, 0, {21, 22, 23, 24, 25}},
    {3, 202, 0, 2, {31}, 2, 1}, {4, 410, 0, 0, {41}},
    {5, 202, 6, 3, {51}},
};

// The fixture writes both tables into its folder when it is built. It reaches the editor (TForm17)
// and the Ranks dialog (TForm18) through the application.
struct TalentGui : GuiFixture {
    TalentGui() { writeTables(kTabs, kTalents); }

    // Rewrites TalentTab.dbc, its TalentTab.ini and Talent.dbc, and keeps the two .dbc paths for
    // open() to give the file dialogs. A test that needs other tables calls this again before
    // open().
    void writeTables(const std::vector<Tab>& tabs, const std::vector<Talent>& talents) {
        tabPath = dir.write("TalentTab.dbc", tabTable(tabs)).string();
        dir.write("TalentTab.ini", kTabDefinitions);
        talentPath = dir.write("Talent.dbc", talentTable(talents)).string();
    }

    TForm17& editor() { return app->form17(); }
    TForm18& ranks() { return app->form18(); }

    // Shows the board of a class and tab, choosing both files as the window asks for them.
    void open(int classIndex = 2, int tab = 0) {
        editor().ComboBox1->setCurrentIndex(classIndex);
        {
            // Blocking the tab control's signals keeps this index change from starting a load of
            // its own. Without it, the two queued file answers could be used up before FormShow
            // runs.
            const QSignalBlocker quiet(editor().TabControl1);
            editor().TabControl1->setCurrentIndex(tab);
        }
        // Answers are queued in the order the window asks: TalentTab.dbc first, then Talent.dbc.
        dialogs.answerFile(tabPath);
        dialogs.answerFile(talentPath);
        editor().FormShow();
        // A failed ASSERT here only returns from open(); the calling test goes on.
        ASSERT_TRUE(dialogs.allAnswersUsed());
    }

    // Reads the talent, required-talent and required-rank boxes as shown, not as stored.
    std::vector<std::string> slotTexts(int number) {
        const auto& s = editor().slot(number);
        return {s.talent->text().toStdString(), s.requiredTalent->text().toStdString(),
                s.requiredRank->text().toStdString()};
    }
    // Only fills the three boxes. Nothing reaches the list until SpeedButton2Click commits the
    // slot.
    void typeSlot(int number, const QString& talent, const QString& required = {}, const QString& rank = {}) {
        const auto& s = editor().slot(number);
        s.talent->setText(talent);
        s.requiredTalent->setText(required);
        s.requiredRank->setText(rank);
    }

    // A table as the reader sees it now, with the given definitions.
    std::unique_ptr<TableGrid> reread(const std::string& path, const char* definitions = "") {
        // Each call makes a new definitions table, held by the fixture so it outlives the call.
        // The ini is rewritten under one name each time, and with the empty default no field is
        // declared a string.
        definitionsStore = std::make_unique<FieldDefinitionTable>();
        const fs::path ini = dir.write("reread.ini", definitions);
        return readDbcFile(path, *definitionsStore, ini).grid;
    }
    // Grid texts of row r, columns first to last inclusive. Grid rows count records from 1 up to
    // dataRowCount().
    std::vector<std::string> row(const TableGrid& grid, int r, int first, int last) {
        std::vector<std::string> texts;
        for (int c = first; c <= last; ++c) texts.push_back(grid.text(c, r));
        return texts;
    }
    // The same for the editor's in-memory lists, whose rows start at 0.
    std::vector<std::string> listRow(const TextList& list, int r, int first, int last) {
        std::vector<std::string> texts;
        for (int c = first; c <= last; ++c) texts.push_back(list.cell(c, r));
        return texts;
    }

    std::string tabPath, talentPath;
    std::unique_ptr<FieldDefinitionTable> definitionsStore;
};

TEST(TalentEditor, WindowHasTheBoardOfTwentyEightNamedSlots) {
    TalentGui gui;
    TForm17& w = gui.editor();
    EXPECT_EQ(w.windowTitle().toStdString(), "Talents Editor");
    EXPECT_EQ(w.size(), QSize(372, 762));
    // Nine classes, with Warlock at index 0. The tests use 2 for Mage, 6 for Warrior and 7 for
    // Paladin.
    ASSERT_EQ(w.ComboBox1->count(), 9);
    EXPECT_EQ(w.ComboBox1->currentText().toStdString(), "Warlock");
    // The five tabs are labelled by number, so index 4 reads "5".
    EXPECT_EQ(w.TabControl1->count(), 5);
    EXPECT_EQ(w.TabControl1->tabText(4).toStdString(), "5");
    // Slot 6: tier 1, column 1.
    const auto& s = w.slot(6);
    // The slot's widgets carry the slot number: t6 for its S button and tp6 for the rank box. The
    // OK button is numbered one higher, SpeedButton7.
    EXPECT_EQ(s.ranks->objectName().toStdString(), "t6");
    EXPECT_EQ(s.requiredRank->objectName().toStdString(), "tp6");
    EXPECT_EQ(s.ok->objectName().toStdString(), "SpeedButton7");
    // The OK button sits on the same row, 5 pixels past the talent box: 96 + 35 + 5 = 136.
    EXPECT_EQ(s.talent->geometry(), QRect(96, 112, 35, 17));
    EXPECT_EQ(s.ok->geometry(), QRect(136, 112, 17, 17));
    EXPECT_EQ(s.ranks->geometry(), QRect(136, 144, 17, 17));
    EXPECT_EQ(s.requiredRank->geometry(), QRect(96, 165, 17, 17));
    // Slot 28's OK button is SpeedButton29, so numbers 30 to 32 go to SAVE, Delete Tab and Delete
    // Talent.
    EXPECT_EQ(w.findChild<QToolButton*>("SpeedButton29"), w.slot(28).ok);
    EXPECT_EQ(w.SpeedButton30->text().toStdString(), "SAVE");
    EXPECT_EQ(w.SpeedButton31->text().toStdString(), "Delete Tab");
    EXPECT_EQ(w.SpeedButton32->text().toStdString(), "Delete Talent");
    EXPECT_EQ(gui.ranks().windowTitle().toStdString(), "Ranks");
    EXPECT_EQ(gui.app->form19().windowTitle().toStdString(), "Form19");

    // Only when ROKKEL_TALENT_SNAPSHOT names a folder: the Frost board, the Ranks dialog and the
    // delete dialog are saved there as PNGs, and nothing about them is checked.
    if (const char* dir = std::getenv("ROKKEL_TALENT_SNAPSHOT")) {
        gui.open(2, 1);
        w.grab().save(QString(dir) + "/talenteditor.png");
        gui.ranks().grab().save(QString(dir) + "/ranks.png");
        gui.app->form19().grab().save(QString(dir) + "/form19.png");
    }
}

TEST(TalentEditor, ShowsTheBoardOfTheChosenClassAndTab) {
    TalentGui gui;
    gui.open(2, 1);  // Mage, tab 2: Frost, ID 202
    // Exactly two file dialogs open, one per table, each with its own title and filter.
    const auto& opened = gui.dialogs.shown();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].text, "Find your TalentTab.dbc");
    EXPECT_EQ(opened[0].spec.filter, "TalentTab.dbc|TalentTab.dbc");
    EXPECT_EQ(opened[1].text, "Find your Talent.dbc");
    EXPECT_EQ(opened[1].spec.filter, "Talent.dbc|Talent.dbc");
    // Once both files are chosen, the window stops asking, and later loads reuse the remembered
    // paths.
    EXPECT_FALSE(gui.editor().AskForFiles);

    EXPECT_EQ(gui.editor().TabName->text().toStdString(), "Frost");
    // Talent 2 in slot 1 has required talent 0, and its stored rank 0 is shown as 1.
    EXPECT_EQ(gui.slotTexts(1), (std::vector<std::string>{"2", "0", "1"}));
    // Talent 3's stored required rank 1 is shown as 2.
    EXPECT_EQ(gui.slotTexts(3), (std::vector<std::string>{"3", "2", "2"}));
    EXPECT_EQ(gui.slotTexts(28), (std::vector<std::string>{"5", "0", "1"}));
    EXPECT_EQ(gui.slotTexts(2), (std::vector<std::string>{"", "", ""}));
    // The talent list holds only Frost's talents: 2, 3 and 5.
    EXPECT_EQ(gui.editor().sgt.rowCount(), 3);
    // Two tabs of Mage: three more, numbered after the largest ID of all.
    ASSERT_EQ(gui.editor().sg.rowCount(), 5);
    // The created tabs take 410 + 1 to 410 + 3 and fill rows 2 to 4 after Fire and Frost, so row 4
    // is 413.
    EXPECT_EQ(gui.editor().sg.cell(1, 4), "413");
    // The main window shows the talent table read last.
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Talent");
    EXPECT_EQ(gui.form().session().currentFilePath, gui.talentPath);
    EXPECT_TRUE(gui.form().MenuItemSave->isEnabled());
    // The shown name differed from the box's text, so the row was named again for the class.
    EXPECT_EQ(gui.listRow(gui.editor().sg, 1, 10, 15),
              (std::vector<std::string>{"2031678", "152", "511", "128", "1", "MageFrost"}));
}

TEST(TalentEditor, SwitchingToATabOfTheSameNameLeavesItsRowAsRead) {
    TalentGui gui;
    // Two Paladin tabs (class mask 2) that share a name, both written with race mask 1023.
    gui.writeTables({{1, "Holy", 1, 2, 0, "PaladinHoly"}, {2, "Holy", 2, 2, 1, "PaladinProtection"}}, {});
    gui.open(7, 0);  // Paladin
    gui.dialogs.clear();
    // Changing the tab alone loads the board.
    gui.editor().TabControl1->setCurrentIndex(1);
    EXPECT_TRUE(gui.dialogs.shown().empty());  // the remembered files, no dialog
    // TabName already reads Holy, so row 1 is not named again, and its background and race mask
    // keep their read values.
    EXPECT_EQ(gui.editor().sg.cell(kTabBackgroundCell, 1), "PaladinProtection");
    EXPECT_EQ(gui.editor().sg.cell(kTabRaceMaskCell, 1), "1023");
}

TEST(TalentEditor, CancelledFileDialogLeavesTheBoardEmptyAndAsksAgain) {
    TalentGui gui;
    // Cancelling the first dialog stops the load.
    gui.dialogs.answerFile(std::nullopt);
    gui.dialogs.answerFile(gui.talentPath);
    gui.editor().FormShow();
    // The window keeps asking, remembers no path, and hands the main window no table.
    EXPECT_TRUE(gui.editor().AskForFiles);
    EXPECT_EQ(gui.editor().TalentTabPath, "");
    EXPECT_EQ(gui.editor().sg.rowCount(), 0);
    EXPECT_EQ(gui.form().session().grid, nullptr);
}

TEST(TalentEditor, TabWithoutARowStopsTheLoadWithTheIntegerMessage) {
    TalentGui gui;
    gui.open(2, 0);
    gui.dialogs.clear();
    gui.editor().ComboBox1->setCurrentIndex(0);  // Warlock: no tabs
    // The load throws on the empty tab ID, command returns false, and the message is recorded
    // among the errors.
    EXPECT_FALSE(gui.form().command([&] { gui.editor().ComboBox1Select(); }));
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"'' is not a valid integer value"});
    // Slot 1, which showed Fire's talent 1, is cleared, and so is the tab list.
    EXPECT_EQ(gui.slotTexts(1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(gui.editor().sg.rowCount(), 0);
}

TEST(TalentEditor, CommittingANewTalentAppendsItsRow) {
    TalentGui gui;
    gui.open(2, 1);
    // Slot 6 is tier 1, column 1, so the new row gets those values along with tab 202.
    gui.typeSlot(6, "1234");
    gui.editor().SpeedButton2Click(6);
    const TextList& talents = gui.editor().sgt;
    ASSERT_EQ(talents.rowCount(), 4);
    // An empty rank box stores 0, whereas a typed 0 stores -1 (see the next test). The flags in
    // cell 20 come out 0, while the table's rows hold 1.
    EXPECT_EQ(gui.listRow(talents, 3, 1, 21),
              (std::vector<std::string>{"1234", "202", "1", "1", "0", "0", "0", "0", "0", "0", "0",
                                        "0",    "0",   "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_FALSE(gui.ranks().isVisible());
    // The commit ties the Ranks dialog to slot 6 without showing it.
    EXPECT_EQ(gui.ranks().tiedSlot(), 6);
    EXPECT_TRUE(gui.dialogs.messages().empty());
}

TEST(TalentEditor, CommittingAShownTalentMovesItAndKeepsItsRanks) {
    TalentGui gui;
    gui.open(2, 1);
    // Talent 2 moves from slot 1 to slot 7 (tier 1, column 2) and requires talent 3 at shown rank
    // 3.
    gui.typeSlot(7, "2", "3", "3");
    gui.editor().SpeedButton2Click(7);
    const TextList& talents = gui.editor().sgt;
    // A talent already in the list updates its own row, row 0, rather than adding one.
    ASSERT_EQ(talents.rowCount(), 3);
    // Ranks 21 to 25 stay, cell 14 takes required talent 3, and cell 17 takes 3 - 1 = 2.
    EXPECT_EQ(gui.listRow(talents, 0, 1, 21),
              (std::vector<std::string>{"2", "202", "1", "2", "21", "22", "23", "24", "25", "0", "0",
                                        "0", "0",   "3", "0", "0",  "2",  "0",  "0",  "0",  "0"}));
    // The board is not redrawn: both slots show the ID until the next load.
    EXPECT_EQ(gui.slotTexts(1)[0], "2");

    // Slot 8 commits talent 3 with an empty required box and a typed rank of 0.
    gui.typeSlot(8, "3", "", "0");
    gui.editor().SpeedButton2Click(8);
    // The typed 0 is stored as 0 - 1 = -1, and the empty required box stores 0.
    EXPECT_EQ(talents.cell(kTalentRequiredRankCell, 1), "-1");
    EXPECT_EQ(talents.cell(kTalentRequiredCell, 1), "0");
    EXPECT_EQ(talents.cell(kTalentFirstRankCell, 1), "31");
    EXPECT_EQ(talents.cell(kTalentFirstRankCell + 1, 1), "0");  // an empty rank box gets 0
}

TEST(TalentEditor, CommitWithoutTabNameOrIdOnlySaysSo) {
    TalentGui gui;
    gui.open(2, 1);
    // The tab name is checked first; without one, nothing is committed.
    gui.editor().TabName->clear();
    gui.typeSlot(6, "1234");
    gui.editor().SpeedButton2Click(6);
    gui.editor().TabName->setText("Frost");
    // With the name back, an empty talent box is refused as well.
    gui.typeSlot(6, "");
    gui.editor().SpeedButton2Click(6);
    EXPECT_EQ(gui.dialogs.messages(), (std::vector<std::string>{"You need to enter Tab Name first!!!",
                                                                "You need to enter talent ID first!!!"}));
    // Neither attempt added a row or showed Ranks.
    EXPECT_EQ(gui.editor().sgt.rowCount(), 3);
    EXPECT_FALSE(gui.ranks().isVisible());

    // A rank that is not an integer throws instead of showing a message.
    gui.typeSlot(6, "77", "", "two");
    EXPECT_FALSE(gui.form().command([&] { gui.editor().SpeedButton2Click(6); }));
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"'two' is not a valid integer value"});
}

TEST(TalentEditor, ClosingTheRanksDialogStoresRanksButNotTheRequiredTalent) {
    TalentGui gui;
    // Untied since start-up: closing stores nothing.
    gui.ranks().show();
    gui.ranks().close();
    gui.open(2, 1);
    EXPECT_EQ(gui.editor().sgt.rowCount(), 3);

    // Slot 3's S button shows Ranks with talent 3's five ranks, 31 followed by zeros, and ties the
    // dialog to slot 3.
    gui.editor().t1Click(3);
    EXPECT_TRUE(gui.ranks().isVisible());
    EXPECT_EQ(gui.ranks().ranks(), (Ranks{"31", "0", "0", "0", "0"}));
    // Sets the boxes from a list of index and text pairs; the last two boxes are emptied.
    for (auto [i, text] : {std::pair{0, "12"}, {1, "13"}, {2, "14"}, {3, ""}, {4, ""}})
        gui.ranks().edits[static_cast<std::size_t>(i)]->setText(text);
    // Closing writes the five boxes as typed, empty texts included, into talent 3's row (row 1).
    // The required talent (2) and the flags (1) stay as read.
    gui.ranks().close();
    const TextList& talents = gui.editor().sgt;
    EXPECT_EQ(gui.listRow(talents, 1, 5, 9), (std::vector<std::string>{"12", "13", "14", "", ""}));
    EXPECT_EQ(talents.cell(kTalentRequiredCell, 1), "2");
    EXPECT_EQ(talents.cell(20, 1), "1");

    // S on an empty slot: five empty boxes; on an unknown ID: the boxes and the tie stay.
    gui.editor().t1Click(2);
    // An empty slot gives five empty boxes and ties the dialog to slot 2.
    EXPECT_EQ(gui.ranks().ranks(), Ranks{});
    EXPECT_EQ(gui.ranks().tiedSlot(), 2);
    gui.ranks().edits[0]->setText("9");
    // A known talent moves the tie to slot 1 and loads talent 2's ranks.
    gui.editor().t1Click(1);
    gui.typeSlot(5, "999");
    // ID 999 is in no row, so the dialog stays tied to slot 1 with 21 in the first box.
    gui.editor().t1Click(5);
    EXPECT_EQ(gui.ranks().tiedSlot(), 1);
    EXPECT_EQ(gui.ranks().ranks()[0], "21");
}

TEST(TalentEditor, SaveMergesTheListsIntoBothFiles) {
    TalentGui gui;
    gui.open(2, 2);  // Mage tab 3: created, ID 411
    EXPECT_EQ(gui.editor().TabName->text().toStdString(), "");
    // Names the created tab and commits a talent to it before SAVE.
    gui.editor().TabName->setText("Arcane");
    gui.typeSlot(1, "600", "", "");
    gui.editor().SpeedButton2Click(1);
    // SAVE shows no message, and the main window keeps the talent table.
    gui.editor().SpeedButton30Click();
    EXPECT_TRUE(gui.dialogs.messages().empty());
    EXPECT_EQ(gui.form().windowTitle().toStdString(), "Rokkel by KOV - Talent");

    // The ini marks the name, the locale strings and the background as strings, so they come back
    // as text.
    auto tabs = gui.reread(gui.tabPath, kTabDefinitions);
    // One new tab, completed: the unnamed created tabs 4 and 5 are not written.
    ASSERT_EQ(tabs->dataRowCount(), 6);
    // Row 6 is the new tab: ID 411, order 2 from its tab index, background Mage followed by
    // Arcane, and the same flags and race mask as a renamed row.
    EXPECT_EQ(gui.row(*tabs, 6, 1, 15),
              (std::vector<std::string>{"411", "Arcane", "", "", "", "", "", "", "", "2031678", "0", "511",
                                        "128", "2", "MageArcane"}));
    auto talents = gui.reread(gui.talentPath);
    ASSERT_EQ(talents->dataRowCount(), 6);
    // Talent 600 is appended after the five read ones, under tab 411 at tier 0, column 0.
    EXPECT_EQ(gui.row(*talents, 6, 1, 5), (std::vector<std::string>{"600", "411", "0", "0", "0"}));
    // Talent 2 was never committed, so it is written back as read.
    EXPECT_EQ(gui.row(*talents, 2, 1, 9),
              (std::vector<std::string>{"2", "202", "0", "0", "21", "22", "23", "24", "25"}));
}

TEST(TalentEditor, SaveMovesATalentOfAnotherTabAndLeavesUnplacedRanksOut) {
    TalentGui gui;
    gui.open(2, 1);
    gui.typeSlot(10, "4");  // talent 4 stands under tab 410
    // The commit moves talent 4 into this tab's list with slot 10's tier 2, column 1.
    gui.editor().SpeedButton2Click(10);
    // Ranks typed for an ID that is never committed.
    gui.editor().t1Click(10);
    // While Ranks is tied to slot 10, the slot's box now names 700 when the dialog is closed.
    gui.typeSlot(10, "700");
    gui.ranks().close();
    gui.editor().SpeedButton30Click();
    EXPECT_TRUE(gui.dialogs.errors().empty());
    auto talents = gui.reread(gui.talentPath);
    // Still five records: the ranks typed for 700 have no row to go into.
    ASSERT_EQ(talents->dataRowCount(), 5);
    // Talent 4 is written under Frost, with slot 10's tier and column.
    EXPECT_EQ(gui.row(*talents, 4, 1, 4), (std::vector<std::string>{"4", "202", "2", "1"}));
}

TEST(TalentEditor, FailedSaveLeavesBothFilesAsTheyWere) {
    TalentGui gui;
    gui.open(2, 1);
    // A new tab name and a non-integer rank are both pending when SAVE runs.
    gui.editor().TabName->setText("Ice");
    gui.editor().t1Click(1);
    gui.ranks().edits[0]->setText("x");
    gui.ranks().close();
    const std::string tabsBefore = gui.dir.read("TalentTab.dbc");
    const std::string talentsBefore = gui.dir.read("Talent.dbc");
    // The check throws before either file is written.
    EXPECT_FALSE(gui.form().command([&] { gui.editor().SpeedButton30Click(); }));
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"'x' is not a valid integer value"});
    // Neither the new name nor anything else reached disk.
    EXPECT_EQ(gui.dir.read("TalentTab.dbc"), tabsBefore);
    EXPECT_EQ(gui.dir.read("Talent.dbc"), talentsBefore);
}

TEST(TalentEditor, DeleteTabRemovesTheTabAndItsTalentsEverywhere) {
    TalentGui gui;
    gui.open(2, 1);
    gui.typeSlot(10, "4");
    gui.editor().SpeedButton2Click(10);  // talent 4 of tab 410 now also in this tab's list
    // The board is loaded again, and Mage is left with one tab: tab 2 has no row.
    EXPECT_FALSE(gui.form().command([&] { gui.editor().SpeedButton31Click(); }));
    // The error comes from the reload after the delete, once both files have been written.
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"'' is not a valid integer value"});
    auto tabs = gui.reread(gui.tabPath, kTabDefinitions);
    ASSERT_EQ(tabs->dataRowCount(), 4);
    // Frost's ID appears in no remaining tab record.
    for (int r = 1; r <= 4; ++r) EXPECT_NE(tabs->text(1, r), "202");
    auto talents = gui.reread(gui.talentPath);
    // Talents 2, 3 and 5 under 202 are gone, and so is talent 4, which was in Frost's list. Only
    // Fire's talent 1 is left.
    ASSERT_EQ(talents->dataRowCount(), 1);
    EXPECT_EQ(talents->text(1, 1), "1");
    // The tab list holds the one Mage tab that is left.
    EXPECT_EQ(gui.editor().sg.rowCount(), 1);
}

TEST(TalentEditor, DeleteTalentDialogRemovesEveryRecordWithTheId) {
    TalentGui gui;
    std::vector<Talent> talents = kTalents;
    // A second record with ID 3, under Fire, so two records share the ID.
    talents.push_back({3, 201, 5, 0, {1}});
    gui.writeTables(kTabs, talents);
    gui.open(2, 1);
    TForm19& dialog = gui.app->form19();
    // Delete Talent only shows the dialog.
    gui.editor().SpeedButton32Click();
    EXPECT_TRUE(dialog.isVisible());
    const std::string before = gui.dir.read("Talent.dbc");
    dialog.Edit1->setText("3");
    // Button2 hides the dialog and leaves the file untouched.
    dialog.Button2Click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(gui.dir.read("Talent.dbc"), before);

    dialog.show();
    // Button1 removes both ID 3 records, hides the dialog and keeps the typed ID.
    dialog.Button1Click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Edit1->text().toStdString(), "3");
    auto table = gui.reread(gui.talentPath);
    // Six records minus the two with ID 3 leaves four.
    ASSERT_EQ(table->dataRowCount(), 4);
    for (int r = 1; r <= 4; ++r) EXPECT_NE(table->text(1, r), "3");
    EXPECT_EQ(gui.slotTexts(3), (std::vector<std::string>{"", "", ""}));  // reloaded
    EXPECT_EQ(gui.slotTexts(1)[0], "2");
}

TEST(TalentEditor, DamagedTalentTableIsNeverWrittenBack) {
    TalentGui gui;
    gui.open(2, 1);
    std::string cut = gui.dir.read("Talent.dbc");
    cut.resize(cut.size() - 30);  // the last record is cut short
    gui.dir.write("Talent.dbc", cut);
    gui.app->form19().Edit1->setText("2");
    // Deleting a talent and SAVE both fail on the cut file and leave its bytes as they are.
    EXPECT_FALSE(gui.form().command([&] { gui.app->form19().Button1Click(); }));
    EXPECT_EQ(gui.dir.read("Talent.dbc"), cut);
    EXPECT_FALSE(gui.form().command([&] { gui.editor().SpeedButton30Click(); }));
    EXPECT_EQ(gui.dir.read("Talent.dbc"), cut);
}

TEST(TalentEditor, MenuShowsTheEditorAndAsksForTheFilesOncePerShowing) {
    TalentGui gui;
    gui.dialogs.answerFile(gui.tabPath);
    gui.dialogs.answerFile(gui.talentPath);
    // The menu action shows the window. processEvents runs whatever the trigger queued before the
    // checks.
    gui.form().TalentEditor1->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(gui.editor().isVisible());
    EXPECT_TRUE(gui.dialogs.allAnswersUsed());
    EXPECT_EQ(gui.editor().TabName->text().toStdString(), "");  // Warlock has no tabs here
    // Warlock, the default class, has no tabs, so the first load reports the empty tab ID.
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"'' is not a valid integer value"});
    gui.dialogs.clear();
    // Triggered again while the window is shown, the action asks for no file.
    gui.form().TalentEditor1->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(gui.dialogs.shown().empty());
    gui.editor().hide();
}

// The real tables of a 1.12 client, copied into the test's folder so that SAVE cannot touch them.
TEST(TalentEditor, RealTablesShowTheWarriorsArmsBoard) {
    // The test is skipped unless both sample tables exist.
    const fs::path samples = samplesDir();
    if (samples.empty() || !fs::exists(samples / "v1.12/TalentTab.dbc") ||
        !fs::exists(samples / "v1.12/Talent.dbc"))
        GTEST_SKIP() << "no sample tables";
    TalentGui gui;
    // Replaces the fixture's built tables with the samples under the same paths that open()
    // answers with.
    fs::copy_file(samples / "v1.12/TalentTab.dbc", gui.tabPath, fs::copy_options::overwrite_existing);
    fs::copy_file(samples / "v1.12/Talent.dbc", gui.talentPath, fs::copy_options::overwrite_existing);
    gui.open(6, 0);  // Warrior
    EXPECT_TRUE(gui.dialogs.errors().empty());
    EXPECT_EQ(gui.editor().TabName->text().toStdString(), "Arms");
    EXPECT_EQ(gui.slotTexts(1), (std::vector<std::string>{"56", "0", "1"}));
    EXPECT_EQ(gui.slotTexts(4), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(gui.slotTexts(11), (std::vector<std::string>{"64", "58", "2"}));
    EXPECT_EQ(gui.slotTexts(26), (std::vector<std::string>{"73", "68", "1"}));
    // Arms holds eighteen talents.
    EXPECT_EQ(gui.editor().sgt.rowCount(), 18);
    const TextList& tabs = gui.editor().sg;
    // Warrior's three tabs plus two created ones. Fury and Protection follow Arms as rows 1 and 2,
    // and rows 3 and 4 take IDs 384 and 385.
    ASSERT_EQ(tabs.rowCount(), 5);
    EXPECT_EQ(tabs.cell(kTabNameCell, 1), "Fury");
    EXPECT_EQ(tabs.cell(kTabNameCell, 2), "Protection");
    EXPECT_EQ(gui.listRow(tabs, 3, 1, 1), std::vector<std::string>{"384"});
    EXPECT_EQ(tabs.cell(kTabNumberCell, 3), "1590");
    EXPECT_EQ(tabs.cell(kTabIdCell, 4), "385");
    EXPECT_EQ(tabs.cell(kTabNumberCell, 4), "1718");

    // Saved untouched, the talents come back byte for byte.
    const std::string talentsBefore = gui.dir.read("Talent.dbc");
    // SAVE with nothing changed.
    gui.editor().SpeedButton30Click();
    EXPECT_TRUE(gui.dialogs.errors().empty());
    EXPECT_EQ(gui.dir.read("Talent.dbc"), talentsBefore);

    // Switching to tab 2 loads Fury from the remembered files.
    gui.editor().TabControl1->setCurrentIndex(1);
    EXPECT_EQ(gui.editor().TabName->text().toStdString(), "Fury");
    EXPECT_EQ(gui.slotTexts(1)[0], "");
    EXPECT_EQ(gui.slotTexts(2), (std::vector<std::string>{"93", "0", "1"}));
}

}  // namespace
}  // namespace rokkel::test
