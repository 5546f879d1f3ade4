// info and check: what a table holds and what is wrong with it.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/json.h"
#include "table/fielddefinitions.h"
#include "table/kindguess.h"
#include "util/error.h"
#include "util/files.h"

namespace rokkel::cli {

namespace {

// Counts runs of non-zero bytes, each starting at position 0 or just after a zero. The block
// "\0ab\0c\0" gives 2, and empty texts between repeated zeros are not counted.
std::size_t textCount(std::string_view block) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < block.size(); ++i)
        if (block[i] != '\0' && (i == 0 || block[i - 1] == '\0')) ++count;
    return count;
}

// The table's bytes and what the reader made of them.
struct Inspected {
    std::string ownBytes;  // read here only when the reader kept none
    // Points either into the reader's kept bytes or into ownBytes. A copy of an Inspected keeps
    // its view on the original's ownBytes, so inspect fills one in place.
    std::string_view bytes;
    DbcHeader header;
    OpenTable table;
    int fourByteFields = 0;  // of the header's fields; 0 when no split fits
};

// The table is opened before the magic is checked, so a file without "WDBC" throws only after it
// has been read. The reader's bytes are reused when it kept them, so the file is read a second
// time only when it did not.
void inspect(const Context& context, const std::string& path, Inspected& inspected) {
    inspected.table = openTable(context, path, context.options.ini);
    if (const LoadedRecords* records = inspected.table.grid().loadedRecords()) {
        inspected.bytes = records->bytes;
    } else {
        inspected.ownBytes = readFileBytes(path);
        inspected.bytes = inspected.ownBytes;
    }
    inspected.header = headerOf(inspected.bytes);
    const LoadedRecords* records = inspected.table.grid().loadedRecords();
    // When the definitions placed the fields, every header field counts as read. Otherwise the
    // record size is split into four-byte fields followed by one-byte ones: 10 fields in 34 bytes
    // fit only 8 and 2, since 8×4 + 2 = 34.
    if (records && !records->places.empty())
        inspected.fourByteFields = static_cast<int>(inspected.header.fields);  // every field is read
    else if (const auto split = fourByteFieldCount(inspected.header.fields, inspected.header.recordSize))
        inspected.fourByteFields = static_cast<int>(*split);
    if (!inspected.header.magic)
        throw Error("\"" + path + "\" is not a DBC table: it does not start with \"WDBC\".");
}

struct FieldShown {
    int field;
    const TFieldTypesRecord* entry;
    bool oneByte;
    const FieldPlace* place;  // where it lies, when the definitions sized the fields
};

// Returns non-null only for a recognised table whose definitions gave each field a place. The list
// counts from 1, like the definitions, and its entry 0 is skipped.
const std::vector<FieldPlace>* placesOf(const Inspected& inspected) {
    const LoadedRecords* records =
        inspected.table.recognised ? inspected.table.grid().loadedRecords() : nullptr;
    return records && !records->places.empty() ? &records->places : nullptr;
}

// Returns an empty list for an unrecognised table. A field is marked one-byte when its index is at
// or past fourByteFields; when no split fits, that count is 0, so every field is marked one-byte.
std::vector<FieldShown> fieldsOf(const Inspected& inspected) {
    std::vector<FieldShown> fields;
    if (!inspected.table.recognised) return fields;
    const std::vector<FieldPlace>* places = placesOf(inspected);
    const int count = inspected.table.session->fieldCount();
    for (int f = 0; f < count; ++f)
        fields.push_back({f, &inspected.table.session->definitions[static_cast<std::size_t>(f + 1)],
                          f >= inspected.fourByteFields,
                          places ? &(*places)[static_cast<std::size_t>(f + 1)] : nullptr});
    return fields;
}

std::string sizeShown(const FieldPlace& place) {
    return fieldSizeText(FieldSize{place.bytes, place.isUnsigned});
}

// "37 four-byte, 4 one-byte": how many fields of each width the placed fields have.
std::string widthsText(const std::vector<FieldPlace>& places) {
    // counts is indexed by byte width, and so is kWidths, so widths 1, 2 and 4 each have a slot.
    // Widths are listed widest first, and zero counts are left out.
    int counts[5] = {};
    for (std::size_t c = 1; c < places.size(); ++c) ++counts[places[c].bytes];
    std::string text;
    for (int bytes : {4, 2, 1}) {
        if (counts[bytes] == 0) continue;
        static const char* const kWidths[] = {"", "one-byte", "two-byte", "", "four-byte"};
        text += (text.empty() ? "" : ", ") + std::to_string(counts[bytes]) + " " + kWidths[bytes];
    }
    return text;
}

