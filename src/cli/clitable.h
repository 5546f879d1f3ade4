#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/clioptions.h"
#include "cli/progressline.h"
#include "table/dbcreader.h"
#include "table/session.h"

namespace rokkel::cli {

// What every command works with: its options, the two output streams and the progress line.
struct Context {
    const Options& options;
    std::FILE* out;
    std::FILE* err;
    ProgressLine& progress;
    char decimalSeparator = '.';

    // A message on the error output, the progress line taken away first.
    void message(std::string_view text) const;
    void write(std::string_view bytes) const;
};

// A table read as the window reads it: the session holds its path, definitions and grid.
struct OpenTable {
    std::unique_ptr<Session> session;
    std::filesystem::path definitionFile;
    bool definitionFileExists = false;
    std::string dbdBlock;     // the builds of the .dbd version block the definitions came from
    bool recognised = false;  // it starts with "WDBC" and its header was accepted
    bool byteFields = false;
    std::string problem;  // what kept it from being read whole; empty when it was

    TableGrid& grid() { return *session->grid; }
    const TableGrid& grid() const { return *session->grid; }
    bool whole() const { return recognised && problem.empty(); }
};

// Reads the table at path with the definition file beside it, or with definitions when given, or from
// the .dbd of --dbd. A file that cannot be opened throws.
OpenTable openTable(const Context& context, const std::string& path,
                    const std::optional<std::string>& definitions);
// The same with the definition file given, which need not be there.
OpenTable openTableWith(const Context& context, const std::string& path,
                        const std::filesystem::path& definitionFile);

// The same with names and kinds from the .dbd file at dbd (or TABLE.dbd in the folder dbd), from the
// version block that fits the table's header; --build picks among several. Throws when none fits, or when
// several do and no build tells them apart.
OpenTable openTableWithDbd(const Context& context, const std::string& path, const std::filesystem::path& dbd);

// Throws unless the table was read whole: a table that was not must never be written back.
void requireWhole(const OpenTable& table, const std::string& path);

// The save of the window's File > Save (to the table's own file) or Save as (to -o): the table, then the
// definition file beside the target, unless the definitions came from --ini.
void saveTable(const Context& context, OpenTable& table, const std::string& target);

// The header of a DBC file as it stands, whatever the reader makes of it.
struct DbcHeader {
    std::uint64_t fileSize = 0;
    bool magic = false;     // starts with "WDBC"
    bool complete = false;  // all 20 header bytes are there
    std::uint32_t records = 0, fields = 0, recordSize = 0, stringsSize = 0;
};
DbcHeader headerOf(std::string_view bytes);

// The user's decimal separator, as the window takes it from the locale settings.
char localeDecimalSeparator();

}  // namespace rokkel::cli
