/*
 * Drives the preset window, opened from the field settings window, over a small four-field table
 * built in memory. Each test opens a table through the fixture, sometimes with a definition file
 * already beside it, and picks a preset with choose(). It then presses LOAD or CLOSE and checks
 * the files on disk, the grid's captions and cells, which windows stay visible and which dialogs
 * appeared. A preset's text goes to a file named after the preset, beside the open table, and the
 * grid is reloaded only when that name matches the open table.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>

#include "fields/fieldsfixture.h"
#include "fields/presets.h"
#include "support/dbcbuilder.h"

namespace rokkel::test {
namespace {

// Positions of presets in the window's list, as passed to choose() and presetText().
constexpr int kWorldMapArea = 1;
constexpr int kTaxiPath = 4;

// Both records end in 300, so a reload can be seen restoring that value in column 4 of row 1.
std::string fourFieldTable() {
    DbcBuilder dbc(4);
    dbc.record({1, 25, 26, 300}).record({2, 26, 25, 300});
    return dbc.bytes();
}

// Opens name, then shows the field settings window and from it the preset window.
void openPresets(FieldsFixture& gui, const std::string& name, std::optional<std::string> ini = {}) {
    gui.open(name, fourFieldTable(), std::move(ini));
    gui.form().MenuItemFields->trigger();
    gui.fields().SpeedButton1->click();
    // As an assertion inside a helper, a failure here ends only this function, and the calling
    // test goes on.
    ASSERT_TRUE(gui.presets().isVisible());
}

std::vector<std::string> captions(FieldsFixture& gui) {
    std::vector<std::string> out;
    // Row 0 holds the captions, read from column 1 on so that column 0 is skipped.
    for (int c = 1; c < gui.grid().columnCount(); ++c) out.push_back(gui.cell(c, 0));
    return out;
}

TEST(PresetWindow, OffersTheElevenPresetsWithNoneChosen) {
    FieldsFixture gui;
    TPresetForm& w = gui.presets();
    EXPECT_EQ(w.windowTitle().toStdString(), "Load Preset");
    EXPECT_EQ(w.size(), QSize(151, 274));
    EXPECT_EQ(w.RadioGroup1->title().toStdString(), "Choose Type:");
    ASSERT_EQ(w.items->buttons().size(), kPresetCount);
    for (int i = 0; i < kPresetCount; ++i)
        EXPECT_EQ(w.items->button(i)->text().toStdString(), presetInfo(i).caption);
    // -1 means no preset is chosen, which is the state that makes LOAD do nothing in a later test.
    EXPECT_EQ(w.chosenItem(), -1);
    EXPECT_EQ(w.SpeedButton1->text().toStdString(), "LOAD");
    EXPECT_EQ(w.SpeedButton2->text().toStdString(), "CLOSE");
}

TEST(PresetWindow, TaxiPathPresetOverTaxiPathTableReloadsItWithItsNames) {
    FieldsFixture gui;
    openPresets(gui, "TaxiPath.dbc");
    gui.grid().setText(4, 1, "999");  // unsaved; the reload drops it
    gui.presets().choose(kTaxiPath);
    gui.presets().SpeedButton1->click();

    // The existing TaxiPath.ini is replaced by the preset text byte for byte.
    EXPECT_EQ(gui.dir.read("TaxiPath.ini"), presetText(kTaxiPath));
    EXPECT_EQ(captions(gui), (std::vector<std::string>{"ID", "Node_src", "Node_dst", "Price"}));
    // The reload reads the table again, so the record's 300 returns in place of the unsaved 999.
    EXPECT_EQ(gui.cell(4, 1), "300");
    EXPECT_FALSE(gui.presets().isVisible());
    EXPECT_FALSE(gui.fields().isVisible());
    EXPECT_TRUE(gui.dialogs.messages().empty());
    EXPECT_EQ(gui.presets().chosenItem(), kTaxiPath);  // stays chosen for the next showing
}

TEST(PresetWindow, LoadWithNothingChosenChangesNothing) {
    FieldsFixture gui;
    openPresets(gui, "TaxiPath.dbc");
    const std::string ini = gui.dir.read("TaxiPath.ini");
    // The grid's address is kept to show afterwards that no new grid replaced it.
    const TableGrid* before = &gui.grid();
    gui.presets().SpeedButton1->click();
    EXPECT_EQ(gui.dir.read("TaxiPath.ini"), ini);
    EXPECT_EQ(&gui.grid(), before);
    EXPECT_TRUE(gui.presets().isVisible());
    EXPECT_TRUE(gui.fields().isVisible());
}

TEST(PresetWindow, PresetForAnotherTableIsWrittenBesideButLeavesTheOpenOne) {
    FieldsFixture gui;
    const char* spellIni =
        "[Field name]\r\nField 0=ID\r\nField 1=School\r\nField 2=Category\r\nField 3=Power\r\n";
    // Spell.ini already names the fields, so the captions checked below come from it and not from
    // the preset.
    openPresets(gui, "Spell.dbc", spellIni);
    const std::string written = gui.dir.read("Spell.ini");
    gui.presets().choose(kWorldMapArea);
    gui.presets().SpeedButton1->click();

    EXPECT_EQ(gui.dir.read("WorldMapArea.ini"), presetText(kWorldMapArea));
    EXPECT_EQ(gui.dir.read("Spell.ini"), written);
    EXPECT_EQ(captions(gui), (std::vector<std::string>{"ID", "School", "Category", "Power"}));
    EXPECT_FALSE(gui.presets().isVisible());
    EXPECT_FALSE(gui.fields().isVisible());
}

TEST(PresetWindow, UnwritableTargetStopsBeforeAnythingIsClosedOrReloaded) {
    FieldsFixture gui;
    openPresets(gui, "TaxiPath.dbc");
    const TableGrid* before = &gui.grid();
    // Points the remembered table path into a folder that does not exist, so the preset file
    // beside it cannot be created.
    gui.form().session().lastOpenedPath = (gui.dir.path() / "gone" / "TaxiPath.dbc").string();
    gui.presets().choose(kTaxiPath);
    gui.presets().SpeedButton1->click();

    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    const std::string target = (gui.dir.path() / "gone" / "TaxiPath.ini").string();
    // rfind at position 0 only tests that the message starts with this text; whatever follows it
    // is left open.
    EXPECT_EQ(gui.dialogs.errors()[0].rfind("Cannot create file \"" + target + "\". ", 0), 0u)
        << gui.dialogs.errors()[0];
    EXPECT_EQ(&gui.grid(), before);
    EXPECT_TRUE(gui.presets().isVisible());
    EXPECT_TRUE(gui.fields().isVisible());
}

TEST(PresetWindow, CloseOnlyHides) {
    FieldsFixture gui;
    openPresets(gui, "TaxiPath.dbc");
    gui.presets().SpeedButton2->click();
    EXPECT_FALSE(gui.presets().isVisible());
    EXPECT_TRUE(gui.fields().isVisible());
}

}  // namespace
}  // namespace rokkel::test
