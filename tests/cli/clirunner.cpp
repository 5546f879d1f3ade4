/*
 * Runs the built rokkel-cli through the system shell inside the given folder and sends its
 * standard output and error to two temporary files. Those files are named by one random tag, and
 * standard input comes from the null device. Both files are then read back into a CliRun and
 * removed. Each argument is quoted for the shell of the platform.
 */
#include "clirunner.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace rokkel::test {

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
#ifdef _WIN32
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
#else
    // POSIX quoting: each single quote closes the quote, adds an escaped quote and reopens it, so
    // "it's" becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
#endif
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

CliRun runRokkelCli(const std::vector<std::string>& args, const fs::path& folder) {
    std::random_device entropy;
    // One tag for both files keeps the output of separate runs apart.
    const std::string tag = std::to_string(entropy());
    const fs::path outFile = fs::temp_directory_path() / ("rokkel-cli-out-" + tag);
    const fs::path errFile = fs::temp_directory_path() / ("rokkel-cli-err-" + tag);
#ifdef _WIN32
    std::string command = "cd /d " + quoted(folder.string()) + " && " + quoted(ROKKEL_CLI_PATH);
#else
    std::string command = "cd " + quoted(folder.string()) + " && LC_ALL=C " + quoted(ROKKEL_CLI_PATH);
#endif
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " > " + quoted(outFile.string()) + " 2> " + quoted(errFile.string()) + " < " +
#ifdef _WIN32
               "NUL";
#else
               "/dev/null";
#endif
    const int status = std::system(command.c_str());
    CliRun run;
#ifdef _WIN32
    run.exitCode = status;
#else
    // A program ended by a signal reports -1 instead of an exit status.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    run.out = contentOf(outFile);
    run.err = contentOf(errFile);
    // Removal failures are swallowed, so a leftover file never fails the run.
    std::error_code ignored;
    fs::remove(outFile, ignored);
    fs::remove(errFile, ignored);
    return run;
}

}  // namespace rokkel::test
