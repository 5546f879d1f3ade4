#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "serverdata/recordwrites.h"

namespace rokkel {

class RecordDataset;

// The pick lists of the creature editor, entries in list order.
const std::vector<std::string>& creatureTypeEntries();    // "1 - Beast" ... "10 - Not Defined"
const std::vector<std::string>& creatureRankEntries();    // "0 - Normal" ... "4 - Rare"
const std::vector<std::string>& creatureFamilyEntries();  // "1 - Wolf" ... "27 - Wind Serpent"
// Entry i stands for the NPC flags value i: "0 No flags", then the number and the names of its bits.
const std::vector<std::string>& npcFlagEntries();

// The number that begins a pick list entry: its text up to the first blank.
std::string leadingNumber(std::string_view entry);

// What the creature editor's controls hold when "&Apply" is pressed. Number boxes are their texts; a pick
// list is the selected entry, or nothing when none is selected.
struct CreatureForm {
    std::string id;
    std::string level;
    std::string name;
    std::optional<std::string> modelId;    // the model ID list's entry at the selected model
    std::optional<std::string> factionId;  // likewise for the faction
    std::string health;
    std::string mana;
    std::optional<std::string> type;
    std::optional<std::string> elite;
    std::optional<std::string> family;
    std::string guild;
    std::string attack;
    std::string speed;
    std::string size;
    std::string flags1;
    std::string sellTemplate;
    std::string trainTemplate;
    std::string lootTemplate;
    std::string npcText;
    std::string boundingRadius;
    std::string combatReach;
    std::string money;
    std::string equipModel;
    bool npcFlagsTyped = false;         // "Input type" on "Type"
    std::string npcFlagsText;           // the typed flags
    std::optional<int> npcFlagsChosen;  // the selected NPC flags entry
};

// The fields Apply writes, in order, with their values.
std::vector<FieldWrite> creatureWrites(const CreatureForm& form);
void applyCreature(RecordDataset& dataset, const CreatureForm& form);

}  // namespace rokkel
