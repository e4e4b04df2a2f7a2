// Generator speed on one core: levels per second with one solution proven, by board size and shape.
// Each run generates for a fixed time and reports the levels made in it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tools/Generator.h"

namespace lumo::pathgrid::bench {
namespace {

const char* const kShapes[] = {"rect", "ring"};

void BM_Generate(benchmark::State& state) {
  tools::GeneratorOptions options;
  options.rows = options.cols = static_cast<int>(state.range(0));
  options.shape = kShapes[state.range(1)];
  options.seed = 1;
  const double seconds = static_cast<double>(state.range(2));
  tools::Generator generator(options);
  int made = 0;
  double spent = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    while (spent < seconds) {
      // Small attempt batches so that a board that rarely succeeds still ends on time.
      made += generator.Next(20).has_value();
      spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  state.counters["levels"] = made;
  state.counters["levels_per_s"] = made / spent;
  state.counters["candidates"] = static_cast<double>(generator.stats().candidates);
}
BENCHMARK(BM_Generate)
    ->ArgNames({"side", "ring", "seconds"})
    ->Args({7, 0, 10})
    ->Args({10, 0, 20})
    ->Args({12, 0, 30})
    ->Args({13, 0, 20})
    ->Args({14, 0, 30})
    ->Args({15, 0, 120})
    ->Args({15, 1, 120})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lumo::pathgrid::bench

BENCHMARK_MAIN();
