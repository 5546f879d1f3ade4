/*
 * Supplies the fixed choice lists of the creature editor and turns a filled CreatureForm into
 * field writes for the record set. Each list entry begins with its stored number followed by a
 * space, and leadingNumber cuts that number back out when the form is written, so "3 - Demon"
 * stores "3". creatureWrites pairs each form value with its field name; applyCreature passes the
 * whole list to writeFields.
 */
#include "serverdata/creatureeditor.h"

#include "platform/recorddataset.h"
#include "util/numbers.h"

namespace rokkel {

const std::vector<std::string>& creatureTypeEntries() {
    static const std::vector<std::string> entries{
        "1 - Beast",  "2 - Dragon",   "3 - Demon",   "4 - Elemental", "5 - Giant",
        "6 - Undead", "7 - Humanoid", "8 - Critter", "9 - Mehanical", "10 - Not Defined"};
    return entries;
}

const std::vector<std::string>& creatureRankEntries() {
    static const std::vector<std::string> entries{"0 - Normal", "1 - Elite", "2 - Rare Elite",
                                                  "3 - World Boss", "4 - Rare"};
    return entries;
}

const std::vector<std::string>& creatureFamilyEntries() {
    static const std::vector<std::string> entries{
        "1 - Wolf",         "2 - Cat",          "3 - Spider",      "4 - Bear",      "5 - Boar",
        "6 - Crocolisk",    "7 - Carrion Bird", "8 - Crab",        "9 - Gorila",    "11 - Raptor",
        "12 - Tallstrider", "15 - Felhunter",   "16 - Voidwalker", "17 - Succubus", "19 - Doomguard",
        "20 - Scorpid",     "21 - Turtle",      "23 - Imp",        "24 - Bat",      "25 - Hyena",
        "26 - Owl",         "27 - Wind Serpent"};
    return entries;
}

const std::vector<std::string>& npcFlagEntries() {
    // The lambda builds the list once, on first use.
    static const std::vector<std::string> entries = [] {
        static const char* const bits[] = {"Gossip", "Quest", "Vendor", "Taxi", "Trainer", "Healer"};
        std::vector<std::string> list{"0 No flags"};
        // Entries 1 to 33 name their set bits among the lowest six, joined by " + ": 5 gives "5
        // Gossip + Vendor", and 33 gives "33 Gossip + Healer".
        for (int value = 1; value < 34; ++value) {
            std::string entry = std::to_string(value) + " ";
            bool firstBit = true;
            for (int bit = 0; bit < 6; ++bit) {
                if (!(value & (1 << bit))) continue;
                if (!firstBit) entry += " + ";
                entry += bits[bit];
                firstBit = false;
            }
            list.push_back(std::move(entry));
        }
        return list;
    }();
    return entries;
}

std::string leadingNumber(std::string_view entry) {
    // With no space, find gives npos and the whole entry is kept; an empty entry gives an empty
    // text.
    return std::string(entry.substr(0, entry.find(' ')));
}

namespace {

std::optional<std::string> leadingNumberOf(const std::optional<std::string>& entry) {
    // An unset choice stays unset instead of becoming an empty text.
    if (!entry) return std::nullopt;
    return leadingNumber(*entry);
}

}  // namespace

std::vector<FieldWrite> creatureWrites(const CreatureForm& form) {
    std::optional<std::string> npcFlags;
    // A typed flags text takes precedence over a chosen value, which is written as its decimal
    // text; with neither, the field stays unset.
    if (form.npcFlagsTyped)
        npcFlags = form.npcFlagsText;
    else if (form.npcFlagsChosen)
        npcFlags = decimalText(*form.npcFlagsChosen);
    // Number-box values go through numberBoxText, while type, elite and family keep only the
    // chosen entry's leading number.
    return {
        {"id", form.id},
        {"name", form.name},
        {"level", numberBoxText(form.level)},
        {"model", form.modelId},
        {"faction", form.factionId},
        {"maxhealth", numberBoxText(form.health)},
        {"maxmana", numberBoxText(form.mana)},
        {"type", leadingNumberOf(form.type)},
        {"elite", leadingNumberOf(form.elite)},
        {"family", leadingNumberOf(form.family)},
        {"guild", form.guild},
        {"attack", numberBoxText(form.attack)},
        {"speed", form.speed},
        {"size", form.size},
        {"flags1", form.flags1},
        {"selltemplate", form.sellTemplate},
        {"traintemplate", form.trainTemplate},
        {"loottemplate", form.lootTemplate},
        {"npctext", form.npcText},
        {"bounding_radius", form.boundingRadius},
        {"combat_reach", form.combatReach},
        {"money", numberBoxText(form.money)},
        {"equipmodel", form.equipModel},
        {"npcflags", npcFlags},
    };
}

void applyCreature(RecordDataset& dataset, const CreatureForm& form) {
    writeFields(dataset, creatureWrites(form));
}

}  // namespace rokkel
