/*
 * Reads a .dbd table description and finds the record layouts in it that fit a table of known
 * shape. parseDbd walks the lines as a small state machine: one COLUMNS block naming each column's
 * type, then version blocks separated by blank lines, each holding BUILD, LAYOUT and COMMENT lines
 * and field lines. matchingVersions expands each block with expandVersion into flat
 * four-byte-or-smaller fields and keeps the layouts whose field count and byte total match.
 * lookUpDbd chains file lookup, reading, parsing and matching, and definitionsOfChoice or
 * fillDefinitions turn a chosen layout into field definitions. Every failure surfaces as an Error.
 */
#include "table/dbdfile.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>

#include "util/error.h"
#include "util/files.h"
#include "util/text.h"

namespace rokkel {

namespace {

// Every parse error goes through here, so each message carries the 1-based line number;
// [[noreturn]] lets callers continue without a return after the call.
[[noreturn]] void lineError(int line, const std::string& what) {
    throw Error("Line " + std::to_string(line) + " of the .dbd file: " + what);
}

// Accepts only a whole unsigned decimal: "32" gives 32, while "", "3x", "-1" and anything past 32
// bits (from_chars reports out of range) give nullopt.
std::optional<std::uint32_t> number(std::string_view text) {
    std::uint32_t value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The items of a comma-separated list, each without surrounding blanks; empty items dropped.
std::vector<std::string_view> listItems(std::string_view text) {
    // For "a, ,b," this yields {"a", "b"}: the blank middle item and the empty tail after the last
    // comma are both dropped.
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = trimBlanks(text.substr(0, comma));
        if (!item.empty()) items.push_back(item);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return items;
}

// The line without a trailing "// comment".
std::string_view withoutComment(std::string_view line) {
    // Cuts at the first "//" anywhere on the line and trims the rest, so a line that is only a
    // comment comes back empty.
    const auto slashes = line.find("//");
    return trimBlanks(slashes == std::string_view::npos ? line : line.substr(0, slashes));
}

// "KEYWORD rest": the rest when the line starts with the keyword as a whole word.
std::optional<std::string_view> keywordRest(std::string_view line, std::string_view keyword) {
    // "BUILD 1.0" yields "1.0" and a bare "BUILD" yields an empty rest, but "BUILDS" is rejected
    // because the keyword must be followed by a blank or the line's end.
    if (!line.starts_with(keyword)) return std::nullopt;
    const std::string_view rest = line.substr(keyword.size());
    if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t') return std::nullopt;
    return trimBlanks(rest);
}

// Any character except the ones that open a size, an array or an annotation, a blank, or the
// unverified mark counts as part of a name.
bool isNameChar(char c) {
    return c != '<' && c != '[' && c != '$' && c != ' ' && c != '\t' && c != '?';
}

// The type is the run of leading lowercase letters; for "int<Map::ID> MapID?" this gives type
// "int", foreign key "Map::ID", name "MapID" and verified false.
DbdColumn parseColumn(std::string_view line, int lineNumber) {
    DbdColumn column;
    std::size_t at = 0;
    while (at < line.size() && line[at] >= 'a' && line[at] <= 'z') ++at;
    column.type = std::string(line.substr(0, at));
    static const std::set<std::string> kTypes{"int", "uint", "float", "string", "locstring"};
    if (!kTypes.contains(column.type))
        lineError(lineNumber,
                  "\"" + column.type + "\" is not a column type (int, uint, float, string, locstring).");
    if (at < line.size() && line[at] == '<') {
        const auto close = line.find('>', at);
        if (close == std::string_view::npos) lineError(lineNumber, "a foreign key lacks its \">\".");
        column.foreignKey = std::string(line.substr(at + 1, close - at - 1));
        at = close + 1;
    }
    // Blanks between the type or key and the name are allowed here, unlike in field lines.
    std::string_view name = trimBlanks(line.substr(at));
    if (name.ends_with('?')) {
        column.verified = false;
        name.remove_suffix(1);
    }
    if (name.empty() || !std::all_of(name.begin(), name.end(), isNameChar))
        lineError(lineNumber, "the column has no name, or its name holds blanks or signs.");
    column.name = std::string(name);
    return column;
}

// Parses "$annotations$Name<size>[count]$annotations$" with every part but the name optional;
// "$id$ID<u32>" gives id true, 32 bits and isUnsigned true.
DbdField parseField(std::string_view line, int lineNumber) {
    DbdField field;
    field.line = lineNumber;
    // Unknown annotation words are ignored, and repeating one is harmless.
    auto annotations = [&](std::string_view text) {
        for (std::string_view item : listItems(text)) {
            if (item == "noninline") field.nonInline = true;
            if (item == "id") field.id = true;
            if (item == "relation") field.relation = true;
        }
    };
    std::size_t at = 0;
    if (!line.empty() && line[0] == '$') {
        const auto close = line.find('$', 1);
        if (close == std::string_view::npos) lineError(lineNumber, "an annotation lacks its closing \"$\".");
        annotations(line.substr(1, close - 1));
        at = close + 1;
    }
    const std::size_t nameStart = at;
    while (at < line.size() && isNameChar(line[at])) ++at;
    field.name = std::string(line.substr(nameStart, at - nameStart));
    if (field.name.empty()) lineError(lineNumber, "the field has no name.");
    if (at < line.size() && line[at] == '<') {
        const auto close = line.find('>', at);
        if (close == std::string_view::npos) lineError(lineNumber, "a size lacks its \">\".");
        std::string_view size = line.substr(at + 1, close - at - 1);
        // A leading "u" marks the size unsigned, so "<u16>" gives 16 bits, unsigned.
        if (size.starts_with('u')) {
            field.isUnsigned = true;
            size.remove_prefix(1);
        }
        const auto bits = number(size);
        if (!bits || (*bits != 8 && *bits != 16 && *bits != 32 && *bits != 64))
            lineError(lineNumber, "the size <" + std::string(line.substr(at + 1, close - at - 1)) +
                                      "> is none of 8, 16, 32 and 64.");
        field.bits = static_cast<int>(*bits);
        at = close + 1;
    }
    if (at < line.size() && line[at] == '[') {
        const auto close = line.find(']', at);
        // A missing "]" and a count that is not a number both end in the same error; counts above
        // kMaxFields are rejected too.
        const auto count =
            close == std::string_view::npos ? std::nullopt : number(line.substr(at + 1, close - at - 1));
        if (!count || *count == 0 || *count > static_cast<std::uint32_t>(kMaxFields))
            lineError(lineNumber,
                      "the array size is not a number from 1 to " + std::to_string(kMaxFields) + ".");
        field.arraySize = static_cast<int>(*count);
        at = close + 1;
    }
    // Annotations may also follow the name.
    if (at < line.size() && line[at] == '$') {
        const auto close = line.find('$', at + 1);
        if (close == std::string_view::npos) lineError(lineNumber, "an annotation lacks its closing \"$\".");
        annotations(line.substr(at + 1, close - at - 1));
        at = close + 1;
    }
    // Anything left after the last recognised part, such as a blank before the name's size, is an
    // error.
    if (!trimBlanks(line.substr(at)).empty())
        lineError(lineNumber,
                  "\"" + std::string(trimBlanks(line.substr(at))) + "\" after the field is not understood.");
    return field;
}

// "1.12.1.5875" becomes a range of one build, and "1.12.0.5595-1.12.1.5875" a range of two ends; a
// reversed range throws.
DbdBuildRange parseBuildItem(std::string_view item, int lineNumber) {
    const auto dash = item.find('-');
    const std::string_view first = trimBlanks(item.substr(0, dash));
    const std::string_view last = dash == std::string_view::npos ? first : trimBlanks(item.substr(dash + 1));
    const auto from = DbdBuild::parse(first);
    const auto to = DbdBuild::parse(last);
    if (!from || !to)
        lineError(lineNumber, "\"" + std::string(item) + "\" is not a build such as 1.12.1.5875.");
    if (*to < *from)
        lineError(lineNumber, "the build range \"" + std::string(item) + "\" ends before it starts.");
    return DbdBuildRange{*from, *to};
}

// Builds 1.x and 2.0.x use the smaller locale layout; 2.1.0 onward, for example 3.3.5, uses the
// larger one.
int localesOfBuild(const DbdBuild& build) {
    const bool before21 = build.parts[0] < 2 || (build.parts[0] == 2 && build.parts[1] < 1);
    return before21 ? kLocalesBefore21 : kLocalesFrom21;
}

// The locstring layouts a block's builds call for; both when it names no build.
std::vector<int> localesOfVersion(const DbdVersion& version) {
    // Only the two ends of each range are checked, so a range spanning 2.1 yields both layouts,
    // and a block with LAYOUT lines but no BUILD gets both.
    std::set<int> counts;
    for (const DbdBuildRange& range : version.builds) {
        counts.insert(localesOfBuild(range.from));
        counts.insert(localesOfBuild(range.to));
    }
    if (counts.empty()) counts = {kLocalesBefore21, kLocalesFrom21};
    return {counts.begin(), counts.end()};
}

// For example (1, 4) gives "1 field in 4 bytes" and (3, 12) gives "3 fields in 12 bytes".
std::string sizeText(std::size_t fields, std::size_t bytes) {
    return std::to_string(fields) + (fields == 1 ? " field" : " fields") + " in " + std::to_string(bytes) +
           " bytes";
}

std::size_t recordBytes(const std::vector<DbdTableField>& fields) {
    std::size_t bytes = 0;
    for (const DbdTableField& field : fields) bytes += static_cast<std::size_t>(field.size);
    return bytes;
}

// The four-iterator std::equal makes lists of different lengths unequal.
bool sameFields(const std::vector<DbdTableField>& a, const std::vector<DbdTableField>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.name == y.name && x.kind == y.kind && x.size == y.size && x.isUnsigned == y.isUnsigned;
    });
}

// Only A to Z are folded; all other bytes, including non-ASCII ones, stay as they are.
std::string asciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::string DbdBuild::text() const {
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

// Needs exactly four dot-separated numbers: "1.12.1" fails when the third dot is missing, and
// "1.2.3.4.5" fails because its last part "4.5" is not a number.
std::optional<DbdBuild> DbdBuild::parse(std::string_view text) {
    DbdBuild build;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto dot = i < 3 ? text.find('.') : std::string_view::npos;
        if (i < 3 && dot == std::string_view::npos) return std::nullopt;
        const auto part = number(text.substr(0, dot));
        if (!part) return std::nullopt;
        build.parts[i] = *part;
        if (i < 3) text.remove_prefix(dot + 1);
    }
    return build;
}

std::string DbdBuildRange::text() const {
    // A range of one build prints that build once instead of "x-x".
    return from == to ? from.text() : from.text() + "-" + to.text();
}

bool DbdVersion::hasBuild(const DbdBuild& build) const {
    return std::any_of(builds.begin(), builds.end(),
                       [&](const auto& range) { return range.contains(build); });
}

// Falls back from builds to layouts to the block's first line, so every block gets a non-empty
// label.
std::string DbdVersion::buildsText() const {
    std::string text;
    for (const DbdBuildRange& range : builds) text += (text.empty() ? "" : ", ") + range.text();
    if (text.empty())
        for (const std::string& layout : layouts) text += (text.empty() ? "layout " : ", ") + layout;
    if (text.empty()) text = "block at line " + std::to_string(line);
    return text;
}

DbdFile parseDbd(std::string_view text) {
    DbdFile file;
    const std::vector<std::string> lines = splitLines(text);
    // Start lasts until COLUMNS, Columns until a blank line, Between until the next code line,
    // which opens a Version block; several blank lines in a row change nothing more.
    enum class Where { Start, Columns, Between, Version } where = Where::Start;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        std::string_view line = trimBlanks(lines[i]);
        // A UTF-8 byte-order mark is stripped from the first line only.
        if (i == 0 && line.starts_with("\xEF\xBB\xBF")) line = trimBlanks(line.substr(3));
        if (line.empty()) {
            if (where == Where::Columns || where == Where::Version) where = Where::Between;
            continue;
        }
        // A line that is only a comment is skipped in every state and does not end a block the way
        // a blank line does.
        if (line.starts_with("//")) continue;
        if (line == "COLUMNS") {
            // A second COLUMNS is rejected even after version blocks.
            if (where != Where::Start) lineError(lineNumber, "a second COLUMNS block.");
            where = Where::Columns;
            continue;
        }
        if (where == Where::Start) lineError(lineNumber, "the file must begin with COLUMNS.");
        if (where == Where::Columns) {
            DbdColumn column = parseColumn(withoutComment(line), lineNumber);
            if (file.columns.contains(column.name))
                lineError(lineNumber, "the column \"" + column.name + "\" is listed twice.");
            file.columns.emplace(column.name, std::move(column));
            continue;
        }
        // The first line of each new block is stored so buildsText can name a block that has
        // neither builds nor layouts.
        if (where == Where::Between) {
            file.versions.emplace_back();
            file.versions.back().line = lineNumber;
            where = Where::Version;
        }
        DbdVersion& version = file.versions.back();
        // COMMENT is checked before "//" is stripped, so comment text keeps any slashes; several
        // COMMENT lines are joined with one blank.
        if (const auto rest = keywordRest(line, "COMMENT")) {
            version.comment += (version.comment.empty() ? "" : " ") + std::string(*rest);
            continue;
        }
        const std::string_view code = withoutComment(line);
        if (const auto rest = keywordRest(code, "BUILD")) {
            for (std::string_view item : listItems(*rest))
                version.builds.push_back(parseBuildItem(item, lineNumber));
            continue;
        }
        if (const auto rest = keywordRest(code, "LAYOUT")) {
            for (std::string_view item : listItems(*rest)) version.layouts.emplace_back(item);
            continue;
        }
        // Every other line is a field and must name a column declared under COLUMNS.
        DbdField field = parseField(code, lineNumber);
        if (!file.columns.contains(field.name))
            lineError(lineNumber, "the field \"" + field.name + "\" is not listed under COLUMNS.");
        version.fields.push_back(std::move(field));
    }
    return file;
}

