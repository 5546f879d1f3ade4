// "Guess kinds" in the field settings window on the real sample tables, and the warning before a save that
// would cut texts loose.
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <set>

#include "fields/fieldsfixture.h"
#include "support/dbcbuilder.h"
#include "table/tablegridmodel.h"
#include "util/files.h"

namespace rokkel::test {
namespace {

namespace fs = std::filesystem;

// The fields that hold texts, established from the files: every value is 0 or the start of a text of the
// string block, and the column holds real words (names, descriptions, texture paths). Locale columns that
// are 0 in every record hold no text and are not listed. Sample.dbc's offsets point past the string block
// its header declares, so none of its fields reads as texts.
struct SampleTexts {
    const char* file;
    std::set<int> textFields;
};

const SampleTexts kSamples[] = {
    {"handmade/Sample.dbc", {}},
    {"v1.12/AreaTrigger.dbc", {}},
    {"v1.12/CharBaseInfo.dbc", {}},
    {"v1.12/CharStartOutfit.dbc", {}},
    {"v1.12/Faction.dbc", {19, 22, 23, 24, 25, 26, 28, 31, 32, 33, 34, 35}},
    {"v1.12/Talent.dbc", {}},
    {"v1.12/TalentTab.dbc", {1, 4, 5, 7, 8, 14}},
    {"v1.12/WorldMapArea.dbc", {3}},
    {"v3.3.5/PowerDisplay.dbc", {2}},
    {"v3.3.5/SpellChainEffects.dbc", {7}},
    {"v3.3.5/TalentTab.dbc", {9, 23}},
    {"v3.3.5/WorldChunkSounds.dbc", {}},
};

struct GuessFixture : FieldsFixture {
    // Opens a copy of a sample, without a definition file, from the test folder.
    std::string openSample(const std::string& file) {
        return open(fs::path(file).filename().string(), readFileBytes(samplesDir() / file));
    }
};

TEST(GuessKinds, NamesEveryTextFieldOfEverySampleAndNoOther) {
    if (samplesDir().empty()) GTEST_SKIP() << "no sample tables here";
    for (const SampleTexts& sample : kSamples) {
        SCOPED_TRACE(sample.file);
        GuessFixture f;
        f.openSample(sample.file);
        f.form().MenuItemFieldsClick();
        f.fields().ButtonGuessKinds->click();
        ASSERT_TRUE(f.dialogs.messages().empty()) << f.dialogs.messages().front();
        const int fields = f.form().session().fieldCount();
        ASSERT_EQ(f.fields().sg->rowCount(), fields);
        for (int field = 0; field < fields; ++field) {
            const bool text = sample.textFields.count(field) != 0;
            EXPECT_EQ(f.field(field + 1, 2) == "ftString", text) << "field " << field;
        }
        // The names stay; nothing is written before OK.
        EXPECT_EQ(f.field(1, 1), "0");
    }
}

TEST(GuessKinds, OkAppliesTheGuessAndTheTableShowsItsTexts) {
    if (samplesDir().empty()) GTEST_SKIP() << "no sample tables here";
    GuessFixture f;
    const std::string path = f.openSample("v1.12/WorldMapArea.dbc");
    const std::string before = readFileBytes(path);
    f.form().MenuItemFieldsClick();
    f.fields().ButtonGuessKinds->click();
    f.fields().BitBtn1->click();
    EXPECT_EQ(f.cell(4, 1), "Durotar");
    EXPECT_EQ(f.form().session().definitions[5].Kind, "ftFloat");
    // With the texts shown as texts the save warns of nothing and writes the same bytes.
    f.form().MenuItemSaveClick();
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_TRUE(f.dialogs.allAnswersUsed());
}

TEST(GuessKinds, ATableNotReadFromAFileHasNothingToGuessFrom) {
    GuessFixture f;
    f.open("Plain.dbc", [] {
        DbcBuilder dbc(2);
        dbc.record({1, 2});
        return dbc.bytes();
    }());
    f.form().installNewTable(std::make_unique<TableGrid>(3, 2));
    f.fields().ButtonGuessKinds->click();
    EXPECT_EQ(f.dialogs.messages().back(), kNothingToGuessFromMessage);
}

// Texts kept in an integer field are lost on a save, which rebuilds the string block from text fields.
TEST(SaveWarning, AnIntegerFieldOfTextOffsetsAsksBeforeTheSave) {
    GuessFixture f;
    DbcBuilder dbc(2);
    const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
    for (std::uint32_t i = 0; i < 4; ++i) dbc.record({i + 1, dbc.string(names[i])});
    const std::string path = f.open("Names.dbc", dbc.bytes());
    const std::string original = readFileBytes(path);
    f.form().tableModel()->setData(f.form().tableModel()->index(0, 1), "9", Qt::EditRole);

    f.dialogs.answerSaveAnyway(false);
    f.form().MenuItemSaveClick();
    ASSERT_EQ(f.dialogs.shown().back().kind, "save anyway");
    EXPECT_NE(f.dialogs.shown().back().text.find("1 (1)"), std::string::npos);
    EXPECT_EQ(readFileBytes(path), original);
    EXPECT_TRUE(f.form().tableModified());

    // Save as asks too, before its file dialog.
    f.dialogs.answerSaveAnyway(false);
    f.form().MenuItemSaveasClick();
    EXPECT_EQ(f.dialogs.shown().back().kind, "save anyway");

    f.dialogs.answerSaveAnyway(true);
    f.form().MenuItemSaveClick();
    EXPECT_NE(readFileBytes(path), original);
    EXPECT_FALSE(f.form().tableModified());
    EXPECT_TRUE(f.dialogs.allAnswersUsed());
}

}  // namespace
}  // namespace rokkel::test
