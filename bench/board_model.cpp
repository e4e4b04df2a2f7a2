// Cost of one drag event on the board model alone (no cell views): a 15 x 15 board of 15
// drawn lines, one line dragged up and down across all the others.
#include "BoardBench.h"

int main(int argc, char** argv) {
  auto modelOnly = [](lumo::pathgrid::GameGrid&) {};
  lumo::pathgrid::bench::RegisterDragBenchmark("BM_ModelDragEvent", modelOnly);
  return lumo::pathgrid::bench::BenchMain(argc, argv, modelOnly);
}
