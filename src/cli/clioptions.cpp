/*
 * Describes the commands the tool knows and turns a command line into Options. commandSpecs holds
 * one static table of CommandSpec entries. findCommand looks names up in it, and parseOptions uses
 * the found entry to decide which options and how many file arguments are allowed. generalHelp and
 * commandHelp build their text from the same entries, so a command added to the table shows up in
 * parsing and in help alike. Every usage mistake leaves parseOptions as a UsageError rather than
 * as a partly filled Options.
 */
#include "cli/clioptions.h"

#include "table/dbdfile.h"

namespace rokkel::cli {

namespace {

// The program name shown in both help texts; the usage lines take it from here, since runCli
// receives only the arguments after the program name.
constexpr const char* kProgram = "rokkel-cli";

// Shared by generalHelp and commandHelp. The descriptions start in the same column as the option
// lines that commandHelp writes itself, so a new option should keep that width.
const char* const kCommonOptions =
    "  --ini FILE   read the field definitions from FILE instead of the definition file beside the\n"
    "               table (TABLE.ini for TABLE.dbc); a save then writes no definition file\n"
    "  --dbd PATH   take names and kinds from a .dbd file, or from TABLE.dbd in the folder PATH (any\n"
    "               letter case), using the version block that fits the table's header; a save then\n"
    "               writes no definition file\n"
    "  --build B    the client build (such as 1.12.1.5875) whose version block to use, when several fit\n"
    "  --help       show this text\n";

}  // namespace

const std::vector<CommandSpec>& commandSpecs() {
    // Built once on the first call and kept for the program's life, so findCommand can hand out
    // pointers into it that Options keeps. Each entry reads: name, arguments as shown, argument
    // count, then whether -o, --patch and --json are allowed, then summary and details. Only diff
    // takes --patch, and info, check and diff take --json.
    static const std::vector<CommandSpec> specs{
        {"info", "TABLE.dbc", 1, false, false, true,
         "header, field layout, string block and field definitions",
         "Shows the header fields, the four-byte/one-byte split of a record, the string block's size and\n"
         "number of texts, the definition file that applies and each field's name and kind.\n"},
        {"check", "TABLE.dbc", 1, false, false, true,
         "what is wrong with a table, and fields whose values look like another kind",
         "Lists everything that keeps the table from being read whole (a short file, text offsets past\n"
         "the string block, a record size that fits no split into four-byte and one-byte fields) and,\n"
         "for each field, whether its values look like text offsets or floats rather than what the\n"
         "definitions say. Exits with 1 when the table has problems.\n"},
        {"export-csv", "TABLE.dbc", 1, true, false, false, "the whole table as CSV (Export All)",
         "Writes the text of Export All: the caption line, then one line per row, comma text with CR LF\n"
         "line ends. Without -o the text goes to the standard output.\n"},
        {"import-csv", "TABLE.dbc IN.csv", 2, true, false, false,
         "rows from a CSV file of Export All's layout, then a save",
         "Line r of IN.csv (from 1; line 0 holds the captions) becomes row r; the table keeps exactly as\n"
         "many rows as the file has lines after its first, and its fields. Then saves the table (and its\n"
         "definition file) to TABLE.dbc, or to OUT.dbc with -o.\n"},
        {"apply-patch", "TABLE.dbc PATCH.txt", 2, true, false, false,
         "a DBC Patcher file (key:field=value,...), then a save",
         "Applies the lines of PATCH.txt as Import from DBC Patcher's format does (rows with new keys are\n"
         "appended), then saves. Nothing is written when a line fails or the table does not save.\n"},
        {"apply-newpatch", "TABLE.dbc PATCH.txt", 2, true, false, false,
         "a new patch format file ([row KEY] sections), then a save",
         "Applies PATCH.txt as Import from new Patch format does (no rows are added), then saves. Nothing\n"
         "is written when the table does not save.\n"},
        {"diff", "A.dbc B.dbc", 2, false, true, true, "rows and cells that differ, by key (field 0)",
         "Compares rows by their key: rows only in A, rows only in B, and each changed cell as\n"
         "\"key, field name, old → new\". Both tables are shown with A's field definitions. --patch writes\n"
         "a DBC Patcher file that turns A into B when applied; rows that B lacks are listed in it as\n"
         "comments, since the format cannot remove rows.\n"},
    };
    return specs;
}

// A linear search by exact, case-sensitive name. It returns nullptr for an unknown name, which
// parseOptions turns into a UsageError in both places it calls this.
const CommandSpec* findCommand(const std::string& name) {
    for (const CommandSpec& spec : commandSpecs())
        if (name == spec.name) return &spec;
    return nullptr;
}

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    std::size_t i = 0;
    // An empty command line is a usage error, not a request for help.
    if (args.empty()) throw UsageError("no command given");
    // Help is checked before any command. "help" alone gives general help with command left
    // nullptr, and "help NAME" gives that command's help; any words after the second are ignored.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        options.help = true;
        if (args.size() > 1) {
            options.command = findCommand(args[1]);
            if (!options.command) throw UsageError("unknown command '" + args[1] + "'");
        }
        return options;
    }
    options.command = findCommand(args[0]);
    if (!options.command) throw UsageError("unknown command '" + args[0] + "'");
    const CommandSpec& spec = *options.command;

    bool optionsEnded = false;
    for (i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Everything after "--", a lone "-", and any word not starting with "-" is a file
        // argument. So "x.dbc", "-" and an "-o" that comes after "--" all land in arguments.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.arguments.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only long options take an inline value: "--output=a.dbc" splits into the name "--output"
        // and the value "a.dbc". "-o=a.dbc" keeps its whole text as its name and is then refused
        // as unknown.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // Takes the inline value when there is one; otherwise it consumes the next word by
        // advancing i, so the loop skips that word. The next word is taken even when it starts
        // with "-", so "-o --json" names a file "--json". "-o" as the last word has nothing to
        // take and is a usage error.
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a file name");
            return args[++i];
        };
        // Each file option may be given only once. An empty value, as in "--ini=", is refused only
        // after it has been stored, which still ends parsing.
        auto once = [&](std::optional<std::string>& slot) {
            if (slot) throw UsageError("option " + name + " is given twice");
            slot = value();
            if (slot->empty()) throw UsageError("option " + name + " needs a file name");
        };
        // --help after a command sets help but parsing goes on, so a later unknown option still
        // fails before any help is shown.
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--ini") {
            once(options.ini);
        } else if (name == "--dbd") {
            once(options.dbd);
        } else if (name == "--build") {
            once(options.build);
        } else if ((name == "-o" || name == "--output") && spec.takesOutput) {
            once(options.output);
        } else if (name == "--patch" && spec.takesPatch) {
            once(options.patch);
        } else if (name == "--json" && spec.takesJson && !inlineValue) {
            options.json = true;
        } else {
            throw UsageError("'" + std::string(spec.name) + "' has no option " + name);
        }
    }
    // With help asked for, none of the checks below apply, so "diff --help" needs no file names.
    if (options.help) return options;
    if (options.ini && options.dbd) throw UsageError("--ini and --dbd cannot be given together");
    if (options.build && !options.dbd) throw UsageError("--build needs --dbd");
    // A build text that DbdBuild::parse does not accept fails here as usage, with exit code 2,
    // before any file is read.
    if (options.build && !DbdBuild::parse(*options.build))
        throw UsageError("'" + *options.build + "' is not a build such as 1.12.1.5875");
    // The count must be exact. diff has 2, so "diff a.dbc" fails with "needs A.dbc B.dbc", and
    // "diff a b c" names "c" as the extra argument.
    const auto count = static_cast<std::size_t>(spec.argumentCount);
    if (options.arguments.size() < count)
        throw UsageError(std::string("'") + spec.name + "' needs " + spec.arguments);
    if (options.arguments.size() > count)
        throw UsageError(std::string("'") + spec.name + "' takes " + spec.arguments + ", not also '" +
                         options.arguments[count] + "'");
    for (const std::string& argument : options.arguments)
        if (argument.empty()) throw UsageError("an empty file name was given");
    return options;
}

