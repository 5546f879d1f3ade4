/*
 * Checks the built-in field definition presets: the caption, file name and field count of each
 * radio item, the exact text of the nine small presets, and that every preset lists each field's
 * kind once in field order. parse splits a preset text into sections of numbered key lines;
 * fullSection turns a section into one value per field, which the expect helpers compare with sets
 * of field numbers. The two spell presets are checked that way in detail, since their section
 * order, blank lines and long name lists do not fit the byte-for-byte form.
 */
#include "fields/presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/texts.h"

namespace rokkel {
namespace {

using test::crlf;

// Radio items of the two spell presets: the first and the last.
constexpr int kSpell18 = 0;
constexpr int kSpell112 = 10;

// ---------------------------------------------------------------------------------------------
// Radio group entries

TEST(Presets, InfoListsTheElevenItemsInRadioOrder) {
    struct Expected {
        const char* caption;
        const char* fileName;
        int fieldCount;
    };
    const Expected expected[] = {
        {"Spell.dbc (1.8.x)", "Spell.ini", 167},
        {"WorldMapArea.dbc", "WorldMapArea.ini", 8},
        {"WorldSafeLocs.dbc", "WorldSafeLocs.ini", 14},
        {"WorldMapContinent.dbc", "WorldMapContinent.ini", 13},
        {"TaxiPath.dbc", "TaxiPath.ini", 4},
        {"TaxiNodes.dbc", "TaxiNodes.ini", 14},
        {"LoadingScreens.dbc", "LoadingScreens.ini", 3},
        {"FactionTemplate.dbc", "FactionTemplate.ini", 14},
        {"Faction.dbc", "Faction.ini", 37},
        {"AreaTrigger.dbc", "AreaTrigger.ini", 10},
        {"Spell.dbc (1.12.x)", "Spell.ini", 179},
    };
    // The table must have one row per item so the loop below reaches every item.
    ASSERT_EQ(kPresetCount, static_cast<int>(std::size(expected)));
    for (int item = 0; item < kPresetCount; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(presetInfo(item).caption, expected[item].caption);
        EXPECT_EQ(presetInfo(item).fileName, expected[item].fileName);
        EXPECT_EQ(presetInfo(item).fieldCount, expected[item].fieldCount);
    }
}

TEST(Presets, ItemsOutsideTheRadioGroupThrow) {
    // One before the first item, one past the last and one far out; both lookups must throw
    // out_of_range.
    for (int item : {-1, kPresetCount, 1000}) {
        EXPECT_THROW(presetInfo(item), std::out_of_range) << item;
        EXPECT_THROW(presetText(item), std::out_of_range) << item;
    }
}

// ---------------------------------------------------------------------------------------------
// The small presets, compared byte for byte

// One field of a regular preset: its kind, name and hex lines.
struct FieldDef {
    const char* kind;
    std::string name;
    // Written as its number, 0 or 1.
    int hex;
};

// One letter per kind keeps each field of the cases below on one short line.
constexpr const char* I = "ftInteger";
constexpr const char* F = "ftFloat";
constexpr const char* S = "ftString";

// Sections kind, name, hex in that order, one line per field in each, no empty lines.
std::string regularPreset(const std::vector<FieldDef>& fields) {
    // Each section repeats the field numbers 0 to n-1, and crlf ends every line with CR LF, the
    // last one included.
    std::vector<std::string> lines{"[Field kind]"};
    for (size_t f = 0; f < fields.size(); ++f)
        lines.push_back("Field " + std::to_string(f) + "=" + fields[f].kind);
    lines.push_back("[Field name]");
    for (size_t f = 0; f < fields.size(); ++f)
        lines.push_back("Field " + std::to_string(f) + "=" + fields[f].name);
    lines.push_back("[Field hex]");
    for (size_t f = 0; f < fields.size(); ++f) {
        lines.push_back("Field " + std::to_string(f) + "=" + std::to_string(fields[f].hex));
    }
    return crlf(lines);
}

struct TextCase {
    int item;
    std::string expected;
};

// Covers items 1 to 9; those with every section full and in order are built with regularPreset,
// the rest are spelled out line by line because of gaps, a repeated key or empty lines.
std::vector<TextCase> smallPresetCases() {
    std::vector<TextCase> cases;

    // Item 1, eight fields: one string and four floats, no hex.
    cases.push_back({1, regularPreset({
                            {I, "id", 0},
                            {I, "map_id", 0},
                            {I, "AreaID", 0},
                            {S, "AreaName", 0},
                            {F, "x", 0},
                            {F, "y", 0},
                            {F, "z", 0},
                            {F, "h", 0},
                        })});

    // Item 2: field 13 is the only one with hex 1.
    cases.push_back({2, regularPreset({
                            {I, "id", 0},
                            {I, "map_id", 0},
                            {F, "x", 0},
                            {F, "y", 0},
                            {F, "z", 0},
                            {S, "name", 0},
                            {I, "6", 0},
                            {I, "7", 0},
                            {I, "8", 0},
                            {I, "9", 0},
                            {I, "10", 0},
                            {I, "11", 0},
                            {I, "12", 0},
                            {I, "13", 1},
                        })});

    // No name lines for fields 2 and 3, hex lines only for 0 to 7.
    // clang-format off
    cases.push_back({3, crlf({
        "[Field kind]",
        "Field 0=ftInteger", "Field 1=ftInteger", "Field 2=ftInteger", "Field 3=ftInteger",
        "Field 4=ftInteger", "Field 5=ftInteger", "Field 6=ftFloat", "Field 7=ftFloat",
        "Field 8=ftFloat", "Field 9=ftFloat", "Field 10=ftFloat", "Field 11=ftFloat", "Field 12=ftFloat",
        "[Field name]",
        "Field 0=id", "Field 1=mapdbc", "Field 4=unk1", "Field 5=unk2", "Field 6=unk3", "Field 7=unk4",
        "Field 8=unk6", "Field 9=x1", "Field 10=y2", "Field 11=x1", "Field 12=y2",
        "[Field hex]",
        "Field 0=0", "Field 1=0", "Field 2=0", "Field 3=0", "Field 4=0", "Field 5=0", "Field 6=0", "Field 7=0",
    })});
    // clang-format on

    cases.push_back({4, crlf({
                            "[Field kind]",
                            "Field 0=ftInteger",
                            "Field 1=ftInteger",
                            "Field 2=ftInteger",
                            "Field 3=ftInteger",
                            "[Field name]",
                            "Field 0=ID",
                            "Field 1=Node_src",
                            "Field 2=Node_dst",
                            "Field 3=Price",
                            "[Field hex]",
                            "Field 0=0",
                            "Field 1=0",
                            "Field 2=0",
                            "Field 3=0",
                        })});

    // Field 13 is listed twice under hex: first with 1, last with 0.
    // clang-format off
    cases.push_back({5, crlf({
        "[Field kind]",
        "Field 0=ftInteger", "Field 1=ftInteger", "Field 2=ftFloat", "Field 3=ftFloat", "Field 4=ftFloat",
        "Field 5=ftString", "Field 6=ftInteger", "Field 7=ftInteger", "Field 8=ftInteger", "Field 9=ftInteger",
        "Field 10=ftInteger", "Field 11=ftInteger", "Field 12=ftInteger", "Field 13=ftInteger",
        "[Field name]",
        "Field 0=id", "Field 1=map", "Field 2=x", "Field 3=y", "Field 4=z", "Field 5=Area",
        "Field 6=6", "Field 7=7", "Field 8=8", "Field 9=9", "Field 10=10", "Field 11=11", "Field 12=12",
        "Field 13=13",
        "[Field hex]",
        "Field 0=0", "Field 1=0", "Field 2=0", "Field 3=0",
        "Field 13=1",
        "Field 4=0", "Field 5=0", "Field 6=0", "Field 7=0", "Field 8=0", "Field 9=0", "Field 10=0",
        "Field 11=0", "Field 12=0",
        "Field 13=0",
    })});
    // clang-format on

    cases.push_back({6, crlf({
                            "[Field kind]",
                            "Field 0=ftInteger",
                            "Field 1=ftString",
                            "Field 2=ftString",
                            "",
                            "[Field name]",
                            "Field 0=ID",
                            "Field 1=Name",
                            "Field 2=File",
                            "",
                            "[Field hex]",
                            "Field 0=0",
                            "Field 1=0",
                            "Field 2=0",
                        })});

    // Item 7, all integers, with hex on fields 2 to 5.
    cases.push_back({7, regularPreset({
                            {I, "id", 0},
                            {I, "faction", 0},
                            {I, "2", 1},
                            {I, "fightsupport", 1},
                            {I, "friendly", 1},
                            {I, "hostile", 1},
                            {I, "faction_link_1", 0},
                            {I, "faction_link_2", 0},
                            {I, "8", 0},
                            {I, "9", 0},
                            {I, "faction_link_own_faction", 0},
                            {I, "faction_link_4", 0},
                            {I, "faction_link_5", 0},
                            {I, "faction_link_6", 0},
                        })});

    // Item 8, thirty-seven fields: only field 19 holds a string, and hex is on fields 2 to 5, 27
    // and 36.
    cases.push_back({8, regularPreset({
                            {I, "0", 0},
                            {I, "1", 0},
                            {I, "2", 1},
                            {I, "3", 1},
                            {I, "4", 1},
                            {I, "5", 1},
                            {I, "6", 0},
                            {I, "7", 0},
                            {I, "8", 0},
                            {I, "9", 0},
                            {I, "10", 0},
                            {I, "11", 0},
                            {I, "12", 0},
                            {I, "13", 0},
                            {I, "14", 0},
                            {I, "15", 0},
                            {I, "16", 0},
                            {I, "17", 0},
                            {I, "link2faction", 0},
                            {S, "name", 0},
                            {I, "20", 0},
                            {I, "21", 0},
                            {I, "22", 0},
                            {I, "23", 0},
                            {I, "24", 0},
                            {I, "25", 0},
                            {I, "26", 0},
                            {I, "27", 1},
                            {I, "28", 0},
                            {I, "29", 0},
                            {I, "30", 0},
                            {I, "31", 0},
                            {I, "32", 0},
                            {I, "33", 0},
                            {I, "34", 0},
                            {I, "35", 0},
                            {I, "36", 1},
                        })});

    // Item 9, ten fields with no string and no hex.
    cases.push_back({9, regularPreset({
                            {I, "TriggerID", 0},
                            {I, "MapID", 0},
                            {F, "PositionX", 0},
                            {F, "PositionY", 0},
                            {F, "PositionZ", 0},
                            {F, "5", 0},
                            {I, "6", 0},
                            {I, "7", 0},
                            {I, "8", 0},
                            {I, "9", 0},
                        })});

    return cases;
}

class SmallPreset : public ::testing::TestWithParam<TextCase> {};

TEST_P(SmallPreset, TextIsExact) {
    // The whole text is compared, so any change of line order, empty lines or line endings fails.
    EXPECT_EQ(presetText(GetParam().item), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Presets, SmallPreset, ::testing::ValuesIn(smallPresetCases()),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // everything else in the caption is removed, for example
                             // "TaxiPath.dbc" gives "TaxiPathdbc".
                             std::string name(presetInfo(info.param.item).caption);
                             std::erase_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

// ---------------------------------------------------------------------------------------------
// Structure of every preset, and the two spell presets in detail

// A preset text split into its pieces: section headers (with the empty lines seen before each) and
// the key lines of each section in file order.
struct ParsedSection {
    // The header text without its brackets.
    std::string header;
    // Empty lines seen since the previous header or since the start of the text.
    int emptyLinesBefore = 0;
    // Each key line as its field number and its value, in file order, repeats included.
    std::vector<std::pair<int, std::string>> entries;
};

std::vector<ParsedSection> parse(const std::string& text) {
    std::vector<ParsedSection> sections;
    int pendingEmpty = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find("\r\n", pos);
        // Text after the last CR LF fails the test once and ends the parse.
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end in CR LF";
            break;
        }
        const std::string line = text.substr(pos, end - pos);
        // Steps past both characters of CR LF.
        pos = end + 2;
        // A lone CR or LF within a line is reported, since only CR LF pairs split lines.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line break in: " << line;
        if (line.empty()) {
            ++pendingEmpty;
        } else if (line.front() == '[') {
            EXPECT_EQ(line.back(), ']') << line;
            // The empty-line count goes to this header and restarts for the next one.
            sections.push_back({line.substr(1, line.size() - 2), pendingEmpty, {}});
            pendingEmpty = 0;
        } else {
            const size_t eq = line.find('=');
            // A key line must lie within a section, start with "Field ", hold "=" and follow no
            // empty line, so empty lines are allowed only before headers.
            if (sections.empty() || line.rfind("Field ", 0) != 0 || eq == std::string::npos ||
                pendingEmpty != 0) {
                ADD_FAILURE() << "unexpected line: " << line;
                continue;
            }
            // The number runs from the sixth character to the "=": "Field 13=1" gives 13 and "1";
            // stoi throws on a key that does not start with a digit, which stops the test with an
            // error.
            sections.back().entries.emplace_back(std::stoi(line.substr(6, eq - 6)), line.substr(eq + 1));
        }
    }
    // Trailing empty lines would have no header to belong to.
    EXPECT_EQ(pendingEmpty, 0) << "empty lines after the last section";
    return sections;
}

const ParsedSection& section(const std::vector<ParsedSection>& sections, const std::string& header) {
    for (const ParsedSection& s : sections) {
        if (s.header == header) return s;
    }
    // Throwing fails the test instead of handing back a reference to a section that does not
    // exist.
    throw std::runtime_error("no section " + header);
}

TEST(Presets, EveryPresetGivesEachFieldAKnownKindInFieldOrder) {
    for (int item = 0; item < kPresetCount; ++item) {
        SCOPED_TRACE(presetInfo(item).caption);
        const auto sections = parse(presetText(item));
        // Exactly three sections, whatever their order.
        ASSERT_EQ(sections.size(), 3u);
        const ParsedSection& kinds = section(sections, "Field kind");
        // The kind section alone must hold one line per field, numbered 0 onward; the other
        // sections may have gaps or repeats.
        ASSERT_EQ(static_cast<int>(kinds.entries.size()), presetInfo(item).fieldCount);
        for (int f = 0; f < presetInfo(item).fieldCount; ++f) {
            EXPECT_EQ(kinds.entries[f].first, f);
            EXPECT_TRUE(kinds.entries[f].second == "ftInteger" || kinds.entries[f].second == "ftFloat" ||
                        kinds.entries[f].second == "ftString")
                << kinds.entries[f].second;
        }
    }
}

// Checks a section that holds exactly one line per field, in field order, and returns its values.
std::vector<std::string> fullSection(const ParsedSection& s, int fieldCount) {
    std::vector<std::string> values;
    // A wrong count is reported, but the values are still collected.
    EXPECT_EQ(static_cast<int>(s.entries.size()), fieldCount) << s.header;
    for (size_t i = 0; i < s.entries.size(); ++i) {
        EXPECT_EQ(s.entries[i].first, static_cast<int>(i)) << s.header;
        values.push_back(s.entries[i].second);
    }
    // Padding or cutting to fieldCount lets the callers index every field without reading out of
    // range after a reported mismatch.
    values.resize(fieldCount);
    return values;
}

void expectKinds(const std::vector<std::string>& kinds, const std::set<int>& floats,
                 const std::set<int>& strings) {
    for (size_t f = 0; f < kinds.size(); ++f) {
        const int field = static_cast<int>(f);
        // A field listed in both sets is expected as a float.
        const char* expected = floats.contains(field)    ? "ftFloat"
                               : strings.contains(field) ? "ftString"
                                                         : "ftInteger";
        EXPECT_EQ(kinds[f], expected) << "field " << f;
    }
}

void expectHex(const std::vector<std::string>& hex, const std::set<int>& set) {
    for (size_t f = 0; f < hex.size(); ++f) {
        // Every field not in the set must be "0", so an extra hex flag fails as well as a missing
        // one.
        EXPECT_EQ(hex[f], set.contains(static_cast<int>(f)) ? "1" : "0") << "field " << f;
    }
}

void expectNames(const std::vector<std::string>& names, const std::map<int, std::string>& expected) {
    for (const auto& [field, name] : expected) {
        // ASSERT leaves only this helper, so one field number past the end does not stop the other
        // checks.
        ASSERT_LT(field, static_cast<int>(names.size()));
        EXPECT_EQ(names[field], name) << "field " << field;
    }
}

void expectNamedByNumber(const std::vector<std::string>& names, const std::vector<int>& fields) {
    // Names that just repeat the field number, for example field 3 named "3".
    for (int field : fields) EXPECT_EQ(names[field], std::to_string(field)) << "field " << field;
}

TEST(Presets, Spell18Layout) {
    const auto sections = parse(presetText(kSpell18));
    ASSERT_EQ(sections.size(), 3u);
    // The 1.8 layout is kind, name, hex, with no empty lines.
    EXPECT_EQ(sections[0].header, "Field kind");
    EXPECT_EQ(sections[1].header, "Field name");
    EXPECT_EQ(sections[2].header, "Field hex");
    for (const ParsedSection& s : sections) EXPECT_EQ(s.emptyLinesBefore, 0) << s.header;

    // Ten float and four string fields; the other 153 of the 167 are integers.
    expectKinds(fullSection(sections[0], 167), {35, 70, 71, 72, 109, 110, 111, 163, 164, 165},
                {117, 126, 135, 144});
    expectHex(fullSection(sections[2], 167),
              {6, 7, 8, 9, 11, 19, 20, 21, 22, 122, 125, 131, 134, 143, 152, 158, 166});
}

TEST(Presets, Spell18Names) {
    // Only a sample of the 167 names is compared; fields left out of both lists are not checked.
    const auto names = fullSection(section(parse(presetText(kSpell18)), "Field name"), 167);
    expectNames(names, {
                           {0, "ID"},
                           {1, "school"},
                           {2, "category"},
                           {6, "attributes"},
                           {7, "attributesEx"},
                           {11, "targetssssss"},
                           {12, "TargetCreatureType"},
                           {16, "CastingTimeIndex"},
                           {21, "ChannelInterruptFlags"},
                           {22, "procFlags"},
                           {27, "spellLevel"},
                           {28, "duration ($d) [id number for S"},
                           {29, "powerType"},
                           {30, "manacost [or energy]"},
                           {31, "manaCostPerlevel"},
                           {33, "manaPerSecondPerLevel"},
                           {34, "rangeIndex"},
                           {35, "speed"},
                           {36, "modalNextSpell"},
                           {38, "Totem[1]"},
                           {39, "Totem[2]"},
                           {40, "Reagent[1]"},
                           {44, "Reagent[5]"},
                           {47, "Reagent[8]"},
                           {48, "ReagentCount[1]"},
                           {55, "ReagentCount[8]"},
                           {56, "EquippedItemClass"},
                           {57, "EquippedItemSubClass"},
                           {58, "SpellEffectNames($M1)"},
                           {60, "SpellEffectNames($M3)"},
                           {61, "EffectDieSides[1]"},
                           {63, "EffectDieSides[3]"},
                           {64, "EffectBaseDice[1]"},
                           {68, "EffectDicePerLevel[2]"},
                           {72, "EffectRealPointsPerLevel[3]"},
                           {73, "effectbase[3] ($s1)"},
                           {74, "effectbase[3] ($s2)"},
                           {75, "effectbase[3] ($s3)"},
                           {79, "EffectImplicitTargetA[1]"},
                           {84, "EffectImplicitTargetB[3]"},
                           {86, "EffectRadiusIndex[2]"},
                           {88, "EffectApplyAuraName[1]"},
                           {93, "EffectAmplitude[3]"},
                           {95, "Effectunknown[2]"},
                           {97, "EffectChainTarget[1]"},
                           {102, "EffectItemType[3]"},
                           {103, "EffectMiscValue[1]"},
                           {104, "craftskill"},
                           {105, "EffectMiscValue[3]"},
                           {106, "link_to_spell (train->learn)"},
                           {107, "casting_spell"},
                           {108, "EffectTriggerSpell[3]"},
                           {109, "EffectPointsPerComboPoint[1]"},
                           {111, "EffectPointsPerComboPoint[3]"},
                           {112, "SpellVisual"},
                           {113, "110"},
                           {114, "iconID"},
                           {115, "activeIconID"},
                           {116, "spellPriority"},
                           {117, "Name"},
                           {118, "NameAlt[1]"},
                           {124, "NameAlt[7]"},
                           {125, "NameFlags"},
                           {126, "Rank"},
                           {127, "RankAlt[1]"},
                           {133, "RankAlt[7]"},
                           {134, "RankFlags"},
                           {135, "Description"},
                           {136, "DescriptionAlt[1]"},
                           {142, "DescriptionAlt[7]"},
                           {143, "DescriptionFlags"},
                           {144, "BuffDescription"},
                           {145, "BuffDescriptionAlt[1]"},
                           {151, "BuffDescriptionAlt[7]"},
                           {152, "ManaCostPercentage"},
                           {153, "StartRecoveryCategory"},
                           {154, "StartRecoveryTime"},
                           {157, "SpellFamilyName"},
                       });
    // Fields with no name of their own, named by their number.
    expectNamedByNumber(
        names, {3, 4, 5, 8, 9, 10, 37, 76, 77, 78, 155, 156, 158, 159, 160, 161, 162, 163, 164, 165, 166});
}

TEST(Presets, Spell112Layout) {
    const auto sections = parse(presetText(kSpell112));
    ASSERT_EQ(sections.size(), 3u);
    // The 1.12 layout puts the names first and one empty line before each later section.
    EXPECT_EQ(sections[0].header, "Field name");
    EXPECT_EQ(sections[1].header, "Field kind");
    EXPECT_EQ(sections[2].header, "Field hex");
    EXPECT_EQ(sections[0].emptyLinesBefore, 0);
    EXPECT_EQ(sections[1].emptyLinesBefore, 1);
    EXPECT_EQ(sections[2].emptyLinesBefore, 1);

    std::set<int> strings;
    // Four blocks of eight string fields, such as 123 to 130; the field right after each block,
    // 131, 140, 149 and 158, carries hex 1.
    for (int first : {123, 132, 141, 150}) {
        for (int f = first; f < first + 8; ++f) strings.insert(f);
    }
    // Fourteen float fields; every field not in either set is an integer.
    expectKinds(fullSection(sections[1], 179),
                {40, 76, 77, 78, 100, 101, 102, 115, 116, 117, 169, 170, 171, 172}, strings);
    expectHex(fullSection(sections[2], 179),
              {6, 7, 8, 9, 12, 13, 15, 24, 25, 26, 27, 61, 62, 131, 140, 149, 158, 164, 166});
}

TEST(Presets, Spell112Names) {
    // Only a sample of the names is compared one by one; the loops below cover every field.
    const auto names = fullSection(section(parse(presetText(kSpell112)), "Field name"), 179);
    expectNames(names, {
                           {0, "ID"},
                           {1, "iRefID_Resistances"},
                           {2, "iRefID_SpellCategory"},
                           {4, "iRefID_SpellDispelType"},
                           {5, "iRefID_SpellMechanic"},
                           {8, "targets"},
                           {12, "iRefMask_SpellShapeshiftForm"},
                           {13, "iRefMask_SpellShapeshiftForm"},
                           {15, "iRefMask_CreatureType"},
                           {16, "iRefID_SpellFocusObject"},
                           {17, "caster_aura_state"},
                           {21, "iRefID_SpellCastTimes"},
                           {22, "category_recovery_time"},
                           {23, "recovery_time"},
                           {27, "proc_flags"},
                           {30, "level_max"},
                           {33, "iRefID_SpellDuration"},
                           {35, "mana_cost"},
                           {38, "mana_per_second_per_level"},
                           {39, "iRefID_SpellRange"},
                           {40, "projectile_speed"},
                           {42, "stack_amount"},
                           {43, "iRefID_Tool_1"},
                           {44, "iRefID_Tool_2"},
                           {45, "iRefID_Reagent_1"},
                           {52, "iRefID_Reagent_8"},
                           {53, "reagent_count_1"},
                           {60, "reagent_count_8"},
                           {61, "iRefMask_ItemClass"},
                           {62, "iRefMask_ItemSubClass"},
                           {64, "effect_1_id"},
                           {65, "effect_2_id"},
                           {66, "effect_3_id"},
                           {67, "effect_1_die_sides"},
                           {73, "effect_1_dice_per_level"},
                           {77, "effect_2_real_points_per_level"},
                           {79, "effect_1_base_points"},
                           {84, "effect_3_mechanic_id"},
                           {86, "effect_2_implicit_target_a"},
                           {90, "effect_3_implicit_target_b"},
                           {91, "effect_1_radius"},
                           {95, "effect_2_aura"},
                           {99, "effect_3_amplitude"},
                           {100, "effect_1_proc_value"},
                           {103, "effect_1_chain_target"},
                           {107, "effect_2_item_type"},
                           {110, "effect_2_misc_value"},
                           {114, "effect_3_trigger_spell"},
                           {115, "effect_1_proc_chance"},
                           {117, "effect_3_proc_chance"},
                           {118, "iRefID_SpellVisual"},
                           {120, "iRefID_SpellIcon"},
                           {121, "iRefID_SpellIcon"},
                           {122, "spell_priority"},
                           {123, "Name"},
                           {124, "NameAlt[1]"},
                           {130, "NameAlt[7]"},
                           {131, "NameFlags"},
                           {132, "Rank"},
                           {139, "RankAlt[7]"},
                           {140, "RankFlags"},
                           {141, "Description"},
                           {142, "DescriptionAlt[1]"},
                           {149, "DescriptionFlags"},
                           {150, "BuffDescription"},
                           {157, "BuffDescriptionAlt[7]"},
                           {158, "BuffDescriptionFlags"},
                           {159, "mana_cost_percent"},
                           {161, "start_recovery_time"},
                           {162, "affected_target_level"},
                           {163, "iRefID_ChrClasses"},
                           {165, "spell_targets"},
                           {167, "dmg_class"},
                           {170, "dmg_multiplier_1"},
                           {172, "dmg_multiplier_3"},
                           {176, "iRefID_TotemCategory_1"},
                           {177, "iRefID_TotemCategory_2"},
                           {178, "179"},
                       });

    // Exactly these eighteen fields are named "Unknown", and no other.
    const std::set<int> unknown{3, 6, 7, 9, 10, 11, 14, 19, 20, 63, 119, 164, 166, 168, 169, 173, 174, 175};
    std::set<std::string> effectNames;
    for (int f = 0; f < 179; ++f) {
        EXPECT_EQ(names[f] == "Unknown", unknown.contains(f)) << "field " << f << ": " << names[f];
        if (names[f].starts_with("effect_")) {
            // Effect names are found only in fields 64 to 117.
            EXPECT_TRUE(f >= 64 && f <= 117) << "field " << f;
            effectNames.insert(names[f]);
        }
    }
    // Fields 64 to 117 are 54 fields, so 54 distinct effect names means every field of that range
    // has an effect name and no two share one.
    EXPECT_EQ(effectNames.size(), 54u) << "each effect column has its own name";
}

}  // namespace
}  // namespace rokkel
