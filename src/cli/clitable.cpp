/*
 * Helpers shared by the commands. Context writes results and messages. The openTable family reads
 * a DBC file into an OpenTable backed by a Session, and saveTable saves one; headerOf and
 * localeDecimalSeparator supply raw facts about a file and the user's number format. A command
 * that changes a table opens it through openTable, which picks definitions from --dbd, from --ini
 * or from beside the table, passes it through requireWhole and ends with saveTable. All of these
 * report through the one ProgressLine in the Context.
 */
#include "cli/clitable.h"

#include <clocale>
#include <string>

#include "table/dbcwriter.h"
#include "table/dbdfile.h"
#include "table/tablepaths.h"
#include "table/tablesave.h"
#include "util/error.h"
#include "util/files.h"
#include "util/littleendian.h"

namespace rokkel::cli {

// The progress line is cleared first so that the message starts on a clean line. The whole line is
// built and then written and flushed in one go; unlike write, this never throws when writing
// fails.
void Context::message(std::string_view text) const {
    progress.clear();
    std::string line = "rokkel-cli: ";
    line.append(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), err);
    std::fflush(err);
}

// A short write or a failed flush both throw. So an output that cannot take the text ends the
// command with an Error instead of a silent, partial result.
void Context::write(std::string_view bytes) const {
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0)
        throw Error("Cannot write to the standard output.");
}

OpenTable openTableWith(const Context& context, const std::string& path,
                        const std::filesystem::path& definitionFile) {
    OpenTable table;
    table.session = std::make_unique<Session>();
    table.session->setCurrentFile(path);
    table.definitionFile = definitionFile;
    std::error_code ec;
    // The error_code form keeps a missing or unreadable definition file from throwing; such a file
    // just counts as not there.
    table.definitionFileExists = std::filesystem::is_regular_file(table.definitionFile, ec);

    context.progress.phase("reading " + path);
    // A command ends within moments: the table is mapped rather than read.
    DbcLoadResult result = readDbcBuffer(mapFileBuffer(path), table.session->definitions,
                                         table.definitionFile, context.decimalSeparator, context.progress);
    // The definitions were filled from definitionFile during the read. Grid, recognition, the
    // byte-field flag and any problem are copied from the result, so a table that was not read
    // whole still returns, with its problem recorded, instead of throwing.
    table.session->grid = std::move(result.grid);
    table.recognised = result.recognised;
    table.byteFields = result.byteFields;
    table.problem = result.problem;
    // A notice is only reported; unlike problem, it does not mark the table as not whole.
    if (!result.notice.empty()) context.message(path + ": " + result.notice);
    return table;
}

OpenTable openTableWithDbd(const Context& context, const std::string& path,
                           const std::filesystem::path& dbd) {
    OpenTable table;
    table.session = std::make_unique<Session>();
    table.session->setCurrentFile(path);
    std::optional<DbdBuild> build;
    if (context.options.build) build = DbdBuild::parse(*context.options.build);

    // The reader calls this once it knows the header's field count and record size, so the version
    // block is matched to this very table. It writes the .dbd path and block label into table,
    // which it captures by reference and which outlives the call.
    const DefinitionLoader fromDbd = [&](FieldDefinitionTable& definitions, std::uint32_t fieldCount,
                                         std::uint32_t recordSize) {
        const DbdLookup lookup =
            lookUpDbd(dbd, table.session->currentBaseName, fieldCount, recordSize, build);
        // When more than one block fits, the command stops and names every one of them, joined by
        // "; ", so the user can pick a block with --build.
        if (lookup.choices.size() > 1) {
            std::string blocks;
            for (const DbdChoice& choice : lookup.choices)
                blocks += (blocks.empty() ? "" : "; ") + choice.label();
            throw Error("Several version blocks of \"" + displayPath(lookup.path) + "\" fit \"" + path +
                        "\": " + blocks + ". Name the client's build with --build.");
        }
        fillDefinitions(definitions, lookup.choices.front());
        table.definitionFile = lookup.path;
        table.definitionFileExists = true;
        table.dbdBlock = lookup.choices.front().label();
    };
    context.progress.phase("reading " + path);
    DbcLoadResult result = readDbcBuffer(mapFileBuffer(path), table.session->definitions, fromDbd,
                                         context.decimalSeparator, context.progress);
    table.session->grid = std::move(result.grid);
    table.recognised = result.recognised;
    table.byteFields = result.byteFields;
    table.problem = result.problem;
    return table;
}

