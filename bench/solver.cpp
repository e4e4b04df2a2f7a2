// Solver speed on the hardest shipped levels from 10 x 10 up: proving one solution (finding it and
// showing there is no other) with LevelSolver, the level tool's solver, against the same levels
// as SAT solved by minisat. The hard set is the three hardest levels of every pack of boards from
// 10 x 10 up: the last three in the catalogue, which orders each pack from easy to hard.
//   bench_solver                 Google Benchmark figures for the solver
//   bench_solver --compare       adds the per-level table against minisat (needs /usr/bin/minisat)
//   bench_solver --larger        and a table for more big boards: the ring packs' hardest levels
//                                and plain 15 x 15 boards made by the generator (a few seconds each)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "MinisatEncoder.h"
#include "tools/Generator.h"
#include "tools/LevelChecker.h"
#include "tools/LevelFiles.h"
#include "tools/LevelSolver.h"
#include "tools/Solver.h"

namespace lumo::pathgrid::bench {
namespace {

constexpr size_t kPerPack = 3;

struct Instance {
  std::string path;
  tools::Puzzle puzzle;
  uint64_t nodes;
};

// The levels under `folders` of at least 10 x 10 that cost the path search the most branching
// decisions, at most `count` of them.
std::vector<Instance> Hardest(const std::vector<std::string>& folders, size_t count) {
  std::vector<Instance> all;
  std::vector<std::string> listFaults;
  for (const std::string& path : tools::ListLevelFiles(folders, listFaults)) {
    tools::LevelReport report = tools::LevelChecker::Read(path);
    if (!report.puzzle || report.puzzle->rows < 10 || report.puzzle->cols < 10) continue;
    tools::Solver solver(*report.puzzle);
    all.push_back({path, *report.puzzle, solver.Solve(2).nodes});
  }
  std::sort(all.begin(), all.end(), [](const Instance& a, const Instance& b) { return a.nodes > b.nodes; });
  if (all.size() > count) all.resize(count);
  return all;
}

const std::string kLevels = std::string(PATHGRID_SOURCE_DIR) + "/content/levels";

// The last `kPerPack` levels of every pack of boards from 10 x 10 up, as the catalogue lists them.
const std::vector<Instance>& HardSet() {
  static const std::vector<Instance> set = [] {
    std::vector<Instance> chosen;
    const std::string content = std::string(PATHGRID_SOURCE_DIR) + "/content/";
    std::ifstream file(content + "catalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(file, nullptr, false);
    if (catalogue.is_discarded()) return chosen;
    for (const auto& bundle : catalogue.value("bundles", nlohmann::json::array()))
      for (const auto& pack : bundle.value("packs", nlohmann::json::array())) {
        const auto files = pack.value("levelFiles", std::vector<std::string>{});
        for (size_t i = files.size() > kPerPack ? files.size() - kPerPack : 0; i < files.size(); ++i) {
          tools::LevelReport report = tools::LevelChecker::Read(content + files[i]);
          if (report.puzzle && report.puzzle->rows >= 10 && report.puzzle->cols >= 10)
            chosen.push_back({files[i], *report.puzzle, 0});
        }
      }
    return chosen;
  }();
  return set;
}

// More big boards: the ring packs' hardest by the path search's branches, and plain 15 x 15 boards
// with more lines than the shipped ones (the generator's first from each of a few seeds).
std::vector<Instance> LargerSet() {
  std::vector<Instance> set = Hardest({kLevels + "/grand-14-ring", kLevels + "/grand-15-ring"}, 10);
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    tools::GeneratorOptions options;
    options.rows = options.cols = 15;
    options.minLines = 22;
    options.maxLines = 28;
    options.seed = seed;
    tools::Generator generator(options);
    if (std::optional<tools::Puzzle> puzzle = generator.Next())
      set.push_back({"plain-15-seed-" + std::to_string(seed), *puzzle, tools::Solver(*puzzle).Solve(2).nodes});
  }
  return set;
}

double SolveMs(const tools::Puzzle& puzzle, int& count, uint64_t* states = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  const tools::SolveResult result = tools::LevelSolver::Solve(puzzle, 2, tools::LevelChecker::kNodeBudget);
  count = result.count;
  if (states) *states = result.states;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_SolverHardSet(benchmark::State& state) {
  const auto& set = HardSet();
  double worst = 0;
  for (auto _ : state) {
    for (const Instance& instance : set) {
      int count = 0;
      worst = std::max(worst, SolveMs(instance.puzzle, count));
      benchmark::DoNotOptimize(count);
    }
  }
  state.counters["levels"] = static_cast<double>(set.size());
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_SolverHardSet)->Unit(benchmark::kMillisecond);

void Compare(const std::vector<Instance>& set) {
  double ours = 0, theirs = 0, worstOurs = 0;
  int slower = 0;
  std::printf("%-40s %7s %8s %10s %10s %7s\n", "level", "size", "states", "solver ms", "minisat ms", "ratio");
  for (const Instance& instance : set) {
    int count = 0;
    uint64_t states = 0;
    double best = 1e9;
    for (int i = 0; i < 3; ++i) best = std::min(best, SolveMs(instance.puzzle, count, &states));
    // Both get their best of three, so that a stray slow run counts against neither.
    double sat = 1e9;
    int satCount = 0;
    for (int i = 0; i < 3; ++i) {
      const auto start = std::chrono::steady_clock::now();
      MinisatEncoder encoder(instance.puzzle);
      int runs = 0;
      satCount = encoder.CountSolutions(runs);
      sat = std::min(sat, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    ours += best;
    theirs += sat;
    worstOurs = std::max(worstOurs, best);
    slower += best > sat;
    const char* name = std::strrchr(instance.path.c_str(), '/');
    const std::string size = std::to_string(instance.puzzle.rows) + "x" + std::to_string(instance.puzzle.cols);
    std::printf("%-40s %7s %8llu %10.3f %10.3f %7.1f%s\n", name ? name + 1 : instance.path.c_str(), size.c_str(),
                static_cast<unsigned long long>(states), best, sat, sat / best,
                satCount == count ? "" : "  (counts differ!)");
  }
  std::printf("total: solver %.1f ms (worst %.1f ms), minisat %.1f ms, ratio %.1f, solver slower on %d of %zu\n", ours,
              worstOurs, theirs, theirs / ours, slower, set.size());
}

}  // namespace
}  // namespace lumo::pathgrid::bench

int main(int argc, char** argv) {
  bool compare = false, larger = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--compare")) compare = true;
    if (!std::strcmp(argv[i], "--larger")) larger = true;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (compare) lumo::pathgrid::bench::Compare(lumo::pathgrid::bench::HardSet());
  if (larger) lumo::pathgrid::bench::Compare(lumo::pathgrid::bench::LargerSet());
  return 0;
}
