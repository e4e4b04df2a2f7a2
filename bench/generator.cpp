// Generator speed on one core: levels per second with one solution proven, by board size.
#include <benchmark/benchmark.h>

#include "tools/Generator.h"

namespace lumo::pathgrid::bench {
namespace {

void BM_Generate(benchmark::State& state) {
  tools::GeneratorOptions options;
  options.rows = options.cols = static_cast<int>(state.range(0));
  options.seed = 1;
  tools::Generator generator(options);
  int made = 0;
  for (auto _ : state) made += generator.Next(2000).has_value();
  state.counters["levels_per_s"] = benchmark::Counter(made, benchmark::Counter::kIsRate);
  state.counters["made"] = made;
  state.counters["candidates"] = static_cast<double>(generator.stats().candidates);
}
BENCHMARK(BM_Generate)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Generate)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Generate)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace lumo::pathgrid::bench

BENCHMARK_MAIN();
