/*
 * Checks the fixed pick-lists the creature editor offers and the order in which creatureWrites
 * emits its field writes for a form.
 */
#include "serverdata/creatureeditor.h"

#include <gtest/gtest.h>

namespace rokkel::test {
namespace {

TEST(CreatureEditorLists, NpcFlagEntriesNameTheBitsOfTheirNumber) {
    const auto& flags = npcFlagEntries();
    // Each entry starts with its number, 0 to 33, and names the flags whose bits are set in it: 7
    // = 1+2+4 gives Gossip, Quest and Vendor, and 24 = 8+16 gives Taxi and Trainer.
    ASSERT_EQ(flags.size(), 34u);
    EXPECT_EQ(flags[0], "0 No flags");
    EXPECT_EQ(flags[1], "1 Gossip");
    EXPECT_EQ(flags[7], "7 Gossip + Quest + Vendor");
    EXPECT_EQ(flags[24], "24 Taxi + Trainer");
    EXPECT_EQ(flags[31], "31 Gossip + Quest + Vendor + Taxi + Trainer");
    // 32 is the Healer bit alone and 33 adds Gossip, which is where the list ends.
    EXPECT_EQ(flags[32], "32 Healer");
    EXPECT_EQ(flags[33], "33 Gossip + Healer");
}

TEST(CreatureEditorLists, TablesHoldTheirEntriesAndLeadingNumbers) {
    EXPECT_EQ(creatureTypeEntries().size(), 10u);
    EXPECT_EQ(creatureTypeEntries()[8], "9 - Mehanical");
    EXPECT_EQ(creatureRankEntries().size(), 5u);
    ASSERT_EQ(creatureFamilyEntries().size(), 22u);
    // Family entries skip numbers: position 9 holds 11 and position 21 holds 27.
    EXPECT_EQ(creatureFamilyEntries()[9], "11 - Raptor");
    EXPECT_EQ(creatureFamilyEntries()[21], "27 - Wind Serpent");
    // leadingNumber yields the number that begins an entry in both list styles, with or without
    // the dash.
    EXPECT_EQ(leadingNumber("11 - Raptor"), "11");
    EXPECT_EQ(leadingNumber("0 No flags"), "0");
}

TEST(CreatureEditorWrites, FieldsComeInApplyOrder) {
    std::vector<std::string> names;
    // A default CreatureForm still yields the full list of 24 writes, so the names alone fix the
    // order Apply uses.
    for (const FieldWrite& write : creatureWrites(CreatureForm{})) names.emplace_back(write.field);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "id",           "name",          "level",        "model",   "faction",
                         "maxhealth",    "maxmana",       "type",         "elite",   "family",
                         "guild",        "attack",        "speed",        "size",    "flags1",
                         "selltemplate", "traintemplate", "loottemplate", "npctext", "bounding_radius",
                         "combat_reach", "money",         "equipmodel",   "npcflags"}));
}

}  // namespace
}  // namespace rokkel::test
