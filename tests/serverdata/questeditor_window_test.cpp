/*
 * Drives the quest editor window (TForm8) through a GuiFixture over the main form's dataset, which
 * QuestFixture fills with two quests. LoadData appends "id name" entries to the next-quest and
 * opened-by lists and bare ids to their parallel id lists. Apply writes the text areas, the ids of
 * the list selections and the number boxes into the current record in the order of kQuestFields.
 * It stops with an error dialog at the first field the set lacks.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "app/guifixture.h"
#include "platform/recorddataset.h"
#include "serverdata/numberbox.h"
#include "serverdata/questeditorwindow.h"
#include "support/recordsets.h"

namespace rokkel::test {
namespace {

// The fields in the order Apply writes them.
const std::vector<std::string> kQuestFields{
    "name",    "objectives", "details",        "incompletetext",  "completetext",
    "endtext", "#id",        "#openedbyquest", "#nextstoryquest", "#requireslevel"};

struct QuestFixture : GuiFixture {
    QuestFixture() { fill(kQuestFields); }
    // Both records have empty texts and differ only in name and id.
    void fill(const std::vector<std::string>& fields) {
        fillRecords(set(), fields,
                    {{"Wolf Hunt", "", "", "", "", "", "12", "", "", "1"},
                     {"The Hills", "", "", "", "", "", "13", "", "", "1"}});
    }
    RecordDataset& set() { return form().recordDataset(); }
    TForm8& editor() { return app->form8(); }
};

TEST(QuestEditor, LoadDataAppendsEveryRecordToBothListsEachTime) {
    QuestFixture gui;
    // LootTemplates1 is the menu action that opens the quest editor.
    gui.form().LootTemplates1->trigger();
    ASSERT_TRUE(gui.editor().isVisible());
    gui.editor().LoadData->click();
    // A second LoadData does not clear the lists, so each record appears twice.
    gui.editor().LoadData->click();
    auto items = [](QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    };
    const QStringList entries{"12 Wolf Hunt", "13 The Hills", "12 Wolf Hunt", "13 The Hills"};
    EXPECT_EQ(items(gui.editor().ComboNext), entries);
    EXPECT_EQ(items(gui.editor().ComboOpenedBy), entries);
    // The id lists run parallel to the entry lists, one id per entry.
    EXPECT_EQ(items(gui.editor().ComboNextID), (QStringList{"12", "13", "12", "13"}));
    EXPECT_EQ(items(gui.editor().ComboOpenedByID), (QStringList{"12", "13", "12", "13"}));
    EXPECT_EQ(gui.editor().ComboNext->currentIndex(), -1);  // listing selects nothing
    // The walk resumes the controls when it ends.
    EXPECT_FALSE(gui.set().controlsDisabled());

    // The walk left the set on its last record: Apply edits that one.
    gui.editor().IDEdit->setText("40");
    // Index 2 is the second copy of quest 12.
    gui.editor().ComboNext->setCurrentIndex(2);
    gui.editor().Button1->click();
    // Apply leaves the cursor on record 1, where LoadData's walk ended.
    EXPECT_EQ(gui.set().currentIndex(), 1);
    EXPECT_EQ(gui.set().text("id"), "40");
    // Apply writes the id at the selected index of ComboNextID, which is 12.
    EXPECT_EQ(gui.set().text("nextstoryquest"), "12");
    EXPECT_EQ(gui.set().text("openedbyquest"), "");  // nothing selected: left as it was
}

TEST(QuestEditor, ApplyWritesTheTextsWithCrLfAndTheDetailsAreaStartsWithItsName) {
    QuestFixture gui;
    TForm8& e = gui.editor();
    // The editor opens on the fifth tab, "Completion".
    EXPECT_EQ(e.PageControl1->currentIndex(), 4);
    EXPECT_EQ(e.PageControl1->tabText(4), "Completion");
    e.NameEdit->setText("Wolf Hunt II");
    // Line feeds typed in a text area are stored as CRLF.
    e.DescCompletion->setPlainText("Well done,\n$N.");
    e.ReqLvlEdit->setBoxText("7");
    e.QuestLvlEdit->setBoxText("99");
    e.Button1->click();
    EXPECT_TRUE(gui.dialogs.shown().empty());
    EXPECT_EQ(gui.set().text("name"), "Wolf Hunt II");
    // The details area starts out holding the text "DescDetails", and Apply writes that when it is
    // left untouched.
    EXPECT_EQ(gui.set().text("details"), "DescDetails");
    EXPECT_EQ(gui.set().text("objectives"), "");
    EXPECT_EQ(gui.set().text("completetext"), "Well done,\r\n$N.");
    EXPECT_EQ(gui.set().text("requireslevel"), "7");
    // IDEdit starts empty, so Apply clears the integer id.
    EXPECT_EQ(gui.set().text("id"), "");
}

TEST(QuestEditor, AMissingFieldStopsApplyWithTheFieldsBeforeItWritten) {
    for (std::size_t missing = 0; missing < kQuestFields.size(); ++missing) {
        QuestFixture gui;
        std::vector<std::string> fields = kQuestFields;
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(missing));
        // The fields minus one and no records; appendRecord then adds an empty record for Apply to
        // edit.
        fillRecords(gui.set(), fields, {});
        gui.set().appendRecord({});
        TForm8& e = gui.editor();
        e.IDEdit->setText("5");
        e.NameEdit->setText("n");
        e.Desc->setPlainText("o");
        e.DescInComplete->setPlainText("i");
        e.DescPre->setPlainText("p");
        e.DescCompletion->setPlainText("c");
        // Each list gets one entry, which becomes its selection, so Apply writes that entry's id.
        e.ComboOpenedBy->addItem("1 a");
        e.ComboOpenedByID->addItem("1");
        e.ComboNext->addItem("2 b");
        e.ComboNextID->addItem("2");
        e.ReqLvlEdit->setBoxText("3");
        e.Button1->click();
        // Ties each control to its field: Desc gives objectives and DescPre gives endtext, while
        // details is never typed and writes its starting "DescDetails".
        const std::map<std::string, std::string> written{{"name", "n"},
                                                         {"objectives", "o"},
                                                         {"details", "DescDetails"},
                                                         {"incompletetext", "i"},
                                                         {"completetext", "c"},
                                                         {"endtext", "p"},
                                                         {"id", "5"},
                                                         {"openedbyquest", "1"},
                                                         {"nextstoryquest", "2"},
                                                         {"requireslevel", "3"}};
        const std::string name =
            kQuestFields[missing][0] == '#' ? kQuestFields[missing].substr(1) : kQuestFields[missing];
        EXPECT_EQ(gui.dialogs.errors(),
                  std::vector<std::string>{"ClientDataSet1: Field '" + name + "' not found"});
        for (std::size_t i = 0; i < kQuestFields.size(); ++i) {
            if (i == missing) continue;
            const std::string field = kQuestFields[i][0] == '#' ? kQuestFields[i].substr(1) : kQuestFields[i];
            // Fields after the missing one keep the "" of the empty appended record.
            EXPECT_EQ(gui.set().text(field), i < missing ? written.at(field) : "")
                << field << " with " << name << " missing";
        }
    }
}

TEST(QuestEditor, LoadDataStopsOnAClosedSetOrAMissingField) {
    QuestFixture gui;
    gui.set().close();
    // On a closed set LoadData raises the closed-set message, and the lists stay empty.
    gui.editor().LoadData->click();
    EXPECT_EQ(gui.dialogs.errors(),
              std::vector<std::string>{"ClientDataSet1: Cannot perform this operation on a closed dataset"});
    EXPECT_EQ(gui.editor().ComboNext->count(), 0);

    gui.dialogs.clear();
    fillRecords(gui.set(), {"#id"}, {{"1"}});
    // With only an id field, reading name fails on the first record before anything is listed.
    gui.editor().LoadData->click();
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"ClientDataSet1: Field 'name' not found"});
    EXPECT_EQ(gui.editor().ComboNext->count(), 0);
    // The controls are resumed after the failure too.
    EXPECT_FALSE(gui.set().controlsDisabled());
}

}  // namespace
}  // namespace rokkel::test
