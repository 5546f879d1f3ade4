#include "table/fielddefinitions.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "util/files.h"
#include "util/inifile.h"
#include "util/numbers.h"
#include "util/text.h"

namespace rokkel {

std::string fieldKey(int field) {
    return "Field " + std::to_string(field);
}

std::optional<FieldSize> parseFieldSize(std::string_view text) {
    if (text == "4") return FieldSize{4, false};
    if (text == "2") return FieldSize{2, false};
    if (text == "1") return FieldSize{1, false};
    if (text == "u2") return FieldSize{2, true};
    if (text == "u1") return FieldSize{1, true};
    return std::nullopt;
}

std::string fieldSizeText(FieldSize size) {
    if (size.bytes == 4) return kSizeFour;
    return (size.isUnsigned ? "u" : "") + std::to_string(size.bytes);
}

std::uint8_t dataTypeOfKind(const std::string& kind) {
    if (kind == kKindInteger) return kDataTypeInteger;
    if (kind == kKindString) return kDataTypeString;
    if (kind == kKindFloat) return kDataTypeFloat;
    return kDataTypeNone;
}

void GetIniSettings(FieldDefinitionTable& table, int n, const std::filesystem::path& definitionFile) {
    IniFile ini = IniFile::parse(tryReadFileBytes(definitionFile).value_or(std::string()));
    auto read = [&](const char* section, int field) -> std::optional<std::string> {
        if (auto value = ini.value(section, fieldKey(field))) return std::string(unquoted(*value));
        return std::nullopt;
    };
    constexpr std::size_t kMaxNameLength = 2047;
    for (int f = 0; f < n; ++f) {
        TFieldTypesRecord& entry = table[static_cast<std::size_t>(f + 1)];
        entry.Index = f + 1;
        entry.Name = read(kSectionName, f).value_or(std::to_string(f));
        if (entry.Name.size() > kMaxNameLength) entry.Name.resize(kMaxNameLength);
        entry.Kind = read(kSectionKind, f).value_or(kKindInteger);
        std::int32_t hex = 0;
        if (auto text = read(kSectionHex, f)) hex = parseIntegerText(*text).value_or(0);
        entry.Hex = hex != 0 && entry.Kind == kKindInteger;
        entry.DataType = dataTypeOfKind(entry.Kind);
        entry.Size = read(kSectionSize, f).value_or(kSizeFour);
    }
    MakeFieldNamesUnique(table, n);
}

void MakeFieldNamesUnique(FieldDefinitionTable& table, int n) {
    // Names are compared in upper case as the user's locale has it, for the encoding the names are in:
    // UTF-8 when every name is well-formed UTF-8, otherwise the Windows code page. One encoding for the
    // whole table, since a definition file is written in one.
    bool utf8 = true;
    for (int c = 1; c <= n && utf8; ++c) utf8 = isValidUtf8(table[static_cast<std::size_t>(c)].Name);
    const TextEncoding encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    auto upperCase = [encoding](std::string_view name) { return upperCaseIn(name, encoding); };

    // Each entry, from the last column down, is compared with every other entry as it stands at that
    // moment, and takes " c<column>" once per match. Counting the upper-case names gives the same
    // answer as comparing every pair, without its cost on tables of thousands of fields.
    std::vector<std::string> upper(static_cast<std::size_t>(n + 1));
    std::unordered_map<std::string, int> count;
    count.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int c = 1; c <= n; ++c) {
        upper[static_cast<std::size_t>(c)] = upperCase(table[static_cast<std::size_t>(c)].Name);
        ++count[upper[static_cast<std::size_t>(c)]];
    }
    for (int k = n; k >= 1; --k) {
        std::string& u = upper[static_cast<std::size_t>(k)];
        const int matches = count[u] - 1;
        if (matches <= 0) continue;
        std::string& name = table[static_cast<std::size_t>(k)].Name;
        const std::string suffix = " c" + std::to_string(k);
        name.reserve(name.size() + suffix.size() * static_cast<std::size_t>(matches));
        for (int m = 0; m < matches; ++m) name += suffix;
        --count[u];
        u = upperCase(name);
        ++count[u];
    }
}

std::vector<FieldDefinition> definitionsOf(const FieldDefinitionTable& table, int n) {
    std::vector<FieldDefinition> fields;
    fields.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int c = 1; c <= n; ++c) {
        const auto& entry = table[static_cast<std::size_t>(c)];
        fields.push_back(FieldDefinition{entry.Name, entry.Kind, entry.Hex, entry.Size});
    }
    return fields;
}

void WriteDefinitionFile(const std::filesystem::path& definitionFile,
                         const std::vector<FieldDefinition>& fields, Progress& progress) {
    IniFile ini = IniFile::parse(tryReadFileBytes(definitionFile).value_or(std::string()));
    // The sizes of an all-four-byte table are written only over sizes given before, so that its file
    // stays as it always was.
    const bool sizes = std::as_const(ini).findSection(kSectionSize) ||
                       std::any_of(fields.begin(), fields.end(),
                                   [](const FieldDefinition& field) { return field.size != kSizeFour; });
    progress.setMaximum(static_cast<int>(fields.size()));
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::string key = fieldKey(static_cast<int>(f));
        ini.setValue(kSectionName, key, fields[f].name);
        ini.setValue(kSectionKind, key, fields[f].kind);
        ini.setValue(kSectionHex, key, fields[f].hex ? "1" : "0");
        if (sizes) ini.setValue(kSectionSize, key, fields[f].size);
        progress.setPosition(static_cast<int>(f + 1));
    }
    writeFileSafely(definitionFile, ini.text());
}

}  // namespace rokkel
