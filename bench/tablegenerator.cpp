/*
 * Builds a reproducible table in the DBC layout, a 20-byte header, fixed-size records of 32-bit
 * little-endian cells and a string block, along with a definition text naming each field, its kind
 * and whether it is shown in hex. spellLikeColumns gives each column a role. makeSpellLikeTable
 * then fills every cell from one seeded Random, row by row and column by column, and stores
 * strings once in a StringBlock. It writes the string block's size into the header only at the
 * end. writeSpellLikeTable writes the table and its definition file side by side.
 */
#include "tablegenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace rokkel::bench {

namespace {

// SplitMix64: tiny, and unlike the standard distributions it gives the same numbers with every library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        // Each call advances the state by a fixed step and mixes it, so the sequence depends only
        // on the seed.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Takes the upper half of the 64 bits.
    std::uint32_t bits32() { return static_cast<std::uint32_t>(next() >> 32); }
    // 0 .. n - 1 (n > 0).
    std::uint32_t below(std::uint32_t n) {
        // Scales 32 random bits into [0, n) by a multiply and shift rather than a modulo: n = 16
        // gives the top four bits.
        return static_cast<std::uint32_t>((std::uint64_t{bits32()} * n) >> 32);
    }
    std::int32_t between(std::int32_t low, std::int32_t high) {
        // Inclusive on both ends: between(-5, 5) draws below(11), 0 to 10, then adds -5.
        return low + static_cast<std::int32_t>(below(static_cast<std::uint32_t>(high - low + 1)));
    }
    // True with p chances in 100; percent(0) is never true and percent(100) always.
    bool percent(std::uint32_t p) { return below(100) < p; }
    // [0, 1) with 24 bits, exact in a float.
    double fraction() { return static_cast<double>(next() >> 40) / 16777216.0; }

private:
    std::uint64_t state_;
};

// Fixed so every run yields the same bytes; changing it, or the order of any draws, changes every
// value after that point.
constexpr std::uint64_t kSeed = 0x526F6B6B656C3031ull;

// Roles for the non-ID columns, repeated in order: column f takes entry (f - 1) mod 16.
constexpr std::array kNumericCycle{
    ColumnRole::SmallInt, ColumnRole::Flags,       ColumnRole::MediumInt,   ColumnRole::MostlyZero,
    ColumnRole::Float,    ColumnRole::SignedSmall, ColumnRole::LargeSigned, ColumnRole::Flags,
    ColumnRole::Float,    ColumnRole::RecordLink,  ColumnRole::SmallInt,    ColumnRole::MostlyZero,
    ColumnRole::Float,    ColumnRole::Mask,        ColumnRole::MediumInt,   ColumnRole::MostlyZero,
};

// Localised texts in real tables are mostly empty columns next to the one language that is filled.
constexpr std::array kStringGroup{
    ColumnRole::RepeatedName, ColumnRole::EmptyString, ColumnRole::EmptyString,     ColumnRole::EmptyString,
    ColumnRole::RepeatedRank, ColumnRole::EmptyString, ColumnRole::EmptyString,     ColumnRole::EmptyString,
    ColumnRole::UniqueText,   ColumnRole::EmptyString, ColumnRole::SometimesUnique, ColumnRole::EmptyString,
};

// Gives the column name before its "_index" suffix.
const char* baseName(ColumnRole role) {
    switch (role) {
        case ColumnRole::Id:
            return "ID";
        case ColumnRole::SmallInt:
            return "Level";
        case ColumnRole::MediumInt:
            return "Value";
        case ColumnRole::MostlyZero:
            return "Reagent";
        case ColumnRole::SignedSmall:
            return "Modifier";
        case ColumnRole::LargeSigned:
            return "Seed";
        case ColumnRole::RecordLink:
            return "Trigger";
        case ColumnRole::Flags:
            return "Attributes";
        case ColumnRole::Mask:
            return "Mask";
        case ColumnRole::Float:
            return "Amount";
        case ColumnRole::RepeatedName:
            return "Name";
        case ColumnRole::RepeatedRank:
            return "Rank";
        case ColumnRole::UniqueText:
            return "Description";
        case ColumnRole::SometimesUnique:
            return "Tooltip";
        case ColumnRole::EmptyString:
            return "Locale";
    }
    return "Field";
}

