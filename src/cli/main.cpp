// rokkel-cli: Rokkel's tables without a window, for scripts and builds.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cliapp.h"
#include "platform/console.h"
#include "util/process.h"

int main(int argc, char** argv) {
    rokkel::ignoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    rokkel::setBinaryMode(stdout);
    return rokkel::cli::runCli(args, stdout, stderr, rokkel::isTerminal(stderr));
}
