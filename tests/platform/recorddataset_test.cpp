/*
 * Checks RecordDataset's cursor, field and edit-state rules through its public calls. fillRecords
 * builds an open set from field names, where a leading '#' marks an integer field, and errorOf
 * captures the message a failing call raises. The tests cover refusals on a closed set, walking
 * with first/next/eof, field errors and how integer text is read, the edit/post/cancel cycle, and
 * how frozen controls batch change notifications.
 */
#include "platform/recorddataset.h"

#include <gtest/gtest.h>

#include "support/recordsets.h"
#include "support/texts.h"

namespace rokkel::test {
namespace {

TEST(RecordDataset, ClosedSetRefusesEveryRecordOperation) {
    RecordDataset set;
    // setFields alone leaves the set closed, so every record operation below must raise the same
    // closed-set message.
    set.setFields(recordFields({"#id", "name"}));
    const std::string closed = "ClientDataSet1: Cannot perform this operation on a closed dataset";
    EXPECT_EQ(errorOf([&] { set.first(); }), closed);
    EXPECT_EQ(errorOf([&] { set.last(); }), closed);
    EXPECT_EQ(errorOf([&] { set.next(); }), closed);
    EXPECT_EQ(errorOf([&] { set.edit(); }), closed);
    EXPECT_EQ(errorOf([&] { set.text("id"); }), closed);
    EXPECT_EQ(errorOf([&] { set.setText("id", "1"); }), closed);
    // Freezing the controls needs no open set.
    set.disableControls();
    set.enableControls();
}

TEST(RecordDataset, WalksFromFirstToAfterTheLastRecord) {
    RecordDataset set;
    fillRecords(set, {"#id", "name"}, {{"1", "a"}, {"2", "b"}, {"3", "c"}});
    std::string seen;
    // Field names match without case, so "NAME" reads the name field; next() on the last record
    // sets eof instead of moving off it.
    for (set.first(); !set.eof(); set.next()) seen += set.text("id") + set.text("NAME") + ";";
    EXPECT_EQ(seen, "1a;2b;3c;");
    // After the walk the last record is still the current one.
    EXPECT_EQ(set.currentIndex(), 2);
    EXPECT_EQ(set.text("name"), "c");
    // last() leaves eof true with the third record current, so eof here marks the end rather than
    // a position past it.
    set.last();
    EXPECT_TRUE(set.eof());
    EXPECT_EQ(set.text("id"), "3");
}

TEST(RecordDataset, EmptySetReadsEmptyTexts) {
    RecordDataset set;
    fillRecords(set, {"#index"}, {});
    set.last();
    // On an empty set last() makes both eof and bof true, and text reads "" instead of raising.
    EXPECT_TRUE(set.eof() && set.bof());
    EXPECT_EQ(set.text("index"), "");
}

TEST(RecordDataset, FieldErrorsNameTheFieldAndTheText) {
    RecordDataset set;
    fillRecords(set, {"#level", "name"}, {{"1", "a"}});
    // An unknown field is reported with the set's name as a prefix; the value errors below carry
    // no prefix.
    EXPECT_EQ(errorOf([&] { set.text("lvl"); }), "ClientDataSet1: Field 'lvl' not found");
    set.edit();
    EXPECT_EQ(errorOf([&] { set.setText("level", "12a"); }),
              "'12a' is not a valid integer value for field 'level'");
    // 2147483648 is one past the largest 32-bit signed value, so it is refused rather than
    // wrapped.
    EXPECT_EQ(errorOf([&] { set.setText("level", "2147483648"); }),
              "'2147483648' is not a valid integer value for field 'level'");
    // An integer field reads its text by the integer text rule and keeps the number.
    set.setText("level", "$1F");
    // "$1F" is read as hexadecimal, 1*16+15 = 31, and text gives the number back in decimal.
    EXPECT_EQ(set.text("level"), "31");
    // An empty text clears the integer field to empty rather than to 0.
    set.setText("level", "");
    EXPECT_EQ(set.text("level"), "");
    // Text fields keep leading and trailing spaces and non-ASCII bytes exactly as given.
    set.setText("name", "  bytes \xE9 ");
    EXPECT_EQ(set.text("name"), "  bytes \xE9 ");
}

TEST(RecordDataset, EditsArePostedWhenTheCursorMovesAndDroppedOnCancel) {
    RecordDataset set;
    fillRecords(set, {"#id", "name"}, {{"1", "a"}, {"2", "b"}});
    // setText needs edit state even on an open set.
    EXPECT_EQ(errorOf([&] { set.setText("name", "x"); }),
              "ClientDataSet1: Dataset not in edit or insert mode");
    set.edit();
    set.setText("name", "x");
    EXPECT_EQ(set.storedText(0, 1), "a");  // not stored yet
    EXPECT_EQ(set.text("name"), "x");
    // Moving the cursor posts the pending edit and returns the set to Browse.
    set.next();
    EXPECT_EQ(set.state(), RecordDataset::State::Browse);
    EXPECT_EQ(set.storedText(0, 1), "x");

    set.edit();
    set.setText("name", "y");
    // cancel drops the pending value, and the record reads its stored text again.
    set.cancel();
    EXPECT_EQ(set.text("name"), "b");

    set.edit();
    set.setText("name", "z");
    set.close();  // closing keeps the edit
    set.open();
    // After reopening, last() reaches the second record, which holds the kept "z".
    set.last();
    EXPECT_EQ(set.text("name"), "z");
}

TEST(RecordDataset, EditingAnEmptySetStartsARecord) {
    RecordDataset set;
    fillRecords(set, {"#id"}, {});
    set.edit();
    set.setText("id", "7");
    // Edit on an empty set starts a new record instead of raising, but recordCount stays 0 until
    // post.
    EXPECT_EQ(set.recordCount(), 0);
    set.post();
    EXPECT_EQ(set.recordCount(), 1);
    EXPECT_EQ(set.text("id"), "7");
}

TEST(RecordDataset, FrozenControlsHearOfTheChangesOnceWhenResumed) {
    RecordDataset set;
    fillRecords(set, {"#id"}, {{"1"}, {"2"}});
    int calls = 0;
    set.setChangeListener([&] { ++calls; });
    {
        // Freezes nest: controls stay disabled until both FrozenControls objects are destroyed.
        FrozenControls outer(set);
        FrozenControls inner(set);
        for (set.first(); !set.eof(); set.next()) {
        }
        EXPECT_TRUE(set.controlsDisabled());
    }
    // All the cursor moves made while frozen produce a single notification when the last freeze
    // ends.
    EXPECT_EQ(calls, 1);
    set.first();
    // Once resumed, each move notifies straight away.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace rokkel::test