// Decides which roles are stored as string-block offsets and declared ftString.
bool isString(ColumnRole role) {
    return role == ColumnRole::RepeatedName || role == ColumnRole::RepeatedRank ||
           role == ColumnRole::UniqueText || role == ColumnRole::SometimesUnique ||
           role == ColumnRole::EmptyString;
}

constexpr std::array<std::string_view, 12> kSchools{"Fire",  "Frost", "Arcane", "Shadow", "Holy", "Nature",
                                                    "Storm", "Blood", "Iron",   "Swift",  "Void", "Stone"};
constexpr std::array<std::string_view, 24> kNouns{"Bolt",  "Nova",    "Shield", "Strike", "Ward",     "Blast",
                                                  "Touch", "Word",    "Ray",    "Burst",  "Aura",     "Totem",
                                                  "Trap",  "Shot",    "Cleave", "Roar",   "Blessing", "Curse",
                                                  "Rune",  "Barrier", "Lance",  "Storm",  "Mending",  "Step"};
constexpr std::array<std::string_view, 8> kStats{"Strength", "Agility", "Stamina", "Intellect",
                                                 "Spirit",   "armor",   "speed",   "attack power"};

// Written out because std::pow may differ in the last bit between libraries.
constexpr std::array kLarge{1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12,
                            1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};
constexpr std::array kTiny{1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12};
constexpr std::array kKnownFloats{0.1f, 1.1f, 1.5f, 100.0f, 123456.789f, 1e20f, 0.0001f, 3.5f, 0.5f, 2.0f};

// Picks one of ten cases: zeros two times in ten, whole numbers to 1000, quarters from -10 to 10,
// fractions below one two times in ten, large and tiny magnitudes, negatives to -1000, or a fixed
// value from kKnownFloats.
float floatValue(Random& random) {
    switch (random.below(10)) {
        case 0:
        case 1:
            return 0.0f;
        case 2:
            return static_cast<float>(random.between(1, 1000));
        case 3:
            return static_cast<float>(random.between(-40, 40)) / 4.0f;
        case 4:
        case 5:
            return static_cast<float>(random.fraction());
        case 6:
            // The fraction scales each power by 1 to under 2, so with 1e20 a value can reach just
            // below 2e20.
            return static_cast<float>((1.0 + random.fraction()) * kLarge[random.below(kLarge.size())]);
        case 7:
            return static_cast<float>((1.0 + random.fraction()) * kTiny[random.below(kTiny.size())]);
        case 8:
            return -static_cast<float>(random.fraction() * 1000.0);
        default:
            return kKnownFloats[random.below(kKnownFloats.size())];
    }
}

// Thirty in a hundred are zero, five all bits, five the top bit alone; the rest set one to four
// random bits, and a repeated position leaves fewer set.
std::uint32_t flagsValue(Random& random) {
    std::uint32_t p = random.below(100);
    if (p < 30) return 0;
    if (p < 35) return 0xFFFFFFFFu;
    if (p < 40) return 0x80000000u;
    std::uint32_t flags = 0;
    for (std::uint32_t bits = 1 + random.below(4); bits > 0; --bits) flags |= 1u << random.below(32);
    return flags;
}

std::string repeatedName(Random& random) {
    // Half the rows share a handful of names; the rest spread over the whole pool.
    std::uint32_t pick = random.percent(50) ? random.below(8) : random.below(kSchools.size() * kNouns.size());
    // The low part of pick chooses the school and the high part the noun; the shared picks 0 to 7
    // all divide to 0, so they name eight schools with the first noun.
    std::string name(kSchools[pick % kSchools.size()]);
    name += ' ';
    name += kNouns[pick / kSchools.size()];
    return name;
}

std::string repeatedRank(Random& random) {
    // About four rows in ten get an empty rank, stored as offset 0.
    if (random.percent(40)) return {};
    std::uint32_t rank = random.below(15);
    // A draw of 14 gives "Passive"; 0 to 13 give "Rank 1" to "Rank 14".
    return rank == 14 ? std::string("Passive") : "Rank " + std::to_string(rank + 1);
}

// The record number at the end keeps the text distinct in every row, so each adds new bytes to the
// block.
std::string uniqueText(Random& random, int record) {
    std::string text = "Hurls ";
    text += kSchools[random.below(kSchools.size())];
    text += ' ';
    text += kNouns[random.below(kNouns.size())];
    text += " for $s1 over $d. #";
    text += std::to_string(record + 1);
    text += '.';
    return text;
}

