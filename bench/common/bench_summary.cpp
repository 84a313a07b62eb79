// Keeps the summary file's name between argument parsing and the end of the run.
#include "bench_summary.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace calyx::bench {
namespace {

std::string& SummaryPath() {
  static std::string path;
  return path;
}

}  // namespace

void TakeSummaryArgument(int& argc, char** argv) {
  constexpr const char* kFlag = "--summary-file=";
  const std::size_t flag_length = std::strlen(kFlag);
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kFlag, flag_length) == 0) {
      SummaryPath() = argv[i] + flag_length;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
}

void AddSummaryLine(const std::string& name, const std::string& size, double ratio) {
  char line[160];
  std::snprintf(line, sizeof line, "%s %s = %.2f", name.c_str(), size.c_str(), ratio);
  std::printf("%s\n", line);
  if (!SummaryPath().empty()) {
    std::ofstream(SummaryPath(), std::ios::app) << line << '\n';
  }
}

}  // namespace calyx::bench
