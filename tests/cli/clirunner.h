#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rokkel::test {

// One run of the rokkel-cli program: what it printed and how it ended.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built rokkel-cli with args in folder (file names in args are taken from there), with the
// plain "C" locale so that floats are written with ".".
CliRun runRokkelCli(const std::vector<std::string>& args, const std::filesystem::path& folder);

}  // namespace rokkel::test
