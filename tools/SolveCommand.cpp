// `solve FILE...`: prints unique, multiple (with two solutions) or none per file.
#include "SolveCommand.h"

#include <chrono>
#include <cstdio>

#include "LevelChecker.h"
#include "LevelFiles.h"
#include "LevelWriter.h"

namespace lumo::pathgrid::tools {

// Lists the files, then reads and solves each in turn, so a bad file marks the run as failed but
// the rest still get their verdicts. Results and file faults go to stdout.
int RunSolve(const std::vector<std::string>& paths) {
  std::vector<std::string> listFaults;
  const std::vector<std::string> args = ListLevelFiles(paths, listFaults);
  for (const std::string& fault : listFaults) std::printf("%s\n", fault.c_str());
  if (args.empty()) {
    std::fprintf(stderr, "solve: no level files given\n");
    // 2 means nothing was named to solve; 1 means the listing itself reported faults.
    return listFaults.empty() ? 2 : 1;
  }
  int status = listFaults.empty() ? 0 : 1;
  for (const std::string& path : args) {
    LevelReport report = LevelChecker::Read(path);
    if (!report.puzzle) {
      for (const std::string& fault : report.faults) std::printf("%s: error: %s\n", path.c_str(), fault.c_str());
      status = 1;
      continue;
    }
    // Started after the read, so the time covers solving alone.
    const auto start = std::chrono::steady_clock::now();
    LevelChecker::Solve(report);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const SolveResult& result = report.solve;
    // Order matters: two solutions settle "multiple" even if the search aborted, but one solution
    // and an abort proves nothing about a second, so that is "unknown".
    const char* verdict = result.count > 1    ? "multiple"
                          : result.aborted    ? "unknown (the solver gave up)"
                          : result.count == 1 ? "unique"
                                              : "none";
    // The frontier sweep counts states, the path search branches; name what did the work.
    const bool swept = result.states > 0 && result.nodes == 0 && !result.aborted;
    // A level settled by forced moves alone has zero states and zero nodes, and prints "0
    // branches".
    std::printf("%s: %s (%.3f ms, %llu %s)\n", path.c_str(), verdict, ms,
                static_cast<unsigned long long>(swept ? result.states : result.nodes), swept ? "states" : "branches");
    // "none" and "multiple" are valid answers and leave the status alone.
    if (result.aborted && result.count < 2) status = 1;
    if (result.count > 1)
      for (const Solution& solution : result.solutions)
        std::printf("  %s\n", LevelWriter::LineCoords(*report.puzzle, solution).c_str());
  }
  return status;
}

}  // namespace lumo::pathgrid::tools
