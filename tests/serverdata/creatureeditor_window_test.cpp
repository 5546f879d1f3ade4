/*
 * Drives the creature editor window (TForm5) and its model and faction search windows through a
 * GuiFixture. The checks cover what Apply writes into the main form's RecordDataset, where Apply
 * stops on an error, and which dialogs appear. CreatureFixture fills the set with one record
 * holding "1" in integer fields and "old" in text fields, so any field Apply did not reach still
 * shows its starting value. Other tests cover the two NPC flag input modes, the Creatures.dbc
 * check before the editor opens, stepping through search results, number box stepping and the
 * captions of the server data windows.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <ostream>

#include "app/guifixture.h"
#include "platform/recorddataset.h"
#include "serverdata/askdialog.h"
#include "serverdata/creatureeditorwindow.h"
#include "serverdata/itemseditorwindow.h"
#include "serverdata/listsearchwindow.h"
#include "serverdata/namelistwindow.h"
#include "serverdata/numberbox.h"
#include "serverdata/questeditorwindow.h"
#include "support/recordsets.h"

namespace rokkel::test {
namespace {

// Every field the creature editor writes, in the order Apply writes them; the numbers are integer fields.
const std::vector<std::string> kCreatureFields{
    "#id",           "name",           "#level",        "#model",   "#faction",
    "#maxhealth",    "#maxmana",       "#type",         "#elite",   "#family",
    "guild",         "#attack",        "speed",         "size",     "flags1",
    "#selltemplate", "#traintemplate", "#loottemplate", "#npctext", "bounding_radius",
    "combat_reach",  "#money",         "equipmodel",    "npcflags"};

// Strips the '#' that marks an integer field, giving the name the set knows the field by.
std::string plainName(const std::string& field) {
    return field[0] == '#' ? field.substr(1) : field;
}

// One stored creature, every field "1" (or "old" for text fields), and the editor with every control set.
struct CreatureFixture : GuiFixture {
    CreatureFixture() { fill(kCreatureFields); }

    void fill(const std::vector<std::string>& fields) {
        std::vector<std::string> record;
        // Integer fields start at "1" and text fields at "old", so an untouched field can be told
        // apart from one Apply wrote.
        for (const std::string& field : fields) record.push_back(field[0] == '#' ? "1" : "old");
        // Refilling replaces the fields and record the constructor put in; the missing-field test
        // relies on this.
        fillRecords(set(), fields, {record});
    }

    // The editor writes into the main form's dataset, so the fixture reads it from there.
    RecordDataset& set() { return form().recordDataset(); }
    TForm5& editor() { return app->form5(); }

    void enterEverything() {
        TForm5& e = editor();
        e.IDEdit->setText("1200");
        // "$10" is read as hexadecimal, so level is expected to hold "16".
        e.LVLEdit->setBoxText("$10");
        e.NameEdit->setText("Hogger Gnoll");
        // Model and faction each pair an entry list with a parallel id list; selecting index 1 in
        // the entry list makes Apply write the id at the same index, "301".
        for (auto [list, ids] :
             {std::pair{e.ComboModel, e.ComboModelID}, std::pair{e.ComboFaction, e.ComboFactionID}}) {
            list->addItems({"a=Gnoll", "b=Kobold"});
            ids->addItems({"300", "301"});
            list->setCurrentIndex(1);
        }
        e.HealthEdit->setBoxText("2000");
        // A number box text that does not read as a number is written as 0, as expected() shows
        // for maxmana.
        e.ManaEdit->setBoxText("not a number");
        e.ComboType->setCurrentIndex(8);    // "9 - Mehanical"
        e.ComboElite->setCurrentIndex(0);   // "0 - Normal"
        e.ComboFamily->setCurrentIndex(9);  // "11 - Raptor"
        e.GuildEdit->setText("Riverpaw");
        // 77 appears nowhere in expected(): no field among the writes takes the damage box.
        e.DamageEdit->setBoxText("77");
        e.AttackEdit->setBoxText("-5");
        e.SpeedEdit->setText("1.5");
        // Text fields such as size are copied as typed, so "1,2" stays unchanged.
        e.SizeEdit->setText("1,2");
        e.flags1Edit->setText("FF");
        e.SellEdit->setText("4");
        e.TrainEdit->setText("5");
        e.LootEdit->setText("6");
        e.NPCTextEdit->setText("7");
        e.BoundRadEdit->setText("0.3");
        e.CombatReachEdit->setText("1.0");
        // "0x10" also reads as hexadecimal, so money is expected to hold 16.
        e.MoneyEdit->setBoxText("0x10");
        e.EquipEdit->setText("eq");
        // Index 33 makes Apply write that entry's leading number, "33".
        e.ComboNPCFlags->setCurrentIndex(33);
    }

    // The value each field must hold after Apply with enterEverything's input: number boxes and
    // lists give decimal numbers or leading numbers, and other texts are kept as typed.
    std::map<std::string, std::string> expected() {
        return {{"id", "1200"},          {"name", "Hogger Gnoll"},
                {"level", "16"},         {"model", "301"},
                {"faction", "301"},      {"maxhealth", "2000"},
                {"maxmana", "0"},        {"type", "9"},
                {"elite", "0"},          {"family", "11"},
                {"guild", "Riverpaw"},   {"attack", "-5"},
                {"speed", "1.5"},        {"size", "1,2"},
                {"flags1", "FF"},        {"selltemplate", "4"},
                {"traintemplate", "5"},  {"loottemplate", "6"},
                {"npctext", "7"},        {"bounding_radius", "0.3"},
                {"combat_reach", "1.0"}, {"money", "16"},
                {"equipmodel", "eq"},    {"npcflags", "33"}};
    }

    // Button1 is the editor's Apply button.
    void apply() { editor().Button1->click(); }
};

TEST(CreatureEditor, ApplyWritesEveryControlIntoTheRecordBeingEdited) {
    CreatureFixture gui;
    gui.enterEverything();
    gui.apply();
    // No dialog means Apply met no error.
    EXPECT_TRUE(gui.dialogs.shown().empty());
    EXPECT_EQ(gui.set().state(), RecordDataset::State::Edit);  // not posted by Apply
    for (const auto& [field, value] : gui.expected()) EXPECT_EQ(gui.set().text(field), value) << field;
    // Posting stores the pending edit; column 0 is the id field.
    gui.set().post();
    EXPECT_EQ(gui.set().storedText(0, 0), "1200");
}

TEST(CreatureEditor, AMissingFieldStopsApplyWithTheFieldsBeforeItWritten) {
    // Whichever field the set lacks, Apply stops there: exactly the fields before it in Apply's order
    // are changed, which pins the order down.
    for (std::size_t missing = 0; missing < kCreatureFields.size(); ++missing) {
        // Each pass builds a fresh fixture and then refills it without one field.
        CreatureFixture gui;
        std::vector<std::string> fields = kCreatureFields;
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(missing));
        gui.fill(fields);
        gui.enterEverything();
        gui.apply();
        const std::string name = plainName(kCreatureFields[missing]);
        // Exactly one error dialog, naming the missing field without its '#'.
        EXPECT_EQ(gui.dialogs.errors(),
                  std::vector<std::string>{"ClientDataSet1: Field '" + name + "' not found"});
        const auto expected = gui.expected();
        for (std::size_t i = 0; i < kCreatureFields.size(); ++i) {
            if (i == missing) continue;
            const std::string field = plainName(kCreatureFields[i]);
            const std::string old = kCreatureFields[i][0] == '#' ? "1" : "old";
            // Fields before the missing one hold the entered value, and fields after it keep their
            // starting value.
            EXPECT_EQ(gui.set().text(field), i < missing ? expected.at(field) : old)
                << field << " with " << name << " missing";
        }
    }
}

TEST(CreatureEditor, ApplyFailsOnAClosedSetAndOnTextsAnIntegerFieldRejects) {
    CreatureFixture gui;
    // With the set closed, Apply meets the closed-set refusal before writing anything.
    gui.set().close();
    gui.apply();
    EXPECT_EQ(gui.dialogs.errors(),
              std::vector<std::string>{"ClientDataSet1: Cannot perform this operation on a closed dataset"});

    gui.set().open();
    // Clears the recorded dialogs so the next check sees only the second Apply's errors.
    gui.dialogs.clear();
    gui.enterEverything();
    // selltemplate is an integer field, so "4x" is refused at that point in the order.
    gui.editor().SellEdit->setText("4x");
    gui.apply();
    EXPECT_EQ(gui.dialogs.errors(),
              std::vector<std::string>{"'4x' is not a valid integer value for field 'selltemplate'"});
    EXPECT_EQ(gui.set().text("flags1"), "FF");  // written before it
    // traintemplate comes after selltemplate, so it keeps its starting "1".
    EXPECT_EQ(gui.set().text("traintemplate"), "1");
}

TEST(CreatureEditor, ListsWithNothingSelectedLeaveTheirFieldsAndDamageNeverReachesTheRecord) {
    CreatureFixture gui;
    gui.apply();  // the controls as they start
    for (const char* field : {"model", "faction", "type", "elite", "family", "npcflags"})
        EXPECT_EQ(gui.set().text(field), field == std::string("npcflags") ? "old" : "1") << field;
    // The level box starts at "0" and writes it.
    EXPECT_EQ(gui.set().text("level"), "0");
    // IDEdit starts empty.
    EXPECT_EQ(gui.set().text("id"), "");  // an empty text clears an integer field
}

TEST(CreatureEditor, NpcFlagsComeFromTheListOrAsTyped) {
    CreatureFixture gui;
    TForm5& e = gui.editor();
    // The editor starts in list mode, with the typed flags edit disabled.
    EXPECT_FALSE(e.NPCFlagsEdit->isEnabled());
    EXPECT_EQ(e.ComboNPCFlags->count(), 34);
    e.ComboNPCFlags->setCurrentIndex(5);
    // FlagsInputType switches to typed mode, which enables the edit and disables the list.
    e.FlagsInputType->click();
    EXPECT_TRUE(e.NPCFlagsEdit->isEnabled());
    EXPECT_FALSE(e.ComboNPCFlags->isEnabled());
    e.NPCFlagsEdit->setText("0x21");
    gui.apply();
    // In typed mode the text is written as typed, without reading it as hexadecimal.
    EXPECT_EQ(gui.set().text("npcflags"), "0x21");
    e.FlagsInputList->click();
    EXPECT_FALSE(e.NPCFlagsEdit->isEnabled());
    EXPECT_TRUE(e.ComboNPCFlags->isEnabled());
    gui.apply();
    // Back in list mode, the still-selected index 5 writes its leading number, "5".
    EXPECT_EQ(gui.set().text("npcflags"), "5");
}

TEST(CreatureEditor, OpensOnlyWithCreaturesDbcOpen) {
    struct Case {
        const char* path;
        bool opens;
    };
    // The check is case-sensitive: lowercase creatures.dbc is refused, while Creatures.old.dbc
    // opens the editor.
    for (const Case& c : {Case{"/data/Spell.dbc", false}, Case{"/data/creatures.dbc", false},
                          Case{"/data/Creatures.dbc", true}, Case{"/data/Creatures.old.dbc", true}}) {
        GuiFixture gui;
        gui.form().session().setCurrentFile(c.path);
        // Creatures1 is the menu action that opens the creature editor.
        gui.form().Creatures1->trigger();
        EXPECT_EQ(gui.app->form5().isVisible(), c.opens) << c.path;
        EXPECT_EQ(gui.dialogs.messages(),
                  c.opens ? std::vector<std::string>{}
                          : std::vector<std::string>{"You must open Creatures.dbc to use Creature Editor!!!"})
            << c.path;
        // Button2 closes the editor whether or not it opened.
        gui.app->form5().Button2->click();
        EXPECT_FALSE(gui.app->form5().isVisible());
    }
}

TEST(CreatureSearches, FindNextWalksTheModelListAndSelectsTheMatch) {
    GuiFixture gui;
    TForm5& editor = gui.app->form5();
    editor.ComboModel->addItems({"1=Wolf Grey", "2=Bear", "3=Wolf White", "4=wolf pup", "5=Boar"});
    // With nothing selected, the first Find Next starts from the top of the list.
    editor.ComboModel->setCurrentIndex(-1);
    // SpeedButton1 opens the model search window (TForm6).
    editor.SpeedButton1->click();
    TForm6& search = gui.app->form6();
    ASSERT_TRUE(search.isVisible());
    EXPECT_EQ(search.windowTitle(), "Search for Model :");
    search.Edit1->setText("WOLF");
    std::vector<int> walk;
    for (int i = 0; i < 4; ++i) {
        search.Button1->click();
        walk.push_back(editor.ComboModel->currentIndex());
    }
    // Matching ignores case, so "wolf pup" at index 3 matches "WOLF"; the fourth click finds
    // nothing past index 3.
    EXPECT_EQ(walk, (std::vector<int>{0, 2, 3, 3}));  // a search that finds nothing keeps the selection
    search.Backward->click();
    // Searching backward from index 3 finds index 2.
    search.Button1->click();
    EXPECT_EQ(editor.ComboModel->currentIndex(), 2);
    search.Button1->click();  // from the third entry only the second is looked at
    // Only "2=Bear" is looked at, and it does not match, so the selection stays at index 2.
    EXPECT_EQ(editor.ComboModel->currentIndex(), 2);
    // The search window stays open after each search.
    EXPECT_TRUE(search.isVisible());
}

TEST(CreatureSearches, TheFactionSearchWorksOnTheFactionList) {
    GuiFixture gui;
    TForm5& editor = gui.app->form5();
    editor.ComboFaction->addItems({"1=Stormwind", "2=Orgrimmar", "3=Darnassus"});
    editor.ComboModel->addItems({"1=Orc"});
    // SpeedButton2 opens the faction search window (TForm7).
    editor.SpeedButton2->click();
    TForm7& search = gui.app->form7();
    ASSERT_TRUE(search.isVisible());
    EXPECT_EQ(search.windowTitle(), "Search for Faction");
    search.Edit1->setText("grim");
    search.Button1->click();
    EXPECT_EQ(editor.ComboFaction->currentIndex(), 1);
    // The faction search moves only the faction list; the model list keeps the index 0 it got when
    // its first item was added.
    EXPECT_EQ(editor.ComboModel->currentIndex(), 0);
}

TEST(CreatureEditor, NumberBoxesTakeAnyTextAndStepFromItsValue) {
    GuiFixture gui;
    TForm5& e = gui.app->form5();
    // Number boxes start with the text "0".
    EXPECT_EQ(e.LVLEdit->boxText(), "0");
    e.HealthEdit->setBoxText("abc");
    e.HealthEdit->stepBy(1);
    EXPECT_EQ(e.HealthEdit->boxText(), "10");  // health steps by 10, from 0 for a text that does not read
    e.LVLEdit->setBoxText("$F");
    e.LVLEdit->stepBy(-1);
    // "$F" reads as 15, and one step down gives 14, written back in decimal.
    EXPECT_EQ(e.LVLEdit->boxText(), "14");
    e.MoneyEdit->setBoxText("2147483647");
    e.MoneyEdit->stepBy(1);
    // A step past 2147483647 holds at that value instead of wrapping.
    EXPECT_EQ(e.MoneyEdit->boxText(), "2147483647");
}

TEST(ServerDataWindows, AreCreatedHiddenWithTheirCaptions) {
    GuiFixture gui;
    // Each window is paired with the caption it must carry while still hidden.
    const std::vector<std::pair<QWidget*, QString>> windows{
        {&gui.app->form5(), "Creature Editor"},
        {&gui.app->form7(), "Search for Faction"},
        {&gui.app->itemDat(), "Item.dat generation..."},
        {&gui.app->form6(), "Search for Model :"},
        {&gui.app->form8(), "Quest Editor"},
        {&gui.app->form9(), "Items Editor"},
        {&gui.app->creaturesDat(), "Creature.dat Generation"},
        {&gui.app->askDiag(), "AskDiag"},
        {&gui.app->goDat(), "GO.dat generation"}};
    for (const auto& [window, caption] : windows) {
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_FALSE(window->isVisible()) << caption.toStdString();
    }
}

}  // namespace
}  // namespace rokkel::test
