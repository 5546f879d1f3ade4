// SAVE of the talent editor never leaves one of its two files written and the other not.
#include <gtest/gtest.h>

#include <string>

#include "support/dbcbuilder.h"
#include "support/tempdir.h"
#include "talents/talentsave.h"
#include "talents/talenttree.h"
#include "util/error.h"

namespace rokkel {
namespace {

using test::DbcBuilder;
using test::TempDir;

// writeInTurn runs the first write, then the second. When the second throws, the file whose path
// is passed gets its old bytes back, and the error is passed on.
TEST(TalentSave, SecondWriteFailingGivesTheFirstFileItsBytesBack) {
    TempDir dir;
    const std::string first = dir.write("TalentTab.dbc", "old").string();
    EXPECT_THROW(writeInTurn(
                     first, [&] { dir.write("TalentTab.dbc", "new"); },
                     [] { throw Error("Cannot create file \"Talent.dbc\". Read-only file system"); }),
                 Error);
    EXPECT_EQ(dir.read("TalentTab.dbc"), "old");

    // When both writes succeed, the first file keeps its new bytes.
    writeInTurn(
        first, [&] { dir.write("TalentTab.dbc", "new"); }, [] {});
    EXPECT_EQ(dir.read("TalentTab.dbc"), "new");
}

TEST(TalentSave, CheckFindsTheProblemOfEitherFileBeforeAnythingIsWritten) {
    TempDir dir;
    DbcBuilder tabs(15);
    // One tab record with ID 1 and class mask 4 in field 12, and one talent record whose 21 fields
    // are all 7.
    tabs.record({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0});
    const std::string tabPath = dir.write("TalentTab.dbc", tabs.bytes()).string();
    DbcBuilder talents(21);
    talents.record(std::vector<std::uint32_t>(21, 7));
    const std::string talentPath = dir.write("Talent.dbc", talents.bytes()).string();

    // These lists stand in the editor's place and hold only the cells set here.
    TextList tabList;
    tabList.setCell(kTabIdCell, 0, "1");
    tabList.setCell(kTabNameCell, 0, "5");  // all integers without a definition file
    TextList talentList;
    talentList.setCell(kTalentIdCell, 0, "8");
    talentList.setCell(kTalentTabCell, 0, "1");
    checkTalentSave(tabPath, tabList, talentPath, talentList, '.');  // empty cells are completed

    // A rank that is not an integer is reported with its own text.
    talentList.setCell(kTalentFirstRankCell, 0, "x");
    try {
        checkTalentSave(tabPath, tabList, talentPath, talentList, '.');
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }

    // A file that cannot be read whole is not written back.
    std::string cut = talents.bytes();
    cut.resize(cut.size() - 10);
    dir.write("Talent.dbc", cut);
    talentList.setCell(kTalentFirstRankCell, 0, "1");
    // The talent file, now 10 bytes short, fails the check and is left with its cut bytes.
    EXPECT_THROW(checkTalentSave(tabPath, tabList, talentPath, talentList, '.'), Error);
    EXPECT_EQ(dir.read("Talent.dbc"), cut);
}

}  // namespace
}  // namespace rokkel