OpenTable openTable(const Context& context, const std::string& path,
                    const std::optional<std::string>& definitions) {
    if (context.options.dbd) return openTableWithDbd(context, path, *context.options.dbd);
    // Without --ini, the definition file is the one beside the table. It may be missing, and then
    // the table is read with default names and kinds rather than failing.
    if (!definitions) return openTableWith(context, path, definitionFilePath(path, ExtractBaseName(path)));
    std::error_code ec;
    // A definition file named on purpose that is not there is a mistake, not a table without definitions.
    if (!std::filesystem::is_regular_file(*definitions, ec))
        throw Error(cannotOpenFileMessage(displayPath(*definitions), "No such file"));
    return openTableWith(context, path, *definitions);
}

void requireWhole(const OpenTable& table, const std::string& path) {
    // An unrecognised file gets the "WDBC" message even when a problem is also set; otherwise any
    // non-empty problem stops the write.
    if (!table.recognised)
        throw Error("\"" + path +
                    "\" is not a DBC table: it does not start with \"WDBC\". Nothing was written.");
    if (!table.problem.empty())
        throw Error(table.problem + " \"" + path + "\" could not be read whole, so nothing was written.");
}

void saveTable(const Context& context, OpenTable& table, const std::string& target) {
    Session& session = *table.session;
    // The current file is switched before saving, so the session's own save writes to target and
    // its definition file goes beside target, not beside the source table.
    session.setCurrentFile(target);
    context.progress.phase("writing " + target);
    if (context.options.ini || context.options.dbd) {
        // The definitions belong to the file they came from; the table gets no copy of them.
        SaveDbc(target, *session.grid, session.definitions, context.decimalSeparator, context.progress);
        return;
    }
    saveSessionTable(session, context.decimalSeparator, context.progress);
}

// Reads the header words straight from the bytes, independently of the reader: the magic needs 4
// bytes and the counts need all kDbcHeaderSize bytes. Offsets 4, 8, 12 and 16 hold records,
// fields, record size and string block size. A shorter file keeps the counts at 0, with complete
// false.
DbcHeader headerOf(std::string_view bytes) {
    DbcHeader header;
    header.fileSize = bytes.size();
    header.magic = bytes.size() >= 4 && readLittleEndian32(bytes.data()) == kDbcMagic;
    header.complete = bytes.size() >= kDbcHeaderSize;
    if (!header.complete) return header;
    header.records = readLittleEndian32(bytes.data() + 4);
    header.fields = readLittleEndian32(bytes.data() + 8);
    header.recordSize = readLittleEndian32(bytes.data() + 12);
    header.stringsSize = readLittleEndian32(bytes.data() + 16);
    return header;
}

// Switches the process-wide numeric locale for a moment and puts it back, so it must not run while
// other threads read or write numbers. Only a one-character ASCII separator is taken; an empty or
// multibyte one leaves '.'.
char localeDecimalSeparator() {
    // Asked of the C library, then put back, so that nothing else of the program reads numbers by it.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before ? before : "C";
    char separator = '.';
    if (std::setlocale(LC_NUMERIC, "")) {
        const char* point = std::localeconv()->decimal_point;
        if (point && point[0] != '\0' && point[1] == '\0' && static_cast<unsigned char>(point[0]) < 128)
            separator = point[0];
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    return separator;
}

}  // namespace rokkel::cli