const std::vector<std::string>& locstringLocales(int count) {
    // The eight locales of the early clients; from 2.1 on the list grows to sixteen slots, of which the
    // first nine have known locales and the rest are named by their position.
    static const std::vector<std::string> kEight{"enUS", "koKR", "frFR", "deDE",
                                                 "zhCN", "zhTW", "esES", "esMX"};
    static const std::vector<std::string> kSixteen{"enUS",  "koKR",  "frFR",  "deDE", "zhCN",  "zhTW",
                                                   "esES",  "esMX",  "ruRU",  "loc9", "loc10", "loc11",
                                                   "loc12", "loc13", "loc14", "loc15"};
    // Any count other than kLocalesBefore21 gets the sixteen names.
    return count == kLocalesBefore21 ? kEight : kSixteen;
}

std::vector<DbdTableField> expandVersion(const DbdFile& file, const DbdVersion& version, int locales) {
    std::vector<DbdTableField> out;
    for (const DbdField& field : version.fields) {
        // Non-inline fields take no room in the record, so they add no fields here.
        if (field.nonInline) continue;
        // at() cannot throw for fields from parseDbd, which checked each name against the columns.
        const DbdColumn& column = file.columns.at(field.name);
        auto one = [&](const std::string& name) {
            // A locstring "Name_lang" with the eight-locale layout expands to Name_enUS through
            // Name_esMX plus Name_flags: nine fields, 36 bytes.
            if (column.type == "locstring") {
                std::string stem = name;
                if (stem.ends_with("_lang")) stem.resize(stem.size() - 5);
                for (const std::string& locale : locstringLocales(locales))
                    out.push_back({stem + "_" + locale, kKindString, 4});
                out.push_back({stem + "_flags", kKindInteger, 4});
            } else if (column.type == "string") {
                out.push_back({name, kKindString, 4});
            } else if (column.type == "float") {
                out.push_back({name, kKindFloat, 4});
            } else if (field.bits == 64) {
                out.push_back({name + "_lo", kKindInteger, 4});
                out.push_back({name + "_hi", kKindInteger, 4});
            } else {
                // A field with bits 0 takes four bytes; the unsigned flag is kept only for one-
                // and two-byte integers, so "<u8>" is one unsigned byte while "<u32>" is four
                // bytes with the flag false.
                const int bytes = field.bits == 0 ? 4 : field.bits / 8;
                out.push_back({name, kKindInteger, bytes, bytes != 4 && field.isUnsigned});
            }
        };
        if (field.arraySize == 0) {
            one(field.name);
        } else {
            // Array elements are numbered from 1, so "X[3]" gives X_1, X_2 and X_3, each expanded
            // as a single field would be.
            for (int i = 1; i <= field.arraySize; ++i) one(field.name + "_" + std::to_string(i));
        }
    }
    return out;
}