std::string kindShown(const FieldShown& field) {
    // One-byte fields are not read, so their defined kind is not shown.
    if (field.oneByte) return "one byte (not read)";
    return field.entry->Kind + (field.entry->Hex ? " hex" : "");
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

}  // namespace

int runInfo(const Context& context) {
    const std::string& path = context.options.arguments[0];
    Inspected inspected;
    inspect(context, path, inspected);
    const DbcHeader& h = inspected.header;
    const OpenTable& table = inspected.table;
    const bool splitKnown = inspected.header.complete && fourByteFieldCount(h.fields, h.recordSize);
    // The string block is the last stringsSize bytes of the file. The size is checked against the
    // bytes after the header first, so a header that claims more than the file holds gives an
    // empty block, with 0 texts, instead of reading past the end.
    const std::string_view block = h.complete && h.stringsSize <= h.fileSize - kDbcHeaderSize
                                       ? inspected.bytes.substr(h.fileSize - h.stringsSize)
                                       : std::string_view();
    const std::vector<FieldShown> fields = fieldsOf(inspected);

    if (context.options.json) {
        JsonWriter json;
        json.beginObject()
            .key("file")
            .value(path)
            .key("fileSize")
            .value(static_cast<std::int64_t>(h.fileSize));
        if (h.complete) {
            json.key("records").value(h.records).key("fields").value(h.fields);
            json.key("recordSize").value(h.recordSize).key("stringBlockSize").value(h.stringsSize);
        }
        // Fields sized by the definitions report all three width counts and sizedByDefinitions.
        // Otherwise only the four-byte and one-byte split is reported, when one fits; with
        // neither, no width counts appear.
        if (const std::vector<FieldPlace>* places = placesOf(inspected)) {
            int counts[5] = {};
            for (std::size_t c = 1; c < places->size(); ++c) ++counts[(*places)[c].bytes];
            json.key("fourByteFields").value(counts[4]).key("twoByteFields").value(counts[2]);
            json.key("oneByteFields").value(counts[1]).key("sizedByDefinitions").value(true);
        } else if (splitKnown)
            json.key("fourByteFields")
                .value(inspected.fourByteFields)
                .key("oneByteFields")
                .value(static_cast<int>(h.fields) - inspected.fourByteFields);
        json.key("stringBlockTexts").value(textCount(block));
        json.key("definitionFile").beginObject().key("path").value(displayPath(table.definitionFile));
        json.key("exists").value(table.definitionFileExists);
        if (!table.dbdBlock.empty()) json.key("versionBlock").value(table.dbdBlock);
        json.endObject();
        json.key("fieldDefinitions").beginArray();
        for (const FieldShown& field : fields) {
            json.beginObject().key("field").value(field.field).key("name").value(field.entry->Name);
            json.key("kind").value(field.entry->Kind).key("hex").value(field.entry->Hex);
            json.key("oneByte").value(field.oneByte);
            if (field.place)
                json.key("offset")
                    .value(static_cast<std::int64_t>(field.place->offset))
                    .key("size")
                    .value(sizeShown(*field.place));
            json.endObject();
        }
        json.endArray();
        json.key("problem");
        // The key is always present; null means the table was read whole.
        if (table.problem.empty())
            json.null();
        else
            json.value(table.problem);
        json.endObject();
        context.write(json.text());
    } else {
        std::string text = "File:             " + path + " (" + std::to_string(h.fileSize) + " bytes)\n";
        if (h.complete) {
            text += "Records:          " + std::to_string(h.records) + "\n";
            text += "Fields:           " + std::to_string(h.fields);
            if (const std::vector<FieldPlace>* places = placesOf(inspected)) {
                text += " (" + widthsText(*places) + ", sized by the definitions)";
            } else if (splitKnown) {
                const int oneByte = static_cast<int>(h.fields) - inspected.fourByteFields;
                text += " (" + std::to_string(inspected.fourByteFields) + " four-byte";
                if (oneByte > 0) text += ", " + std::to_string(oneByte) + " one-byte";
                text += ")";
            }
            text += "\nRecord size:      " + std::to_string(h.recordSize) + " bytes\n";
            text += "String block:     " + std::to_string(h.stringsSize) + " bytes, " +
                    std::to_string(textCount(block)) + " texts\n";
        }
        text += "Definition file:  " + displayPath(table.definitionFile) +
                (table.dbdBlock.empty() ? "" : ", version block " + table.dbdBlock) +
                (table.definitionFileExists ? "\n" : " (not there: default names and kinds)\n");
        if (!fields.empty()) {
            // The name column is at least as wide as its heading "Name", and two spaces are added
            // after it.
            std::size_t nameWidth = 4;
            for (const FieldShown& field : fields) nameWidth = std::max(nameWidth, field.entry->Name.size());
            const bool placed = placesOf(inspected) != nullptr;
            text += "\n" + padded("Field", 7) + padded("Name", nameWidth + 2) +
                    (placed ? padded("Offset", 8) + padded("Size", 6) : std::string()) + "Kind\n";
            for (const FieldShown& field : fields) {
                text += padded(std::to_string(field.field), 7) + padded(field.entry->Name, nameWidth + 2);
                if (field.place)
                    text +=
                        padded(std::to_string(field.place->offset), 8) + padded(sizeShown(*field.place), 6);
                text += kindShown(field) + "\n";
            }
        }
        context.write(text);
    }
    // A table that was not read whole still gets its full report first; its problem then goes to
    // the error output with exit code 1.
    if (!table.problem.empty()) {
        context.message(path + ": " + table.problem);
        return 1;
    }
    return 0;
}

