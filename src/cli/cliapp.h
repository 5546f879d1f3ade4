#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace rokkel::cli {

// Runs one command line (the arguments after the program name) and returns the exit code: 0 done, 1 the
// data had a problem, 2 wrong usage. Results go to out, messages and the progress line to err; the
// progress line only when showProgress is set.
int runCli(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, bool showProgress);

}  // namespace rokkel::cli
