#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/progress.h"

namespace rokkel {

inline constexpr int kMaxFields = 2000;

inline constexpr std::uint8_t kDataTypeNone = 0;
inline constexpr std::uint8_t kDataTypeString = 1;
inline constexpr std::uint8_t kDataTypeInteger = 3;
inline constexpr std::uint8_t kDataTypeFloat = 6;

inline constexpr const char* kKindInteger = "ftInteger";
inline constexpr const char* kKindString = "ftString";
inline constexpr const char* kKindFloat = "ftFloat";

inline constexpr const char* kSectionName = "Field name";
inline constexpr const char* kSectionKind = "Field kind";
inline constexpr const char* kSectionHex = "Field hex";
// Only for tables with fields of one or two bytes: each field's width in the record (see FieldSize).
inline constexpr const char* kSectionSize = "size";
inline constexpr const char* kSizeFour = "4";

// One column's definition; entry c of the table describes grid column c, that is field c - 1.
struct TFieldTypesRecord {
    std::int32_t Index = 0;
    std::string Name;
    std::string Kind;
    std::uint8_t DataType = kDataTypeNone;
    bool Hex = false;
    // The field's width as the definition file gives it, kept as read ("4" when it gives none); the
    // reader places the fields by these when they add up to the record size.
    std::string Size = kSizeFour;
};

// A field's width in the record: "4", "2" or "1" bytes; "u2" and "u1" are unsigned fields of two and one
// bytes (the others show signed values, as four-byte integers do).
struct FieldSize {
    int bytes = 4;
    bool isUnsigned = false;
    bool operator==(const FieldSize&) const = default;
};
// Nothing for a text that is none of the five.
std::optional<FieldSize> parseFieldSize(std::string_view text);
std::string fieldSizeText(FieldSize size);

// The data type code of a kind name; kDataTypeNone for a name that is none of the three.
std::uint8_t dataTypeOfKind(const std::string& kind);

// Entries 0..2000; entry 0 is never filled.
using FieldDefinitionTable = std::array<TFieldTypesRecord, kMaxFields + 1>;

// Fills entries 1..n from the definition file (missing file or keys take the defaults: the field number,
// "ftInteger", no hex), then makes the names unique.
void GetIniSettings(FieldDefinitionTable& table, int n, const std::filesystem::path& definitionFile);

// Appends " c" + k to entry k once for every other column whose name equals it without regard to case,
// going from the last column to the first, so in a group of equal names the lowest column keeps its name.
// Case is folded for the names' encoding: UTF-8 when all of them are well-formed UTF-8, else Windows-1252
// (so "été" and "ÉTÉ" are the same name in either).
void MakeFieldNamesUnique(FieldDefinitionTable& table, int n);

struct FieldDefinition {
    std::string name;
    std::string kind;
    bool hex = false;
    std::string size = kSizeFour;
};

// The definitions of entries 1..n, in field order.
std::vector<FieldDefinition> definitionsOf(const FieldDefinitionTable& table, int n);

// Rewrites the three keys of each field in the definition file, keeping every line it does not touch. The
// "size" keys are written only when some field is not four bytes wide, or the file has them already.
void WriteDefinitionFile(const std::filesystem::path& definitionFile,
                         const std::vector<FieldDefinition>& fields, Progress& progress = noProgress());

std::string fieldKey(int field);

}  // namespace rokkel
