/*
 * Turns what the new table dialog collects into a new table. A typed field count or a definition
 * file becomes a vector of field definitions, and every refusal is thrown as an Error at that
 * stage. The same vector then fills entries 1..n of the field definition table and builds the
 * one-row grid, so callers build it first and apply it only after nothing more can fail. The base
 * name and path of the new table come from a running number and the folder of the previous path.
 */
#include "fields/newtable.h"

#include <algorithm>

#include "table/tablepaths.h"
#include "util/error.h"
#include "util/files.h"
#include "util/inifile.h"
#include "util/numbers.h"
#include "util/text.h"

namespace rokkel {

namespace {

// True only for a non-empty run of ASCII digits, so signs, blanks and "" are all refused.
bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The field number of a "Field N" key as the definition loader looks it up (canonical decimal N).
std::optional<long long> fieldNumberOfKey(std::string_view key) {
    constexpr std::string_view prefix = "Field ";
    // The key must be longer than "Field " and start with it in any case, so "field 3" counts but
    // a bare "Field " does not.
    if (key.size() <= prefix.size() || !equalsIgnoringCase(key.substr(0, prefix.size()), prefix))
        return std::nullopt;
    const std::string_view digits = key.substr(prefix.size());
    // Leading zeros are refused because the loader looks keys up by canonical decimal: "Field 07"
    // yields nothing, while "Field 0" and "Field 70" pass.
    if (!isDigits(digits) || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    // Anything this long is far past the capacity anyway.
    if (digits.size() > 12) return 1'000'000'000'000LL;
    // At most 12 digits reach here, so std::stoll cannot overflow.
    return std::stoll(std::string(digits));
}

}  // namespace

// The trimmed text is parsed with its sign, and the sign is skipped only for the all-digits test,
// so "12a" or "1 2" get the not-a-valid-integer message.
int newTableFieldCount(std::string_view text) {
    const std::string_view trimmed = trimBlanks(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    std::optional<std::int32_t> value;
    if (isDigits(digits)) value = parseIntegerText(trimmed);
    if (!value) throw Error(notValidIntegerMessage(text));
    // Zero is allowed and gives a table with only the Index column.
    if (*value < 0 || *value > kMaxFields)
        throw Error("'" + std::string(text) + "' is not a valid field count: a table has 0 to " +
                    std::to_string(kMaxFields) + " fields.");
    return *value;
}

// For n = 3: fields "1", "2" and "3", each ftInteger and not hex; n = 0 gives an empty vector.
std::vector<FieldDefinition> defaultNewTableFields(int n) {
    std::vector<FieldDefinition> fields;
    for (int c = 1; c <= n; ++c) fields.push_back(FieldDefinition{std::to_string(c), kKindInteger, false});
    return fields;
}

std::vector<FieldDefinition> newTableFieldsFromDefinitionFile(const std::filesystem::path& file) {
    if (file.empty()) throw Error("Choose the definition file (*.ini) to import the fields from.");
    const IniFile ini = IniFile::parse(readFileBytes(file));
    long long count = 0;
    // Example: "Field 0" and "Field 4" under names and "Field 6" under hex give count 7. Keys
    // without a value, keys that fail fieldNumberOfKey and missing sections add nothing.
    for (const char* name : {kSectionName, kSectionKind, kSectionHex}) {
        const IniFile::Section* section = ini.findSection(name);
        if (!section) continue;
        for (const IniFile::Entry& entry : section->entries)
            if (auto field = fieldNumberOfKey(entry.key); field && entry.hasValue)
                count = std::max(count, *field + 1);
    }
    if (count == 0) throw Error("\"" + displayPath(file) + "\" holds no field definitions.");
    // The 12-digit cap value from fieldNumberOfKey always ends here, since it is far above
    // kMaxFields.
    if (count > kMaxFields)
        throw Error("\"" + displayPath(file) + "\" describes " + std::to_string(count) +
                    " fields; a table has at most " + std::to_string(kMaxFields) + ".");
    auto table = std::make_unique<FieldDefinitionTable>();
    // GetIniSettings fills the first count entries from the file, and definitionsOf copies them
    // back out as the returned vector.
    GetIniSettings(*table, static_cast<int>(count), file);
    return definitionsOf(*table, static_cast<int>(count));
}

void setNewTableDefinitions(FieldDefinitionTable& table, const std::vector<FieldDefinition>& fields) {
    // Field f goes to entry f + 1, so entry 0 is never written here, and fields past kMaxFields
    // are dropped.
    for (std::size_t f = 0; f < fields.size() && f < static_cast<std::size_t>(kMaxFields); ++f) {
        TFieldTypesRecord& entry = table[f + 1];
        entry.Index = static_cast<std::int32_t>(f + 1);
        entry.Name = fields[f].name;
        entry.Kind = fields[f].kind;
        // DataType is derived from the kind so that the two cannot disagree.
        entry.DataType = dataTypeOfKind(fields[f].kind);
        entry.Hex = fields[f].hex;
        entry.Size = kSizeFour;  // a new table is written four bytes a field
    }
}

std::unique_ptr<TableGrid> newTableGrid(const std::vector<FieldDefinition>& fields) {
    // Column 0 holds the Index, so two fields make a 3 × 2 grid: row 0 has the captions, row 1 has
    // the data.
    const int columns = static_cast<int>(fields.size()) + 1;
    auto grid = std::make_unique<TableGrid>(columns, 2);
    grid->setText(0, 0, "Index");
    grid->setText(0, 1, "0");
    for (int c = 1; c < columns; ++c) {
        const FieldDefinition& field = fields[static_cast<std::size_t>(c - 1)];
        grid->setText(c, 0, field.name);
        grid->setText(c, 1, field.kind == kKindString ? "" : "0");
    }
    return grid;
}

// Number 3 gives "Custom3".
std::string newTableBaseName(int newTableNumber) {
    return "Custom" + std::to_string(newTableNumber);
}

std::string newTablePath(std::string_view previousPath, std::string_view baseName) {
    return (folderOf(previousPath) / (std::string(baseName) + ".dbc")).string();
}

}  // namespace rokkel