std::string generalHelp() {
    std::string text = std::string("Usage: ") + kProgram + " COMMAND ARGUMENTS [OPTIONS]\n\n" +
                       "Reads and writes DBC tables as Rokkel does, without a window.\n\nCommands:\n";
    for (const CommandSpec& spec : commandSpecs()) {
        std::string left = std::string("  ") + spec.name + " " + spec.arguments;
        // Pads the name and arguments to 36 columns so the summaries line up. "  apply-newpatch
        // TABLE.dbc PATCH.txt" is exactly 36 characters, so it gets no padding, and the space
        // added after it still separates the summary.
        if (left.size() < 36) left.resize(36, ' ');
        text += left + " " + spec.summary + "\n";
    }
    text += std::string("\nOptions of every command:\n") + kCommonOptions +
            "\nExit status: 0 done, 1 the data had a problem (message on the error output), 2 wrong usage.\n"
            "Run '" +
            kProgram + " COMMAND --help' for a command's own options.\n";
    return text;
}

std::string commandHelp(const CommandSpec& spec) {
    // The usage line lists only the options this spec allows, in the same order as the option
    // lines below, followed by the definition options that every command accepts.
    std::string usage = std::string("Usage: ") + kProgram + " " + spec.name + " " + spec.arguments;
    if (spec.takesOutput) usage += " [-o OUT]";
    if (spec.takesPatch) usage += " [--patch OUT.txt]";
    if (spec.takesJson) usage += " [--json]";
    usage += " [--ini FILE | --dbd PATH [--build B]]\n\n";
    std::string text = usage + spec.details + "\nOptions:\n";
    if (spec.takesOutput) text += "  -o FILE      write the result to FILE instead\n";
    if (spec.takesPatch) text += "  --patch FILE write a DBC Patcher file that turns A into B\n";
    if (spec.takesJson) text += "  --json       write the result as JSON\n";
    return text + kCommonOptions;
}

}  // namespace rokkel::cli
