// Summary lines of a benchmark program ("frame/memcpy 1920x1080 = 0.83"): printed at the end of
// its run and appended to the file named by --summary-file=PATH, which `make bench` collects.
#pragma once

#include <string>

namespace calyx::bench {

// Removes --summary-file=PATH from the arguments before Google Benchmark sees them.
void TakeSummaryArgument(int& argc, char** argv);

// Prints "name size = ratio" (two decimals) and appends it to the summary file, if any.
void AddSummaryLine(const std::string& name, const std::string& size, double ratio);

}  // namespace calyx::bench
