// Start-up to the first frame of the game program, as a whole process: a headless screenshot
// run and a headless script run of one tap, each timed from the fork to the exit, with the
// process's peak resident memory (maxrss) beside it. Pinned to the core it is started on.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

const std::string kProgram = std::string(PATHGRID_BINARY_DIR) + "/pathgrid";

using lumo::bench::RunOnce;

void BM_StartUp(benchmark::State& state, bool script) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pathgrid-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::vector<std::string> args = {kProgram, "--data-dir", (dir / "data").string()};
  if (script) {
    std::ofstream(dir / "tap.txt") << "0.1 down 270 480\n0.15 up 270 480\n";
    args.insert(args.end(), {"--input-script", (dir / "tap.txt").string(), "--headless"});
  } else {
    args.insert(args.end(), {"--screenshot", (dir / "shot.png").string()});
  }
  long peak = 0;
  for (auto _ : state) {
    long rss = 0;
    if (!RunOnce(args, rss)) {
      state.SkipWithError(("the program failed: " + kProgram).c_str());
      break;
    }
    peak = std::max(peak, rss);
  }
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_StartUp, screenshot, false)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_StartUp, script, true)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