std::string sometimesUnique(Random& random, int record) {
    // Only about half the rows get a text, and a filled text is distinct per row.
    if (random.percent(50)) return {};
    std::string text = "Raises ";
    text += kStats[random.below(kStats.size())];
    text += " by $s1 (#";
    text += std::to_string(record + 1);
    text += ").";
    return text;
}

// Appends the value lowest byte first.
void appendU32(std::string& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    out.append(bytes, 4);
}

// Overwrites four bytes at at in place, lowest first, so the string needs at least at + 4 bytes
// already.
void putU32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k)
        out[at + static_cast<std::size_t>(k)] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

// The string block: a zero byte, then each distinct non-empty string once, in order of first use.
class StringBlock {
public:
    // The leading zero byte is what offset 0 points at, so an empty string needs no bytes of its
    // own.
    StringBlock() : block_(1, '\0') {}

    std::uint32_t offsetOf(std::string text) {
        if (text.empty()) return 0;
        // try_emplace keeps the first offset for a repeated text: after "Fire Bolt" takes offset 1
        // the block is 11 bytes, the next new text lands at 11, and "Fire Bolt" again still
        // returns 1.
        auto [it, added] = offsets_.try_emplace(std::move(text), static_cast<std::uint32_t>(block_.size()));
        if (added) {
            block_ += it->first;
            block_ += '\0';
        }
        return it->second;
    }
    const std::string& bytes() const { return block_; }

private:
    std::string block_;
    std::unordered_map<std::string, std::uint32_t> offsets_;
};