namespace {

struct FieldRemark {
    int field;
    std::string name, kind;
    bool hex;
    std::string guess;   // "ftInteger", "ftString", "ftFloat"; empty for a one-byte field
    std::string remark;  // why the values do not fit the definition; empty when they do
};

struct CheckReport {
    std::vector<std::string> problems;
    std::vector<std::string> notes;
    std::vector<FieldRemark> fields;
};

// A problem equal to kLoadErrorMessage is not listed; any other problem from the reader is. An
// unrecognised table has no loaded records to examine, so only that problem is reported.
CheckReport checkTable(const Inspected& inspected) {
    CheckReport report;
    const DbcHeader& h = inspected.header;
    const OpenTable& table = inspected.table;
    if (table.problem != kLoadErrorMessage && !table.problem.empty())
        report.problems.push_back(table.problem);
    if (!table.recognised) return report;

    const LoadedRecords& records = *table.grid().loadedRecords();
    // Only the rows the reader produced are examined, which may be fewer than the header's record
    // count.
    const std::size_t readable = static_cast<std::size_t>(table.grid().dataRowCount());
    const std::string_view block =
        std::string_view(records.bytes).substr(records.stringsOffset, records.stringsSize);
    const TextStarts starts(block);
    const std::vector<GuessedKind> guesses = guessLoadedKinds(records, readable);

    if (!block.empty() && block.front() != '\0')
        report.notes.push_back(
            "The string block does not start with a zero byte, so offset 0 is not an empty text.");
    if (!block.empty() && block.back() != '\0')
        report.notes.push_back("The string block does not end with a zero byte.");
    // Computed in 64 bits so that records × recordSize cannot overflow. For example, 20 + 3×16 =
    // 68 with the string block at 72 gives a note about 4 bytes.
    const std::uint64_t recordsEnd = kDbcHeaderSize + std::uint64_t{h.records} * h.recordSize;
    if (recordsEnd < records.stringsOffset)
        report.notes.push_back(std::to_string(records.stringsOffset - recordsEnd) +
                               " bytes between the records and the string block belong to neither.");
    // This note appears whenever fewer fields are four-byte than the header names, including when
    // no split fits and fourByteFields is 0.
    if (inspected.fourByteFields < static_cast<int>(h.fields))
        report.notes.push_back(
            "The records end in " +
            std::to_string(h.fields - static_cast<std::uint32_t>(inspected.fourByteFields)) +
            " one-byte fields, which are shown empty; every field is saved four bytes wide, so "
            "they must be filled before a save.");

    for (int c = 1; c <= table.session->fieldCount(); ++c) {
        const TFieldTypesRecord& entry = table.session->definitions[static_cast<std::size_t>(c)];
        FieldRemark field{c - 1, entry.Name, entry.Kind, entry.Hex, {}, {}};
        // Only four-byte fields get a guessed kind and the offset checks; one-byte fields keep an
        // empty guess and no remark.
        if (c <= records.fourByteFields) {
            const GuessedKind guess = guesses[static_cast<std::size_t>(c)];
            field.guess = kindName(guess);
            std::size_t past = 0, inside = 0, firstPast = 0;
            std::uint32_t firstOffset = 0;
            if (entry.Kind == kKindString) {
                for (std::size_t i = 0; i < readable; ++i) {
                    const std::uint32_t v = records.raw(i, c);
                    // Offset 0 and offsets where a text starts are accepted. Any other offset
                    // counts as past the block when it is at or beyond the block's size, and as
                    // inside it otherwise. Only the first offset past the block, and its row, are
                    // kept for the message.
                    if (v == 0 || starts.isStart(v)) continue;
                    if (v >= records.stringsSize) {
                        if (past++ == 0) {
                            firstPast = i;
                            firstOffset = v;
                        }
                    } else {
                        ++inside;
                    }
                }
            }
            // Only offsets past the block make a problem, which gives exit code 1. Offsets that
            // land inside a text only produce a remark.
            if (past > 0)
                report.problems.push_back(
                    "Field " + std::to_string(c - 1) + " (" + entry.Name + "): " + std::to_string(past) +
                    " of " + std::to_string(readable) + " records hold text offsets past the end of the " +
                    std::to_string(records.stringsSize) + "-byte string block (the first in row " +
                    std::to_string(firstPast + 1) + ", offset " + std::to_string(firstOffset) + ").");
            // A string field gets a remark when any offset is not the start of a text. Another
            // kind gets one only when the guess is String or Float and its name differs from the
            // defined kind, so an Integer guess never produces a remark.
            if (entry.Kind == kKindString && (past > 0 || inside > 0))
                field.remark = std::to_string(past + inside) + " values are not the start of a text";
            else if (guess != GuessedKind::Integer && entry.Kind != field.guess)
                field.remark = guess == GuessedKind::String ? "values look like text offsets"
                                                            : "values look like floats";
        }
        report.fields.push_back(std::move(field));
    }
    return report;
}

}  // namespace

