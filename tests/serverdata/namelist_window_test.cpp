/*
 * Drives the three name list windows (item, creature, game object) and the ask dialog through a
 * GuiFixture, with each window's program folder set to the fixture's temporary directory. The
 * tests check that Generate writes the right .dat file, shows the completion message and hides the
 * window. They also check that a missing name field stops a generator without a file, and that the
 * ask dialog's kind string picks which generator runs.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/guifixture.h"
#include "platform/recorddataset.h"
#include "serverdata/askdialog.h"
#include "serverdata/namelistwindow.h"
#include "support/recordsets.h"

namespace rokkel::test {
namespace {

// The file every generator writes for fillNames' three records.
const std::string kThreeLines = "1,Sword\r\n2,\"Long Sword\"\r\n3,\r\n";

struct GeneratorFixture : GuiFixture {
    GeneratorFixture() {
        // Output goes to the fixture's temporary directory instead of the program's own folder.
        for (NameListWindow* window : generators()) window->setProgramFolder(dir.path());
    }
    std::vector<NameListWindow*> generators() {
        return {&app->itemDat(), &app->creaturesDat(), &app->goDat()};
    }
    void fillNames(const std::vector<std::string>& fields) {
        std::vector<std::vector<std::string>> records{{"1", "Sword"}, {"2", "Long Sword"}, {"3", ""}};
        // Puts index "3", the record count, in front of each record, making it index, id, name.
        for (auto& record : records) record.insert(record.begin(), "3");
        fillRecords(form().recordDataset(), fields, records);
    }
};

TEST(NameListWindows, GenerateWritesTheListFileIntoTheProgramFolder) {
    struct Case {
        NameListWindow* (*window)(GeneratorFixture&);
        const char* caption;
        const char* nameField;
        const char* file;
    };
    const Case cases[] = {
        {[](GeneratorFixture& g) -> NameListWindow* { return &g.app->itemDat(); }, "Item.dat generation...",
         "name{inv}", "Item.dat"},
        {[](GeneratorFixture& g) -> NameListWindow* { return &g.app->creaturesDat(); },
         "Creature.dat Generation", "name", "Creature.dat"},
        {[](GeneratorFixture& g) -> NameListWindow* { return &g.app->goDat(); }, "GO.dat generation",
         "name{0}", "GO.dat"},
    };
    for (const Case& c : cases) {
        GeneratorFixture gui;
        gui.fillNames({"#index", "#id", c.nameField});
        // The window accessor is a function so that each pass's fresh fixture supplies its own
        // window.
        NameListWindow& window = *c.window(gui);
        EXPECT_EQ(window.windowTitle(), c.caption);
        EXPECT_EQ(window.Label6->text(), "Press Generate");
        EXPECT_EQ(window.ProgressBar1->maximum(), 8500);
        window.show();
        // Button1 is Generate.
        window.Button1->click();
        EXPECT_EQ(gui.dialogs.messages(), std::vector<std::string>{"GENARATION COMPLETE!!!"}) << c.file;
        EXPECT_EQ(gui.dir.read(c.file), kThreeLines);
        EXPECT_FALSE(window.isVisible());
        // After the file is written, the label keeps the last status text.
        EXPECT_EQ(window.Label6->text(), "Data gathered, saving file...");
    }
}

TEST(NameListWindows, OnlyTheCreatureListCanBeMadeFromANameField) {
    GeneratorFixture gui;
    gui.fillNames({"#index", "#id", "name"});
    // Each generator runs in turn on the same set, and only the creature one finds its "name"
    // field.
    for (NameListWindow* window : gui.generators()) window->Button1->click();
    // Errors and the completion message share one list, in click order.
    EXPECT_EQ(
        gui.dialogs.messages(),
        (std::vector<std::string>{"ClientDataSet1: Field 'name{inv}' not found", "GENARATION COMPLETE!!!",
                                  "ClientDataSet1: Field 'name{0}' not found"}));
    EXPECT_FALSE(gui.dir.exists("Item.dat"));
    EXPECT_TRUE(gui.dir.exists("Creature.dat"));
    EXPECT_FALSE(gui.dir.exists("GO.dat"));
}

TEST(NameListWindows, AnEmptySetStopsAtTheIndexAndWritesNothing) {
    GeneratorFixture gui;
    fillRecords(gui.form().recordDataset(), {"#index", "#id", "name"}, {});
    gui.app->creaturesDat().Button1->click();
    // The empty set fails when the index is read; the label stays at the first status, so saving
    // was never reached.
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"'' is not a valid integer value"});
    EXPECT_FALSE(gui.dir.exists("Creature.dat"));
    EXPECT_EQ(gui.app->creaturesDat().Label6->text(), "Gathering Required Data from *.dbc file...");
}

TEST(AskDialog, YesStartsTheGeneratorItsKindNames) {
    struct Case {
        const char* kind;
        const char* file;  // nullptr: nothing generated
    };
    for (const Case& c : {Case{"creatures", "Creature.dat"}, Case{"items", "Item.dat"}, Case{"go", "GO.dat"},
                          Case{"", nullptr}, Case{"Creatures", nullptr}}) {
        GeneratorFixture gui;
        gui.fillNames({"#index", "#id", "name", "name{inv}", "name{0}"});
        TAskDiag& ask = gui.app->askDiag();
        EXPECT_EQ(ask.windowTitle(), "AskDiag");
        ask.kind = c.kind;
        ask.show();
        // Button1 is Yes.
        ask.Button1->click();
        EXPECT_FALSE(ask.isVisible()) << c.kind;
        for (const char* file : {"Creature.dat", "Item.dat", "GO.dat"})
            EXPECT_EQ(gui.dir.exists(file), c.file && std::string(c.file) == file) << c.kind << " " << file;
    }
    GeneratorFixture gui;
    gui.app->askDiag().show();
    // Button2 closes the dialog without generating.
    gui.app->askDiag().Button2->click();
    EXPECT_FALSE(gui.app->askDiag().isVisible());
}

}  // namespace
}  // namespace rokkel::test