// Builds three sections, field names, kinds and hex flags, each with one "Field N=value" line per
// column, CRLF endings and a blank line after the section.
std::string definitionText(const std::vector<GeneratedColumn>& columns) {
    auto section = [&](const char* name, auto valueOf) {
        std::string out = "[";
        out += name;
        out += "]\r\n";
        for (std::size_t f = 0; f < columns.size(); ++f) {
            out += "Field " + std::to_string(f) + "=";
            out += valueOf(columns[f]);
            out += "\r\n";
        }
        out += "\r\n";
        return out;
    };
    return section("Field name", [](const GeneratedColumn& c) { return c.name; }) +
           section("Field kind", [](const GeneratedColumn& c) { return c.kind; }) +
           section("Field hex", [](const GeneratedColumn& c) { return std::string(c.hex ? "1" : "0"); });
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The check after close catches a failed open, write or flush alike.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// Column 0 is always the ID; the rest follow kNumericCycle, then a run of the string roles
// replaces part of them.
std::vector<GeneratedColumn> spellLikeColumns(int fields) {
    if (fields < 1) throw std::invalid_argument("a generated table needs at least one field");
    std::vector<ColumnRole> roles(static_cast<std::size_t>(fields));
    roles[0] = ColumnRole::Id;
    for (int f = 1; f < fields; ++f)
        roles[static_cast<std::size_t>(f)] =
            kNumericCycle[static_cast<std::size_t>(f - 1) % kNumericCycle.size()];
    // Up to 12 string columns, but never the ID column: with one field the group is empty.
    const int groupSize = std::min(static_cast<int>(kStringGroup.size()), fields - 1);
    // Puts the group about three fifths in, moved back so it fits: 20 fields give size 12 and
    // start min(12, 8) = 8, covering columns 8 to 19, while 5 fields give size 4 and start 1.
    const int groupStart = std::max(1, std::min(fields * 3 / 5, fields - groupSize));
    for (int k = 0; k < groupSize; ++k)
        roles[static_cast<std::size_t>(groupStart + k)] = kStringGroup[static_cast<std::size_t>(k)];

    std::vector<GeneratedColumn> columns;
    columns.reserve(roles.size());
    for (int f = 0; f < fields; ++f) {
        const ColumnRole role = roles[static_cast<std::size_t>(f)];
        GeneratedColumn column;
        column.role = role;
        column.name = baseName(role);
        // The index suffix keeps names distinct, as one role repeats, for example "Level_1" and
        // "Level_11".
        if (role != ColumnRole::Id) column.name.append("_").append(std::to_string(f));
        column.kind = isString(role) ? "ftString" : role == ColumnRole::Float ? "ftFloat" : "ftInteger";
        // Only Flags and Mask columns are marked for hex display.
        column.hex = role == ColumnRole::Flags || role == ColumnRole::Mask;
        columns.push_back(std::move(column));
    }
    return columns;
}

GeneratedTable makeSpellLikeTable(int records, int fields) {
    // Zero records are allowed: the file is then the header and a one-byte string block.
    if (records < 0) throw std::invalid_argument("a generated table cannot have fewer than no records");
    const auto columns = spellLikeColumns(fields);
    // Every cell takes four bytes, whatever its role.
    const std::size_t recordSize = 4 * columns.size();

    GeneratedTable table;
    std::string& dbc = table.dbc;
    // The reserve guesses 64 string bytes per record, and the string block may grow past it.
    dbc.reserve(20 + static_cast<std::size_t>(records) * recordSize + 64 * static_cast<std::size_t>(records));
    appendU32(dbc, 0x43424457u);  // "WDBC"
    appendU32(dbc, static_cast<std::uint32_t>(records));
    appendU32(dbc, static_cast<std::uint32_t>(fields));
    appendU32(dbc, static_cast<std::uint32_t>(recordSize));
    appendU32(dbc, 0);  // the string block size, known at the end

    Random random(kSeed);
    StringBlock strings;
    // Values are drawn row by row and column by column from one Random, so the bytes depend on
    // that order as well as on the seed.
    for (int i = 0; i < records; ++i) {
        for (const GeneratedColumn& column : columns) {
            std::uint32_t value = 0;
            switch (column.role) {
                case ColumnRole::Id:
                    value = static_cast<std::uint32_t>(i + 1);
                    break;
                case ColumnRole::SmallInt:
                    // Most values are under 16, with an occasional one up to 999.
                    value = random.percent(95) ? random.below(16) : random.below(1000);
                    break;
                case ColumnRole::MediumInt:
                    value = random.below(100001);
                    break;
                case ColumnRole::MostlyZero:
                    value = random.percent(90) ? 0 : 1 + random.below(5000);
                    break;
                case ColumnRole::SignedSmall:
                    // The cast turns -1 and other negative values into their two's-complement
                    // bits, -1 into 0xFFFFFFFF.
                    value = static_cast<std::uint32_t>(random.percent(40) ? -1 : random.between(-5, 5));
                    break;
                case ColumnRole::LargeSigned:
                case ColumnRole::Mask:
                    value = random.bits32();
                    break;
                case ColumnRole::RecordLink:
                    // Links are zero seven times in ten, otherwise an ID from 1 to records, as IDs
                    // run from 1.
                    value = random.percent(70) ? 0 : 1 + random.below(static_cast<std::uint32_t>(records));
                    break;
                case ColumnRole::Flags:
                    value = flagsValue(random);
                    break;
                case ColumnRole::Float:
                    // Stores the float's bit pattern unchanged in the cell.
                    value = std::bit_cast<std::uint32_t>(floatValue(random));
                    break;
                case ColumnRole::RepeatedName:
                    value = strings.offsetOf(repeatedName(random));
                    break;
                case ColumnRole::RepeatedRank:
                    value = strings.offsetOf(repeatedRank(random));
                    break;
                case ColumnRole::UniqueText:
                    value = strings.offsetOf(uniqueText(random, i));
                    break;
                case ColumnRole::SometimesUnique:
                    value = strings.offsetOf(sometimesUnique(random, i));
                    break;
                case ColumnRole::EmptyString:
                    value = 0;
                    break;
            }
            appendU32(dbc, value);
        }
    }
    // Fills the header field left as zero now that the block is complete.
    putU32(dbc, 16, static_cast<std::uint32_t>(strings.bytes().size()));
    dbc += strings.bytes();

    table.definitions = definitionText(columns);
    return table;
}

// Cuts the name at its first dot: "Spell.dbc" becomes "Spell.ini", and a name without a dot keeps
// it whole before ".ini".
std::filesystem::path definitionFileBeside(const std::filesystem::path& dbc) {
    std::string name = dbc.filename().string();
    name = name.substr(0, name.find('.'));
    return dbc.parent_path() / (name + ".ini");
}

// Builds the whole table in memory before writing, and returns the path of the definition file.
std::filesystem::path writeSpellLikeTable(const std::filesystem::path& dbc, int records, int fields) {
    const GeneratedTable table = makeSpellLikeTable(records, fields);
    const std::filesystem::path ini = definitionFileBeside(dbc);
    // If the table file cannot be written, writeFile throws before the definition file is touched.
    writeFile(dbc, table.dbc);
    writeFile(ini, table.definitions);
    return ini;
}

}  // namespace rokkel::bench
