#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rokkel::cli {

// A command line that does not say what to do: exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What one command accepts: its name, the files it takes and the options it allows.
struct CommandSpec {
    const char* name;
    const char* arguments;  // as shown in the usage line, e.g. "TABLE.dbc PATCH.txt"
    int argumentCount;
    bool takesOutput;  // -o FILE
    bool takesPatch;   // --patch FILE
    bool takesJson;    // --json
    const char* summary;
    const char* details;
};

const std::vector<CommandSpec>& commandSpecs();
const CommandSpec* findCommand(const std::string& name);

struct Options {
    const CommandSpec* command = nullptr;  // none for a bare --help
    std::vector<std::string> arguments;
    std::optional<std::string> ini;
    std::optional<std::string> dbd;    // a .dbd file, or a folder holding TABLE.dbd
    std::optional<std::string> build;  // the client build that picks the .dbd's version block
    std::optional<std::string> output;
    std::optional<std::string> patch;
    bool json = false;
    bool help = false;
};

// Reads "COMMAND ARGUMENTS... [OPTIONS]"; options may stand anywhere after the command, "--" ends them.
// Throws UsageError with the problem.
Options parseOptions(const std::vector<std::string>& args);

std::string generalHelp();
std::string commandHelp(const CommandSpec& spec);

}  // namespace rokkel::cli
