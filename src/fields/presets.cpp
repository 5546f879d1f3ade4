/*
 * Holds built-in field definition presets for known table layouts as constant run lists, and
 * renders one as definition file text. Each preset states the order of the kind, name and hex
 * sections, its kinds and names as inclusive field ranges, and its hex flags either as a set of
 * flagged fields or as explicit lines. presetText writes the sections in that order with CRLF line
 * ends. presetInfo returns the label, file name and field count. Both look the preset up by radio
 * item index and throw std::out_of_range outside 0..kPresetCount-1.
 */
#include "fields/presets.h"

#include <array>
#include <span>
#include <stdexcept>

namespace rokkel {

namespace {

// The presets are kept as compact run lists that read like the table layouts they describe; one
// generator below turns them into definition file text.

constexpr std::string_view kInt = "ftInteger";
// Kind names are written verbatim as the values of the kind section.
constexpr std::string_view kFloat = "ftFloat";
constexpr std::string_view kString = "ftString";

// The three sections of a definition file; a preset's order array decides which comes first.
enum class Section { Kind, Name, Hex };

// Inclusive range: {4, 7, kFloat} writes four lines, Field 4 to Field 7, each "ftFloat".
struct KindRun {
    int first;
    int last;
    std::string_view kind;
};

// Selects how fieldName turns a run's text and a field number into that field's name.
enum class NameForm {
    Text,          // one field, the text as given
    Repeated,      // every field of the run gets the same text
    ByNumber,      // the field's own number
    Bracketed,     // stem[1], stem[2], ...
    Suffixed,      // stem1, stem2, ...
    SpellEffects,  // effect_<e>_<part>, three effects interleaved field by field
};

// Inclusive field range; text is a name or a stem, and stays empty for ByNumber and SpellEffects.
struct NameRun {
    int first;
    int last;
    NameForm form;
    std::string_view text;
};

// A single-field run: first and last are the same field.
constexpr NameRun named(int field, std::string_view text) {
    return {field, field, NameForm::Text, text};
}
// Every field in the range gets the same text, as in Spell 1.12's "Unknown" runs.
constexpr NameRun repeated(int first, int last, std::string_view text) {
    return {first, last, NameForm::Repeated, text};
}
// Names each field with its own number: byNumber(6, 13) gives "6" to "13".
constexpr NameRun byNumber(int first, int last) {
    return {first, last, NameForm::ByNumber, {}};
}
// The ordinal starts at 1 for the run's first field, not at the field number.
constexpr NameRun bracketed(int first, int last, std::string_view stem) {
    return {first, last, NameForm::Bracketed, stem};
}
// Like bracketed but without brackets: suffixed(45, 52, "iRefID_Reagent_") gives iRefID_Reagent_1
// to iRefID_Reagent_8.
constexpr NameRun suffixed(int first, int last, std::string_view stem) {
    return {first, last, NameForm::Suffixed, stem};
}
// Covers the per-effect block, with names taken from kSpellEffectParts.
constexpr NameRun spellEffects(int first, int last) {
    return {first, last, NameForm::SpellEffects, {}};
}

// A run of "Field hex" lines, all with the same value, written in the order listed.
struct HexRun {
    int first;
    int last;
    // Any nonzero value is written as "1", zero as "0".
    int value;
};

// Runs are written in the order listed, without sorting; a field no run covers gets no line in
// that section.
struct Preset {
    PresetInfo info;
    std::array<Section, 3> order;
    // When set, an empty line goes between sections but not before the first or after the last.
    bool emptyLineBetweenSections;
    std::span<const KindRun> kinds;
    std::span<const NameRun> names;
    std::span<const int> hexFields;    // fields written with 1; all others get 0
    std::span<const HexRun> hexLines;  // when set, the hex section is exactly these lines instead
};

// Spell 1.12 alone uses the name-first order; every other preset uses kind-first.
constexpr std::array<Section, 3> kKindNameHex{Section::Kind, Section::Name, Section::Hex};
constexpr std::array<Section, 3> kNameKindHex{Section::Name, Section::Kind, Section::Hex};

// --- WorldMapArea ---------------------------------------------------------------------------

constexpr KindRun kWorldMapAreaKinds[]{{0, 2, kInt}, {3, 3, kString}, {4, 7, kFloat}};
constexpr NameRun kWorldMapAreaNames[]{
    named(0, "id"), named(1, "map_id"), named(2, "AreaID"), named(3, "AreaName"),
    named(4, "x"),  named(5, "y"),      named(6, "z"),      named(7, "h"),
};

// --- WorldSafeLocs --------------------------------------------------------------------------

constexpr KindRun kWorldSafeLocsKinds[]{{0, 1, kInt}, {2, 4, kFloat}, {5, 5, kString}, {6, 13, kInt}};
// byNumber(6, 13) names fields 6 to 13 with their own numbers.
constexpr NameRun kWorldSafeLocsNames[]{
    named(0, "id"), named(1, "map_id"), named(2, "x"),   named(3, "y"),
    named(4, "z"),  named(5, "name"),   byNumber(6, 13),
};
// Only field 13 is written with 1; fields 0 to 12 of the 14 get 0.
constexpr int kWorldSafeLocsHex[]{13};

// --- WorldMapContinent: fields 2 and 3 have no name line, 8 to 12 no hex line ----------------

constexpr KindRun kWorldMapContinentKinds[]{{0, 5, kInt}, {6, 12, kFloat}};
constexpr NameRun kWorldMapContinentNames[]{
    named(0, "id"),   named(1, "mapdbc"), named(4, "unk1"), named(5, "unk2"),
    named(6, "unk3"), named(7, "unk4"),   named(8, "unk6"), named(9, "x1"),
    named(10, "y2"),  named(11, "x1"),    named(12, "y2"),
};
// With hexLines set, only Field 0 to Field 7 get hex lines, all 0.
constexpr HexRun kWorldMapContinentHexLines[]{{0, 7, 0}};

// --- TaxiPath -------------------------------------------------------------------------------

constexpr KindRun kTaxiPathKinds[]{{0, 3, kInt}};
// Neither hex list is set, so Field 0 to Field 3 are each written with 0.
constexpr NameRun kTaxiPathNames[]{
    named(0, "ID"),
    named(1, "Node_src"),
    named(2, "Node_dst"),
    named(3, "Price"),
};

// --- TaxiNodes: field 13 appears twice in the hex section; readers take the first (1) ---------

constexpr KindRun kTaxiNodesKinds[]{{0, 1, kInt}, {2, 4, kFloat}, {5, 5, kString}, {6, 13, kInt}};
constexpr NameRun kTaxiNodesNames[]{
    named(0, "id"), named(1, "map"),  named(2, "x"),   named(3, "y"),
    named(4, "z"),  named(5, "Area"), byNumber(6, 13),
};
// Written in this order: Field 0 to 3 = 0, Field 13 = 1, Field 4 to 12 = 0, Field 13 = 0, which
// makes fifteen lines.
constexpr HexRun kTaxiNodesHexLines[]{{0, 3, 0}, {13, 13, 1}, {4, 12, 0}, {13, 13, 0}};

// --- LoadingScreens -------------------------------------------------------------------------

constexpr KindRun kLoadingScreensKinds[]{{0, 0, kInt}, {1, 2, kString}};
// This preset sets emptyLineBetweenSections, so its three sections are separated by blank lines.
constexpr NameRun kLoadingScreensNames[]{named(0, "ID"), named(1, "Name"), named(2, "File")};

// --- FactionTemplate ------------------------------------------------------------------------

constexpr KindRun kFactionTemplateKinds[]{{0, 13, kInt}};
// byNumber(2, 2) names field 2 "2", and byNumber(8, 9) gives "8" and "9".
constexpr NameRun kFactionTemplateNames[]{
    named(0, "id"),
    named(1, "faction"),
    byNumber(2, 2),
    named(3, "fightsupport"),
    named(4, "friendly"),
    named(5, "hostile"),
    named(6, "faction_link_1"),
    named(7, "faction_link_2"),
    byNumber(8, 9),
    named(10, "faction_link_own_faction"),
    named(11, "faction_link_4"),
    named(12, "faction_link_5"),
    named(13, "faction_link_6"),
};
// Fields 2 to 5 are flagged; the other ten of the fourteen get 0.
constexpr int kFactionTemplateHex[]{2, 3, 4, 5};

// --- Faction --------------------------------------------------------------------------------

constexpr KindRun kFactionKinds[]{{0, 18, kInt}, {19, 19, kString}, {20, 36, kInt}};
// Two number runs frame the two named fields 18 and 19.
constexpr NameRun kFactionNames[]{
    byNumber(0, 17),
    named(18, "link2faction"),
    named(19, "name"),
    byNumber(20, 36),
};
// Six flagged fields out of 37; the rest are written with 0.
constexpr int kFactionHex[]{2, 3, 4, 5, 27, 36};

// --- AreaTrigger ----------------------------------------------------------------------------

constexpr KindRun kAreaTriggerKinds[]{{0, 1, kInt}, {2, 5, kFloat}, {6, 9, kInt}};
// byNumber(5, 9) names fields 5 to 9 with their own numbers.
constexpr NameRun kAreaTriggerNames[]{
    named(0, "TriggerID"), named(1, "MapID"),     named(2, "PositionX"),
    named(3, "PositionY"), named(4, "PositionZ"), byNumber(5, 9),
};

// --- Spell 1.8 ------------------------------------------------------------------------------

constexpr KindRun kSpell18Kinds[]{
    {0, 34, kInt},      {35, 35, kFloat},    {36, 69, kInt},      {70, 72, kFloat},    {73, 108, kInt},
    {109, 111, kFloat}, {112, 116, kInt},    {117, 117, kString}, {118, 125, kInt},    {126, 126, kString},
    {127, 134, kInt},   {135, 135, kString}, {136, 143, kInt},    {144, 144, kString}, {145, 162, kInt},
    {163, 165, kFloat}, {166, 166, kInt},
};
// Bracketed runs restart at 1: bracketed(40, 47, "Reagent") gives Reagent[1] to Reagent[8], and
// field 42 is Reagent[3].
constexpr NameRun kSpell18Names[]{
    named(0, "ID"),
    named(1, "school"),
    named(2, "category"),
    byNumber(3, 5),
    named(6, "attributes"),
    named(7, "attributesEx"),
    byNumber(8, 10),
    named(11, "targetssssss"),
    named(12, "TargetCreatureType"),
    named(13, "RequiresSpellFocus"),
    named(14, "CasterAuraState"),
    named(15, "TargetAuraState"),
    named(16, "CastingTimeIndex"),
    named(17, "RecoveryTime"),
    named(18, "CategoryRecoveryTime"),
    named(19, "InterruptFlags"),
    named(20, "AuraInterruptFlags"),
    named(21, "ChannelInterruptFlags"),
    named(22, "procFlags"),
    named(23, "procChance"),
    named(24, "procCharges"),
    named(25, "maxLevel"),
    named(26, "baseLevel"),
    named(27, "spellLevel"),
    named(28, "duration ($d) [id number for S"),
    named(29, "powerType"),
    named(30, "manacost [or energy]"),
    named(31, "manaCostPerlevel"),
    named(32, "manaPerSecond"),
    named(33, "manaPerSecondPerLevel"),
    named(34, "rangeIndex"),
    named(35, "speed"),
    named(36, "modalNextSpell"),
    byNumber(37, 37),
    named(38, "Totem[1]"),
    named(39, "Totem[2]"),
    bracketed(40, 47, "Reagent"),
    bracketed(48, 55, "ReagentCount"),
    named(56, "EquippedItemClass"),
    named(57, "EquippedItemSubClass"),
    named(58, "SpellEffectNames($M1)"),
    named(59, "SpellEffectNames($M2)"),
    named(60, "SpellEffectNames($M3)"),
    bracketed(61, 63, "EffectDieSides"),
    bracketed(64, 66, "EffectBaseDice"),
    bracketed(67, 69, "EffectDicePerLevel"),
    bracketed(70, 72, "EffectRealPointsPerLevel"),
    named(73, "effectbase[3] ($s1)"),
    named(74, "effectbase[3] ($s2)"),
    named(75, "effectbase[3] ($s3)"),
    byNumber(76, 78),
    bracketed(79, 81, "EffectImplicitTargetA"),
    bracketed(82, 84, "EffectImplicitTargetB"),
    bracketed(85, 87, "EffectRadiusIndex"),
    bracketed(88, 90, "EffectApplyAuraName"),
    bracketed(91, 93, "EffectAmplitude"),
    bracketed(94, 96, "Effectunknown"),
    bracketed(97, 99, "EffectChainTarget"),
    bracketed(100, 102, "EffectItemType"),
    named(103, "EffectMiscValue[1]"),
    named(104, "craftskill"),
    named(105, "EffectMiscValue[3]"),
    named(106, "link_to_spell (train->learn)"),
    named(107, "casting_spell"),
    named(108, "EffectTriggerSpell[3]"),
    bracketed(109, 111, "EffectPointsPerComboPoint"),
    named(112, "SpellVisual"),
    named(113, "110"),
    named(114, "iconID"),
    named(115, "activeIconID"),
    named(116, "spellPriority"),
    named(117, "Name"),
    bracketed(118, 124, "NameAlt"),
    named(125, "NameFlags"),
    named(126, "Rank"),
    bracketed(127, 133, "RankAlt"),
    named(134, "RankFlags"),
    named(135, "Description"),
    bracketed(136, 142, "DescriptionAlt"),
    named(143, "DescriptionFlags"),
    named(144, "BuffDescription"),
    bracketed(145, 151, "BuffDescriptionAlt"),
    named(152, "ManaCostPercentage"),
    named(153, "StartRecoveryCategory"),
    named(154, "StartRecoveryTime"),
    byNumber(155, 156),
    named(157, "SpellFamilyName"),
    byNumber(158, 166),
};
// Every field from 0 to 166 gets a hex line, and these are the ones written with 1.
constexpr int kSpell18Hex[]{6, 7, 8, 9, 11, 19, 20, 21, 22, 122, 125, 131, 134, 143, 152, 158, 166};

// --- Spell 1.12 -----------------------------------------------------------------------------

constexpr KindRun kSpell112Kinds[]{
    {0, 39, kInt},       {40, 40, kFloat},    {41, 75, kInt},     {76, 78, kFloat},    {79, 99, kInt},
    {100, 102, kFloat},  {103, 114, kInt},    {115, 117, kFloat}, {118, 122, kInt},    {123, 130, kString},
    {131, 131, kInt},    {132, 139, kString}, {140, 140, kInt},   {141, 148, kString}, {149, 149, kInt},
    {150, 157, kString}, {158, 168, kInt},    {169, 172, kFloat}, {173, 178, kInt},
};

// Per-effect columns of the 1.12 layout, in field order; each part occupies three consecutive fields,
// one per effect.
constexpr std::string_view kSpellEffectParts[]{
    "id",          "die_sides",     "base_dice",         "dice_per_level",    "real_points_per_level",
    "base_points", "mechanic_id",   "implicit_target_a", "implicit_target_b", "radius",
    "aura",        "amplitude",     "proc_value",        "chain_target",      "item_type",
    "misc_value",  "trigger_spell", "proc_chance",
};
// Used by fieldName as modulus and divisor: 18 parts × 3 effects = 54 fields, which is exactly
// 64..117.
constexpr int kSpellEffectCount = 3;

// spellEffects(64, 117) has to span 54 fields, three per entry of kSpellEffectParts.
constexpr NameRun kSpell112Names[]{
    named(0, "ID"),
    named(1, "iRefID_Resistances"),
    named(2, "iRefID_SpellCategory"),
    named(3, "Unknown"),
    named(4, "iRefID_SpellDispelType"),
    named(5, "iRefID_SpellMechanic"),
    named(6, "Unknown"),
    named(7, "Unknown"),
    named(8, "targets"),
    repeated(9, 11, "Unknown"),
    named(12, "iRefMask_SpellShapeshiftForm"),
    named(13, "iRefMask_SpellShapeshiftForm"),
    named(14, "Unknown"),
    named(15, "iRefMask_CreatureType"),
    named(16, "iRefID_SpellFocusObject"),
    named(17, "caster_aura_state"),
    named(18, "target_aura_state"),
    named(19, "Unknown"),
    named(20, "Unknown"),
    named(21, "iRefID_SpellCastTimes"),
    named(22, "category_recovery_time"),
    named(23, "recovery_time"),
    named(24, "interrupt_flags"),
    named(25, "aura_interrupt_flags"),
    named(26, "channel_interrupt_flags"),
    named(27, "proc_flags"),
    named(28, "proc_chance"),
    named(29, "proc_charges"),
    named(30, "level_max"),
    named(31, "level_base"),
    named(32, "level_spell"),
    named(33, "iRefID_SpellDuration"),
    named(34, "power_type"),
    named(35, "mana_cost"),
    named(36, "mana_cost_per_level"),
    named(37, "mana_per_second"),
    named(38, "mana_per_second_per_level"),
    named(39, "iRefID_SpellRange"),
    named(40, "projectile_speed"),
    named(41, "modal_next_spell"),
    named(42, "stack_amount"),
    named(43, "iRefID_Tool_1"),
    named(44, "iRefID_Tool_2"),
    suffixed(45, 52, "iRefID_Reagent_"),
    suffixed(53, 60, "reagent_count_"),
    named(61, "iRefMask_ItemClass"),
    named(62, "iRefMask_ItemSubClass"),
    named(63, "Unknown"),
    spellEffects(64, 117),
    named(118, "iRefID_SpellVisual"),
    named(119, "Unknown"),
    named(120, "iRefID_SpellIcon"),
    named(121, "iRefID_SpellIcon"),
    named(122, "spell_priority"),
    named(123, "Name"),
    bracketed(124, 130, "NameAlt"),
    named(131, "NameFlags"),
    named(132, "Rank"),
    bracketed(133, 139, "RankAlt"),
    named(140, "RankFlags"),
    named(141, "Description"),
    bracketed(142, 148, "DescriptionAlt"),
    named(149, "DescriptionFlags"),
    named(150, "BuffDescription"),
    bracketed(151, 157, "BuffDescriptionAlt"),
    named(158, "BuffDescriptionFlags"),
    named(159, "mana_cost_percent"),
    named(160, "start_recovery_category"),
    named(161, "start_recovery_time"),
    named(162, "affected_target_level"),
    named(163, "iRefID_ChrClasses"),
    named(164, "Unknown"),
    named(165, "spell_targets"),
    named(166, "Unknown"),
    named(167, "dmg_class"),
    named(168, "Unknown"),
    named(169, "Unknown"),
    named(170, "dmg_multiplier_1"),
    named(171, "dmg_multiplier_2"),
    named(172, "dmg_multiplier_3"),
    repeated(173, 175, "Unknown"),
    named(176, "iRefID_TotemCategory_1"),
    named(177, "iRefID_TotemCategory_2"),
    named(178, "179"),
};
// Flagged fields for the 1.12 layout; every field from 0 to 178 gets a hex line.
constexpr int kSpell112Hex[]{6, 7, 8, 9, 12, 13, 15, 24, 25, 26, 27, 61, 62, 131, 140, 149, 158, 164, 166};

// --- The radio group, in item order ----------------------------------------------------------

constexpr Preset kPresets[kPresetCount]{
    {.info = {"Spell.dbc (1.8.x)", "Spell.ini", 167},
     .order = kKindNameHex,
     .emptyLineBetweenSections = false,
     .kinds = kSpell18Kinds,
     .names = kSpell18Names,
     .hexFields = kSpell18Hex,
     .hexLines = {}},
    {.info = {"WorldMapArea.dbc", "WorldMapArea.ini", 8},
     .order = kKindNameHex,
     .emptyLineBetweenSections = false,
     .kinds = kWorldMapAreaKinds,
     .names = kWorldMapAreaNames,
     .hexFields = {},
     .hexLines = {}},
    {.info = {"WorldSafeLocs.dbc", "WorldSafeLocs.ini", 14},
     .order = kKindNameHex,
     .emptyLineBetweenSections = false,
     .kinds = kWorldSafeLocsKinds,
     .names = kWorldSafeLocsNames,
     .hexFields = kWorldSafeLocsHex,
     .hexLines = {}},
    {.info = {"WorldMapContinent.dbc", "WorldMapContinent.ini", 13},
     .order = kKindNameHex,
     .emptyLineBetweenSections = false,
     .kinds = kWorldMapContinentKinds,
     .names = kWorldMapContinentNames,
     .hexFields = {},
     .hexLines = kWorldMapContinentHexLines},
    {.info = {"TaxiPath.dbc", "TaxiPath.ini", 4},
     .order = kKindNameHex,
     .emptyLineBetweenSections = false,
     .kinds = kTaxiPathKinds,
     .names = kTaxiPathNames,
     .hexFields = {},
     .hexLines = {}},
    {.info = {"TaxiNodes.dbc", "TaxiNodes.ini", 14},
     .order = kKindNameHex,
     .emptyLineBetweenSections = false,
     .kinds = kTaxiNodesKinds,
     .names = kTaxiNodesNames,
     .hexFields = {},
     .hexLines = kTaxiNodesHexLines},
    {.info = {"LoadingScreens.dbc", "LoadingScreens.ini", 3},
     .order = kKindNameHex,
     .emptyLineBetweenSections = true,
     .kinds = kLoadingScreensKinds,
     .names = kLoadingScreensNames,
     .hexFields = {},
     .hexLines = {}},
    {.info = {"FactionTemplate.dbc", "FactionTemplate.ini", 14},
     .order = kKindNameHex,
     .emptyLineBetweenSections = false,
     .kinds = kFactionTemplateKinds,
     .names = kFactionTemplateNames,
     .hexFields = kFactionTemplateHex,
     .hexLines = {}},
    {.info = {"Faction.dbc", "Faction.ini", 37},
     .order = kKindNameHex,
     .emptyLineBetweenSections = false,
     .kinds = kFactionKinds,
     .names = kFactionNames,
     .hexFields = kFactionHex,
     .hexLines = {}},
    {.info = {"AreaTrigger.dbc", "AreaTrigger.ini", 10},
     .order = kKindNameHex,
     .emptyLineBetweenSections = false,
     .kinds = kAreaTriggerKinds,
     .names = kAreaTriggerNames,
     .hexFields = {},
     .hexLines = {}},
    {.info = {"Spell.dbc (1.12.x)", "Spell.ini", 179},
     .order = kNameKindHex,
     .emptyLineBetweenSections = true,
     .kinds = kSpell112Kinds,
     .names = kSpell112Names,
     .hexFields = kSpell112Hex,
     .hexLines = {}},
};

// --- Generator -----------------------------------------------------------------------------

const Preset& presetAt(int item) {
    // The only bounds check, shared by presetInfo and presetText; the item index is the radio
    // group's item order.
    if (item < 0 || item >= kPresetCount) {
        throw std::out_of_range("preset item " + std::to_string(item) + " does not exist");
    }
    return kPresets[item];
}

// Each line ends in CRLF, including the empty separator lines.
void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

// Writes one key line, such as "Field 7=ftFloat" followed by CRLF.
void appendField(std::string& out, int field, std::string_view value) {
    out += "Field ";
    out += std::to_string(field);
    out += '=';
    appendLine(out, value);
}

std::string fieldName(const NameRun& run, int field) {
    // Example: field 42 in bracketed(40, 47, …) gives ordinal 3.
    const int ordinal = field - run.first + 1;
    switch (run.form) {
        case NameForm::Text:
        case NameForm::Repeated:
            return std::string(run.text);
        case NameForm::ByNumber:
            return std::to_string(field);
        case NameForm::Bracketed:
            return std::string(run.text) + "[" + std::to_string(ordinal) + "]";
        case NameForm::Suffixed:
            return std::string(run.text) + std::to_string(ordinal);
        case NameForm::SpellEffects: {
            // The effect cycles fastest: field 64 is effect_1_id and 66 is effect_3_id; field 70
            // has offset 6, which gives effect_1_base_dice.
            const int offset = field - run.first;
            return "effect_" + std::to_string(offset % kSpellEffectCount + 1) + "_" +
                   std::string(kSpellEffectParts[offset / kSpellEffectCount]);
        }
    }
    // Reached only by a value outside the enumerators.
    return {};
}

// Kind lines follow run order, so a field outside every run gets no kind line.
void appendKinds(std::string& out, const Preset& preset) {
    for (const KindRun& run : preset.kinds) {
        for (int field = run.first; field <= run.last; ++field) appendField(out, field, run.kind);
    }
}

// Name lines follow run order too; a field outside every name run gets no name line.
void appendNames(std::string& out, const Preset& preset) {
    for (const NameRun& run : preset.names) {
        for (int field = run.first; field <= run.last; ++field)
            appendField(out, field, fieldName(run, field));
    }
}

void appendHex(std::string& out, const Preset& preset) {
    // Explicit lines win: hexFields and fieldCount are then not used for this section.
    if (!preset.hexLines.empty()) {
        for (const HexRun& run : preset.hexLines) {
            for (int field = run.first; field <= run.last; ++field) {
                appendField(out, field, run.value != 0 ? "1" : "0");
            }
        }
        return;
    }
    // Writes one line for each field from 0 to fieldCount-1: WorldSafeLocs gets 14 lines, with
    // Field 13=1.
    for (int field = 0; field < preset.info.fieldCount; ++field) {
        bool hex = false;
        // A plain scan of the flag list; a field listed more than once is still written as 1.
        for (int hexField : preset.hexFields) hex = hex || hexField == field;
        appendField(out, field, hex ? "1" : "0");
    }
}

}  // namespace

const PresetInfo& presetInfo(int item) {
    return presetAt(item).info;
}

// Example: LoadingScreens produces "[Field kind]" with three kind lines, a blank line, "[Field
// name]" with ID, Name and File, a blank line, then "[Field hex]" with three zeros.
std::string presetText(int item) {
    const Preset& preset = presetAt(item);
    std::string out;
    bool firstSection = true;
    for (Section section : preset.order) {
        // The blank separator is written before each section except the first.
        if (!firstSection && preset.emptyLineBetweenSections) appendLine(out, "");
        firstSection = false;
        switch (section) {
            case Section::Kind:
                appendLine(out, "[Field kind]");
                appendKinds(out, preset);
                break;
            case Section::Name:
                appendLine(out, "[Field name]");
                appendNames(out, preset);
                break;
            case Section::Hex:
                appendLine(out, "[Field hex]");
                appendHex(out, preset);
                break;
        }
    }
    return out;
}

}  // namespace rokkel