std::string DbdChoice::label() const {
    // Without a version the label is empty; otherwise it reads like "1.12.1.5875: comment".
    std::string text = version ? version->buildsText() : std::string();
    if (version && !version->comment.empty()) text += ": " + version->comment;
    return text;
}

// With a build, only blocks that contain it are tried, and only with that build's locale layout;
// without one, each layout the block's builds imply is tried. Each choice points into
// file.versions, so the DbdFile must outlive the choices and stay where it is.
std::vector<DbdChoice> matchingVersions(const DbdFile& file, std::uint32_t fieldCount,
                                        std::uint32_t recordSize, const std::optional<DbdBuild>& build,
                                        const std::string& source) {
    std::vector<DbdChoice> choices;
    std::vector<std::pair<std::string, std::string>> tried;  // size, builds
    bool anyForBuild = false;
    for (const DbdVersion& version : file.versions) {
        if (build && !version.hasBuild(*build)) continue;
        anyForBuild = true;
        const std::vector<int> layouts =
            build ? std::vector<int>{localesOfBuild(*build)} : localesOfVersion(version);
        for (int locales : layouts) {
            std::vector<DbdTableField> fields = expandVersion(file, version, locales);
            const std::size_t bytes = recordBytes(fields);
            if (fields.size() != fieldCount || bytes != recordSize) {
                // Every layout that does not fit is kept, so the error can list what was tried.
                tried.emplace_back(sizeText(fields.size(), bytes), version.buildsText());
                continue;
            }
            // A block that lays the table out as an earlier one does offers nothing to choose between.
            if (std::any_of(choices.begin(), choices.end(),
                            [&](const auto& c) { return sameFields(c.fields, fields); }))
                continue;
            choices.push_back(DbdChoice{&version, locales, std::move(fields)});
        }
    }
    if (!choices.empty()) return choices;
    // A build that no block covers gets its own message, separate from one where blocks exist but
    // none fits.
    if (build && !anyForBuild)
        throw Error("\"" + source + "\" has no version block for build " + build->text() + ".");
    std::string message = "No version block of \"" + source + "\" fits the table, which has " +
                          sizeText(fieldCount, recordSize) + " a record.";
    if (tried.empty()) throw Error(message + " The file has no version blocks.");
    message += " Tried:";
    // At most twelve tried layouts are listed; the rest are only counted.
    constexpr std::size_t kShown = 12;
    for (std::size_t i = 0; i < tried.size() && i < kShown; ++i)
        message += (i ? "; " : " ") + tried[i].first + " (" + tried[i].second + ")";
    if (tried.size() > kShown) message += "; and " + std::to_string(tried.size() - kShown) + " more";
    throw Error(message + ".");
}

