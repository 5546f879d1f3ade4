#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/fielddefinitions.h"

namespace rokkel {

// A client build, "1.12.1.5875": major, minor, patch, build number.
struct DbdBuild {
    std::array<std::uint32_t, 4> parts{};

    auto operator<=>(const DbdBuild&) const = default;
    std::string text() const;
    // Nothing when the text is not four numbers separated by dots.
    static std::optional<DbdBuild> parse(std::string_view text);
};

// A single build is a range from it to itself.
struct DbdBuildRange {
    DbdBuild from, to;
    bool contains(const DbdBuild& build) const { return from <= build && build <= to; }
    std::string text() const;
};

// One column of the COLUMNS block.
struct DbdColumn {
    std::string type;  // "int", "uint", "float", "string" or "locstring"
    std::string name;
    std::string foreignKey;  // "Table::Field", or empty
    bool verified = true;    // false when the name ends in "?"
};

// One field line of a version block.
struct DbdField {
    std::string name;
    int bits = 0;  // from <8> ... <64>; 0 when not given
    bool isUnsigned = false;
    int arraySize = 0;  // [n]; 0 when not an array
    bool nonInline = false;
    bool id = false;
    bool relation = false;
    int line = 0;
};

struct DbdVersion {
    std::vector<DbdBuildRange> builds;
    std::vector<std::string> layouts;
    std::string comment;
    std::vector<DbdField> fields;
    int line = 0;  // where the block starts

    bool hasBuild(const DbdBuild& build) const;
    // "1.12.0.5595-1.12.3.6141, 1.12.1.5875"; the layouts when the block names no build.
    std::string buildsText() const;
};

struct DbdFile {
    std::map<std::string, DbdColumn> columns;
    std::vector<DbdVersion> versions;
};

// Reads the text of a .dbd file. A line the format does not allow throws an Error naming its line.
DbdFile parseDbd(std::string_view text);

// One column of the table as a version block lays it out.
struct DbdTableField {
    std::string name;
    std::string kind;  // "ftInteger", "ftFloat" or "ftString"
    int size = 4;      // bytes in the record
    bool isUnsigned = false;  // <u8> and <u16>
};

// How many texts a locstring holds before its flags: 8 for builds before 2.1, 16 from 2.1 on.
inline constexpr int kLocalesBefore21 = 8;
inline constexpr int kLocalesFrom21 = 16;
// The locale names of a locstring's texts, in record order.
const std::vector<std::string>& locstringLocales(int count);

// The fields of a version block in record order: arrays as Name_1 ... Name_n, locstrings as one text per
// locale (Name_enUS ...) and Name_flags, a 64-bit field as Name_lo and Name_hi; fields that are not in
// the record ($noninline$) are left out. A locstring column named "X_lang" gives X_enUS ... X_flags.
std::vector<DbdTableField> expandVersion(const DbdFile& file, const DbdVersion& version, int locales);

// A version block that fits a table, with its fields.
struct DbdChoice {
    const DbdVersion* version = nullptr;
    int locales = kLocalesFrom21;
    std::vector<DbdTableField> fields;
    std::string label() const;  // the builds, for a list the user chooses from
};

// The version blocks whose fields give fieldCount fields of recordSize bytes in all, in file order.
// With a build, only the blocks that name it are tried and its locstrings are those of that build.
// Throws an Error, naming the file (source) and every size tried, when none fits.
std::vector<DbdChoice> matchingVersions(const DbdFile& file, std::uint32_t fieldCount,
                                        std::uint32_t recordSize, const std::optional<DbdBuild>& build,
                                        const std::string& source);

// The .dbd file for a table: path itself when it is a file, else the file in the folder path whose name
// is baseName + ".dbd" in any letter case (the exact case preferred). Throws when there is none.
std::filesystem::path findDbdFile(const std::filesystem::path& path, const std::string& baseName);

// A table's .dbd file, read, and the blocks of it that fit the table.
struct DbdLookup {
    std::filesystem::path path;
    std::unique_ptr<DbdFile> file;  // the choices point into it
    std::vector<DbdChoice> choices;
};

// Finds the .dbd file for the table baseName (fileOrFolder: the file itself or a folder holding it),
// reads it and picks the blocks that fit fieldCount fields of recordSize bytes (see matchingVersions).
DbdLookup lookUpDbd(const std::filesystem::path& fileOrFolder, const std::string& baseName,
                    std::uint32_t fieldCount, std::uint32_t recordSize, const std::optional<DbdBuild>& build);

// The "size" text of a field of a choice: "4", or "1", "u1", "2", "u2" for the smaller ones.
std::string sizeTextOf(const DbdTableField& field);

// The definitions a choice gives: its names, kinds and sizes, no hex.
std::vector<FieldDefinition> definitionsOfChoice(const DbdChoice& choice);

// Fills entries 1..n of the definition table (names, kinds, sizes) from a choice of n fields, then makes
// the names unique.
void fillDefinitions(FieldDefinitionTable& table, const DbdChoice& choice);

}  // namespace rokkel
