/*
 * Runs the command-line tool. Parsed arguments either give a usage problem, printed to err with a
 * hint (exit 2), or a help request, printed to out (exit 0). Otherwise the command chosen by name
 * runs with a context holding the options, both streams, a progress line and the locale's decimal
 * separator. A failure the command throws is reported through the context (exit 1).
 */
#include "cli/cliapp.h"

#include <new>

#include "cli/commands.h"
#include "util/error.h"

namespace rokkel::cli {

namespace {

constexpr int kDone = 0;
constexpr int kDataProblem = 1;
constexpr int kWrongUsage = 2;

int runCommand(const Context& context) {
    const std::string name = context.options.command->name;
    if (name == "info") return runInfo(context);
    if (name == "check") return runCheck(context);
    if (name == "export-csv") return runExportCsv(context);
    if (name == "import-csv") return runImportCsv(context);
    if (name == "apply-patch") return runApplyPatch(context);
    if (name == "apply-newpatch") return runApplyNewPatch(context);
    // Any name not matched above runs the diff command.
    return runDiff(context);
}

void writeText(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, bool showProgress) {
    Options options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& problem) {
        std::string hint = "Run 'rokkel-cli --help' for the commands.";
        // The hint points at the command's own help only when the first argument names a known
        // command.
        if (const CommandSpec* spec = args.empty() ? nullptr : findCommand(args[0]))
            hint = std::string("Run 'rokkel-cli ") + spec->name + " --help' for its arguments and options.";
        writeText(err, std::string("rokkel-cli: ") + problem.what() + "\n" + hint + "\n");
        return kWrongUsage;
    }
    if (options.help) {
        writeText(out, options.command ? commandHelp(*options.command) : generalHelp());
        return kDone;
    }

    ProgressLine progress(err, showProgress);
    const Context context{options, out, err, progress, localeDecimalSeparator()};
    try {
        return runCommand(context);
    } catch (const Error& error) {
        context.message(error.what());
    } catch (const std::bad_alloc&) {
        context.message("There is not enough memory for this table.");
    } catch (const std::exception& error) {
        context.message(error.what());
    }
    return kDataProblem;
}

}  // namespace rokkel::cli