std::filesystem::path findDbdFile(const std::filesystem::path& path, const std::string& baseName) {
    std::error_code ec;
    // A path to a file is returned as is, without checking its name; errors in these checks are
    // kept in ec and treated as a false answer.
    if (std::filesystem::is_regular_file(path, ec)) return path;
    if (!std::filesystem::is_directory(path, ec))
        throw Error(cannotOpenFileMessage(displayPath(path), "No such file or directory"));
    const std::string wanted = baseName + ".dbd";
    // An exact file name is tried first, and a case-insensitive scan of the folder runs only when
    // it is absent.
    if (std::filesystem::is_regular_file(path / wanted, ec)) return path / wanted;
    const std::string lower = asciiLower(wanted);
    std::vector<std::filesystem::path> found;
    // If the folder cannot be listed, the iterator comes out empty and the lookup ends in the
    // "There is no" error below.
    for (const auto& entry : std::filesystem::directory_iterator(path, ec))
        if (asciiLower(entry.path().filename().string()) == lower && entry.is_regular_file(ec))
            found.push_back(entry.path());
    if (found.empty())
        throw Error("There is no \"" + wanted + "\" in the folder \"" + displayPath(path) + "\".");
    std::sort(found.begin(), found.end());  // the same file each time when several differ only in case
    return found.front();
}

