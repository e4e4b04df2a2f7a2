// Cost of one drag event on the board model alone (no cell views): a 15 x 15 board of 15
// drawn lines, one line dragged up and down across all the others.
#include <benchmark/benchmark.h>

#include "BoardBench.h"

namespace lumo::pathgrid::bench {
namespace {

void BM_ModelDragEvent(benchmark::State& state) {
  BoardBench bench([](GameGrid&) {});
  for (auto _ : state) bench.NextDrag();
  state.SetItemsProcessed(state.iterations());
  state.counters["ns_per_drag"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ModelDragEvent);

}  // namespace
}  // namespace lumo::pathgrid::bench

int main(int argc, char** argv) {
  long count = 0;
  if (lumo::pathgrid::bench::CallgrindMode(argc, argv, count)) {
    lumo::pathgrid::bench::BoardBench bench([](lumo::pathgrid::GameGrid&) {});
    lumo::pathgrid::bench::RunDrags(bench, count);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