int runCheck(const Context& context) {
    const std::string& path = context.options.arguments[0];
    Inspected inspected;
    inspect(context, path, inspected);
    const CheckReport report = checkTable(inspected);
    if (context.options.json) {
        JsonWriter json;
        json.beginObject().key("file").value(path).key("problems").beginArray();
        for (const std::string& problem : report.problems) json.value(problem);
        json.endArray().key("notes").beginArray();
        for (const std::string& note : report.notes) json.value(note);
        json.endArray().key("fields").beginArray();
        for (const FieldRemark& field : report.fields) {
            json.beginObject().key("field").value(field.field).key("name").value(field.name);
            json.key("kind").value(field.kind).key("hex").value(field.hex).key("looksLike");
            if (field.guess.empty())
                json.null();
            else
                json.value(field.guess);
            json.key("remark");
            if (field.remark.empty())
                json.null();
            else
                json.value(field.remark);
            json.endObject();
        }
        json.endArray().endObject();
        context.write(json.text());
    } else {
        std::string text = path + ": ";
        text += report.problems.empty() ? std::string("no problems")
                                        : std::to_string(report.problems.size()) +
                                              (report.problems.size() == 1 ? " problem" : " problems");
        text += "\n";
        for (const std::string& problem : report.problems) text += "  problem: " + problem + "\n";
        for (const std::string& note : report.notes) text += "  note: " + note + "\n";
        bool headed = false;
        for (const FieldRemark& field : report.fields) {
            if (field.remark.empty()) continue;
            // The heading is written once, before the first field that has a remark, and not at
            // all when no field has one.
            if (!headed) text += "Fields whose values do not fit their definition:\n";
            headed = true;
            text += "  field " + std::to_string(field.field) + " \"" + field.name + "\": defined " +
                    field.kind + ", " + field.remark + " (" + field.guess + ")\n";
        }
        context.write(text);
    }
    // Only problems give exit code 1; notes and field remarks alone leave it at 0.
    return report.problems.empty() ? 0 : 1;
}

}  // namespace rokkel::cli