DbdLookup lookUpDbd(const std::filesystem::path& fileOrFolder, const std::string& baseName,
                    std::uint32_t fieldCount, std::uint32_t recordSize,
                    const std::optional<DbdBuild>& build) {
    DbdLookup lookup;
    lookup.path = findDbdFile(fileOrFolder, baseName);
    const std::string shown = displayPath(lookup.path);
    const std::string text = readFileBytes(lookup.path);
    try {
        // Holding the DbdFile behind a unique_ptr keeps its address fixed when the lookup is
        // moved, which the version pointers in the choices depend on.
        lookup.file = std::make_unique<DbdFile>(parseDbd(text));
    } catch (const Error& e) {
        // Parse errors are rethrown with the file's display name in front of the line-numbered
        // message.
        throw Error("\"" + shown + "\" is not a .dbd file Rokkel can read. " + e.what());
    }
    lookup.choices = matchingVersions(*lookup.file, fieldCount, recordSize, build, shown);
    return lookup;
}

std::string sizeTextOf(const DbdTableField& field) {
    return fieldSizeText(FieldSize{field.size, field.isUnsigned});
}

std::vector<FieldDefinition> definitionsOfChoice(const DbdChoice& choice) {
    std::vector<FieldDefinition> out;
    out.reserve(choice.fields.size());
    for (const DbdTableField& field : choice.fields)
        out.push_back(FieldDefinition{field.name, field.kind, false, sizeTextOf(field)});
    return out;
}

// Fills the table from slot 1 on; fields past kMaxFields are dropped and slots past the last field
// are left as they were.
void fillDefinitions(FieldDefinitionTable& table, const DbdChoice& choice) {
    const int n = std::min(static_cast<int>(choice.fields.size()), kMaxFields);
    for (int f = 0; f < n; ++f) {
        TFieldTypesRecord& entry = table[static_cast<std::size_t>(f + 1)];
        const DbdTableField& field = choice.fields[static_cast<std::size_t>(f)];
        entry.Index = f + 1;
        entry.Name = field.name;
        entry.Kind = field.kind;
        entry.DataType = dataTypeOfKind(field.kind);
        entry.Hex = false;
        entry.Size = sizeTextOf(field);
    }
    // Expanded names can repeat, for example when two fields differ only by "_lang", so uniqueness
    // is applied over the n filled entries after they are all written.
    MakeFieldNamesUnique(table, n);
}

}  // namespace rokkel
