/*
 * Checks the name list generators, which walk a RecordDataset and write one CRLF-terminated
 * "id,name" line per record. Each NameListKind names its name field and the file it writes.
 * gatherNameList builds the text alone, while generateNameList also reports status texts and
 * progress, then writes the file into a folder. A missing field, a bad index or a closed set
 * raises the dataset's message and leaves no file.
 */
#include "serverdata/namelist.h"

#include <gtest/gtest.h>

#include "platform/recorddataset.h"
#include "support/recordedprogress.h"
#include "support/recordsets.h"
#include "support/tempdir.h"
#include "support/texts.h"

namespace rokkel::test {
namespace {

// Index values 1 to 3; the third record's names are empty, which gives a line with nothing after
// the comma.
const std::vector<std::vector<std::string>> kThreeItems{{"1", "1", "Sword", "Sword", "Sword"},
                                                        {"2", "2", "Long Sword", "Long Sword", "Long Sword"},
                                                        {"3", "3", "", "", ""}};

// Records carrying every generator's name field.
void fillItems(RecordDataset& set, const std::vector<std::vector<std::string>>& records) {
    // Each kind reads a different one of the three name columns, so all three hold the same text.
    fillRecords(set, {"#index", "#id", "name", "name{inv}", "name{0}"}, records);
}

TEST(NameList, EveryGeneratorWritesTheThreeRecordExample) {
    for (const NameListKind* kind : {&itemNameList(), &creatureNameList(), &gameObjectNameList()}) {
        RecordDataset set;
        fillItems(set, kThreeItems);
        TempDir dir;
        RecordedProgress progress;
        std::vector<std::string> statuses;
        int pauses = 0;
        const auto path =
            generateNameList(set, *kind, dir.path(), progress,
                             {[&](std::string_view s) { statuses.emplace_back(s); }, [&] { ++pauses; }});
        EXPECT_EQ(path, dir.file(kind->fileName));
        // A name with a space is quoted, and an empty name leaves nothing after the comma.
        EXPECT_EQ(dir.read(kind->fileName), "1,Sword\r\n2,\"Long Sword\"\r\n3,\r\n");
        EXPECT_EQ(statuses, (std::vector<std::string>{"Gathering Required Data from *.dbc file...",
                                                      "Data gathered, saving file..."}));
        EXPECT_EQ(pauses, 1);
        // The progress maximum is 8500 whatever the record count; positions follow the record
        // number, 0, 1 and 2.
        EXPECT_EQ(progress.maximum, 8500);
        EXPECT_EQ(progress.positions, (std::vector<int>{0, 1, 2}));
        // The walk leaves the set at eof.
        EXPECT_TRUE(set.eof());
    }
}

TEST(NameList, QuotesNamesWithCommasAndQuotesAndKeepsOtherBytes) {
    RecordDataset set;
    fillRecords(set, {"#index", "id", "name"}, {{"2", "7", "Hogger, \"the\" Gnoll"}, {"2", "8", "Kr\xE9g"}});
    // Inner quotes are doubled inside the quoted name, and the non-ASCII byte is written unchanged
    // and unquoted.
    EXPECT_EQ(gatherNameList(set, creatureNameList(), noProgress()),
              "7,\"Hogger, \"\"the\"\" Gnoll\"\r\n8,Kr\xE9g\r\n");
}

TEST(NameList, TheIndexOnlyHasToReadAsANumber) {
    // It tells how many rows to expect; a wrong or huge count changes nothing in the file.
    RecordDataset set;
    // Neither a blank index on the first record nor the largest 32-bit value read as hexadecimal
    // changes the output; the lines come only from id and name.
    fillRecords(set, {"index", "#id", "name"}, {{"", "1", "a"}, {"$7FFFFFFF", "2", "b"}});
    EXPECT_EQ(gatherNameList(set, creatureNameList(), noProgress()), "1,a\r\n2,b\r\n");
}

TEST(NameList, StopsWithoutAFileOnMissingDataOrFields) {
    struct Case {
        const NameListKind* kind;
        std::vector<std::string> fields;
        std::vector<std::vector<std::string>> records;
        std::string message;
    };
    // In order: an empty set gives no index text to read, "1x" is refused in a text index field,
    // two kinds lack their name field, and the last two lack index and id.
    const std::vector<Case> cases{
        {&creatureNameList(), {"#index", "#id", "name"}, {}, "'' is not a valid integer value"},
        {&creatureNameList(),
         {"index", "#id", "name"},
         {{"1x", "1", "a"}},
         "'1x' is not a valid integer value"},
        {&itemNameList(),
         {"#index", "#id", "name"},
         {{"1", "1", "a"}},
         "ClientDataSet1: Field 'name{inv}' not found"},
        {&gameObjectNameList(),
         {"#index", "#id", "name"},
         {{"1", "1", "a"}},
         "ClientDataSet1: Field 'name{0}' not found"},
        {&creatureNameList(), {"#id", "name"}, {{"1", "a"}}, "ClientDataSet1: Field 'index' not found"},
        {&creatureNameList(), {"#index", "name"}, {{"1", "a"}}, "ClientDataSet1: Field 'id' not found"},
    };
    for (const Case& c : cases) {
        RecordDataset set;
        fillRecords(set, c.fields, c.records);
        TempDir dir;
        EXPECT_EQ(errorOf([&] { generateNameList(set, *c.kind, dir.path(), noProgress()); }), c.message);
        // Even on failure no file is left and the controls are resumed.
        EXPECT_FALSE(dir.exists(c.kind->fileName)) << c.message;
        EXPECT_FALSE(set.controlsDisabled());
    }
    RecordDataset closed;
    TempDir dir;
    EXPECT_EQ(errorOf([&] { generateNameList(closed, creatureNameList(), dir.path(), noProgress()); }),
              "ClientDataSet1: Cannot perform this operation on a closed dataset");
}

TEST(NameList, ReplacesTheFileAndReportsOneThatCannotBeWritten) {
    RecordDataset set;
    fillItems(set, kThreeItems);
    TempDir dir;
    // The old file is longer than the new text; the check below shows it is replaced, with no old
    // bytes left at the end.
    dir.write("Creature.dat", "old contents that are longer than the new ones\r\n");
    generateNameList(set, creatureNameList(), dir.path(), noProgress());
    EXPECT_EQ(dir.read("Creature.dat"), "1,Sword\r\n2,\"Long Sword\"\r\n3,\r\n");

    const std::string message =
        errorOf([&] { generateNameList(set, creatureNameList(), dir.file("missing folder"), noProgress()); });
    // rfind with position 0 tests that the message starts with the prefix.
    EXPECT_EQ(message.rfind("Cannot create file \"", 0), 0u) << message;
    EXPECT_NE(message.find("Creature.dat"), std::string::npos) << message;
}

TEST(NameList, TheProgressStaysFullPastItsRange) {
    RecordDataset set;
    std::vector<std::vector<std::string>> records;
    // 8502 records, two more than the progress maximum.
    for (int i = 0; i < 8502; ++i) records.push_back({"8502", std::to_string(i), "n"});
    fillRecords(set, {"#index", "#id", "name"}, records);
    RecordedProgress progress;
    gatherNameList(set, creatureNameList(), progress);
    ASSERT_EQ(progress.positions.size(), 8502u);
    EXPECT_EQ(progress.positions[8499], 8499);
    EXPECT_EQ(progress.positions[8500], 8500);
    // Positions climb with the record number up to 8500 and then stay at 8500.
    EXPECT_EQ(progress.positions[8501], 8500);
}

}  // namespace
}  // namespace rokkel::test
