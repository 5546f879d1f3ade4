// The window and rokkel-cli make the same files: the same table, definition file and CSV text, byte for
// byte, from the same table and the same patch or CSV file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/guifixture.h"
#include "clirunner.h"
#include "support/dbcbuilder.h"
#include "support/texts.h"

namespace rokkel::test {
namespace {

namespace fs = std::filesystem;

// Texts, floats, a hex column and a definition file with comments and keys in no particular order, which
// both programs rewrite.
std::string table() {
    DbcBuilder dbc(5);
    dbc.record({10, dbc.string("Frost bolt"), bitsOf(0.1f), 0xFF, 3});
    dbc.record({11, dbc.string("Fire, ball"), bitsOf(-2.5f), 0x80000000u, 4});
    dbc.record({12, 0, bitsOf(1e20f), 0, 5});
    return dbc.bytes();
}
const char* const kDefinitions =
    "; hand-written\r\n[Field kind]\r\nField 1=ftString\r\nField 2 = ftFloat\r\nField 3=ftInteger\r\n"
    "[Field hex]\r\nField 3=1\r\n[Field name]\r\nField 0=ID\r\nField 4=Rank\r\nField 9=Old\r\n";

struct Edit {
    const char* name;
    std::string inputName;  // the patch or CSV file
    std::string input;
    std::vector<std::string> cliArgs;  // after "rokkel-cli COMMAND T.dbc"
};

// The window's way: open, import, save, reload, Export All.
void runWindow(GuiFixture& gui, const Edit& edit, const fs::path& folder) {
    const std::string tablePath = (folder / "T.dbc").string();
    const std::string inputPath = (folder / edit.inputName).string();
    gui.dialogs.answerFile(tablePath);
    gui.form().MenuItemOpenDbc->trigger();
    const std::string name = edit.name;
    if (name == "DbcPatcher") {
        gui.dialogs.answerFile(inputPath);
        gui.form().ImportfromDBCPatchersformat1->trigger();
    } else if (name == "NewPatch") {
        gui.dialogs.answerFile(inputPath);
        gui.form().ImportfromnewPatchformat1->trigger();
    } else {
        // The CSV import reads its fixed file from the current folder.
        const fs::path before = fs::current_path();
        fs::current_path(folder);
        gui.form().ImportfromCSVCommaDelimited1->trigger();
        fs::current_path(before);
    }
    gui.form().MenuItemSave->trigger();
    // The export is of the saved table, as the program's export-csv reads it.
    gui.form().MenuItemReloadLastFile->trigger();
    gui.dialogs.answerFile((folder / "all.csv").string());
    gui.form().MenuItemExporttotxt->trigger();
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{});
    EXPECT_TRUE(gui.dialogs.allAnswersUsed());
}

TEST(WindowAndCli, MakeTheSameFiles) {
    const std::vector<Edit> edits = {
        {"DbcPatcher",
         "p.txt",
         crlf({"11:1=\"Ice, lance\",2=0.333,3=abc", "13:1=New,2=1,3=0,4=9"}),
         {"apply-patch"}},
        {"NewPatch", "np.txt", crlf({"[row 12]", "1=Named", "2=7.25", "3=1F", "4=  6 "}), {"apply-newpatch"}},
        {"Csv",
         "Mirvane KOV.csv",
         crlf({"Index,ID,Name,Speed,Flags,Rank", "1,20,\"A b\",0.5,FFFFFFFF,1", "2,21,,3,0,-2"}),
         {"import-csv"}},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        GuiFixture gui;
        const fs::path windowFolder = gui.dir.path() / "window";
        const fs::path cliFolder = gui.dir.path() / "cli";
        for (const fs::path& folder : {windowFolder, cliFolder}) {
            fs::create_directories(folder);
            gui.dir.write((folder.filename() / "T.dbc").string(), table());
            gui.dir.write((folder.filename() / "T.ini").string(), kDefinitions);
            gui.dir.write((folder.filename() / edit.inputName).string(), edit.input);
        }

        runWindow(gui, edit, windowFolder);
        std::vector<std::string> args = edit.cliArgs;
        args.insert(args.begin() + 1, "T.dbc");
        args.push_back(edit.inputName);
        const CliRun changed = runRokkelCli(args, cliFolder);
        ASSERT_EQ(changed.exitCode, 0) << changed.err;
        const CliRun exported = runRokkelCli({"export-csv", "T.dbc", "-o", "all.csv"}, cliFolder);
        ASSERT_EQ(exported.exitCode, 0) << exported.err;

        for (const char* file : {"T.dbc", "T.ini", "all.csv"}) {
            SCOPED_TRACE(file);
            const std::string window = gui.dir.read("window/" + std::string(file));
            const std::string cli = gui.dir.read("cli/" + std::string(file));
            EXPECT_TRUE(window == cli) << "window:\n" << window << "\ncli:\n" << cli;
        }
        EXPECT_NE(gui.dir.read("cli/T.dbc"), table());  // the edit did change the table
    }
}

}  // namespace
}  // namespace rokkel::test
