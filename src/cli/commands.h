#pragma once

#include "cli/clitable.h"

namespace rokkel::cli {

// Each returns the exit code: 0 done, 1 the data had a problem. Failures throw rokkel::Error.
int runInfo(const Context& context);
int runCheck(const Context& context);
int runExportCsv(const Context& context);
int runImportCsv(const Context& context);
int runApplyPatch(const Context& context);
int runApplyNewPatch(const Context& context);
int runDiff(const Context& context);

}  // namespace rokkel::cli
