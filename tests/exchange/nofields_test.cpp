// A DBC file may declare no fields at all: its rows have row numbers and nothing else, not even the key in
// field 0 that the patch formats find rows by. Every command must take such a table without reading a
// column that is not there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/csvexchange.h"
#include "exchange/newpatchformat.h"
#include "exchange/patcherformat.h"
#include "support/dbcbuilder.h"
#include "support/tempdir.h"
#include "table/dbcreader.h"
#include "table/dbcwriter.h"
#include "table/gridediting.h"
#include "table/session.h"
#include "util/error.h"

namespace rokkel {
namespace {

using test::DbcBuilder;
using test::TempDir;

// Two records of zero fields, loaded from a file as the main window loads it.
struct NoFieldsTable {
    NoFieldsTable() {
        const auto path = dir.write("Empty.dbc", DbcBuilder(0).record({}).record({}).bytes());
        DbcLoadResult result = readDbcFile(path, session.definitions, dir.file("Empty.ini"));
        EXPECT_EQ(result.problem, "");
        EXPECT_TRUE(result.recognised);
        session.grid = std::move(result.grid);
        grid().setMarked(0, 1, true);  // a mark in the row-number column, as a row pick leaves it
    }
    TableGrid& grid() { return *session.grid; }

    TempDir dir;
    Session session;
};

struct NoFieldsCase {
    const char* name;
    std::function<void(NoFieldsTable&)> run;
    const char* message;  // the error it stops with, or nullptr when it succeeds
};

void PrintTo(const NoFieldsCase& c, std::ostream* os) {
    *os << c.name;
}

const char* const kNoKeyMessage =
    "The patch cannot be applied: the table has no fields, so its rows have no key to match.";

const NoFieldsCase kCases[] = {
    {"PatcherImportOfAKnownKey", [](NoFieldsTable& t) { applyPatcherText(t.grid(), "1:0=5"); },
     kNoKeyMessage},
    {"PatcherImportOfANewKey", [](NoFieldsTable& t) { applyPatcherText(t.grid(), "9999:0=5"); },
     kNoKeyMessage},
    {"PatcherImportOfCommentsOnly",
     [](NoFieldsTable& t) { EXPECT_EQ(applyPatcherText(t.grid(), "; nothing\r\n\r\n").appliedLines, 0); },
     nullptr},
    {"NewPatchImport",
     [](NoFieldsTable& t) { EXPECT_EQ(importNewPatch(t.grid(), "[row ]\r\n1=x\r\n[row 1]\r\n1=y\r\n"), 0); },
     nullptr},
    {"PatcherExport", [](NoFieldsTable& t) { EXPECT_EQ(exportPatcherLines(t.grid()), ""); }, nullptr},
    {"NewPatchExport", [](NoFieldsTable& t) { EXPECT_EQ(exportNewPatch(t.grid()), ""); }, nullptr},
    {"CsvExports",
     [](NoFieldsTable& t) {
         EXPECT_EQ(exportAllLines(t.grid()), (std::vector<std::string>{"Index", "1", "2"}));
         EXPECT_TRUE(exportSelectedLines(t.grid()).empty());
     },
     nullptr},
    {"CsvImport",
     [](NoFieldsTable& t) {
         importCsvLines(t.grid(), {"Index,ID", "7,8,9"});
         EXPECT_EQ(t.grid().rowCount(), 2);
         EXPECT_EQ(t.grid().text(0, 1), "7");
     },
     nullptr},
    {"PickingAFieldThatIsNotThere",
     [](NoFieldsTable& t) {
         EXPECT_FALSE(pickCell(t.session, 1, 1));
         EXPECT_TRUE(t.session.selectedRows.empty());
     },
     nullptr},
    {"SaveGivesTheFileBack",
     [](NoFieldsTable& t) {
         EXPECT_EQ(buildDbcBytes(t.grid(), t.session.definitions),
                   DbcBuilder(0).record({}).record({}).bytes());
     },
     nullptr},
};

class NoFields : public ::testing::TestWithParam<NoFieldsCase> {};

TEST_P(NoFields, CommandsTakeATableWithoutFields) {
    const NoFieldsCase& c = GetParam();
    NoFieldsTable table;
    try {
        c.run(table);
        EXPECT_EQ(c.message, nullptr) << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), c.message ? c.message : "(no error expected)");
    }
    // A patch that could not be applied added no row.
    if (c.message) {
        EXPECT_EQ(table.grid().dataRowCount(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoFields, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rokkel
