// Shared set-up of the board benchmarks: a 15 x 15 level of 15 row-long lines, all drawn,
// and a gesture that drags one line up and down a column across every other line.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextAsset.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace lumo::pathgrid::bench {

constexpr int kSide = 15;

inline std::string RowsLevel() {
  std::string cells, lines;
  for (int r = 0; r < kSide; ++r) {
    cells += r ? ",[" : "[";
    lines += r ? ",[" : "[";
    for (int c = 0; c < kSide; ++c) {
      cells += c ? ",0" : "0";
      lines += (c ? "," : "") + std::to_string(r) + "," + std::to_string(c);
    }
    cells += "]";
    lines += "]";
  }
  return "rows15\n{\"rows\":15,\"cols\":15,\"cells\":[" + cells + "],\"line_coords\":[" + lines + "]}";
}

// A board in its own scene with every line drawn along its row.
class BoardBench {
 public:
  // `decorate` may add views to the board before the level is set up.
  template <class Decorate>
  explicit BoardBench(Decorate decorate) {
    engine::Log::SetMuted(true);
    engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>("board");
    engine::RectTransform* container = go->GetComponent<engine::RectTransform>();
    container->SetSizeDelta(engine::Vector2{1000.0f, 1000.0f});
    grid = go->AddComponent<GameGrid>();
    grid->gridContainer = container;
    decorate(*grid);
    auto asset = std::make_shared<const engine::TextAsset>(engine::TextAsset{"rows15", RowsLevel()});
    grid->SetupLevel(std::make_shared<LevelData>(asset, "bench", 0), std::make_shared<LevelSaveData>());
    for (int r = 0; r < kSide; ++r) {
      Send(&GameGrid::OnPointerDown, r, 0);
      Send(&GameGrid::OnDrag, r, kSide - 1);
      Send(&GameGrid::OnPointerUp, r, kSide - 1);
    }
    // Line 0 starts again from its left dot and steps into column 1.
    Send(&GameGrid::OnPointerDown, 0, 0);
    Send(&GameGrid::OnDrag, 0, 1);
  }

  void Send(void (GameGrid::*handler)(engine::PointerEventData&), int row, int col) {
    engine::PointerEventData data;
    data.pointerId = 0;
    data.position = grid->CellScreenPoint(CellPos(row, col));
    (grid->*handler)(data);
  }

  // One drag event into the next cell of the sweep: down column 1 across the other lines,
  // cutting each, then back up, giving them back.
  void NextDrag() {
    step = (step + 1) % (2 * (kSide - 1));
    const int row = step < kSide ? step : 2 * (kSide - 1) - step;
    Send(&GameGrid::OnDrag, row, 1);
  }

  engine::Scene scene;
  GameGrid* grid = nullptr;
  int step = 0;
};

// `--callgrind N` runs N drag events and nothing else, for an instruction count with
// valgrind --tool=callgrind --toggle-collect='*RunDrags*'.
[[gnu::noinline]] inline void RunDrags(BoardBench& bench, long count) {
  for (long i = 0; i < count; ++i) bench.NextDrag();
}

// The benchmark program's main: `--callgrind N` or the registered benchmarks.
template <class Decorate>
int BenchMain(int argc, char** argv, Decorate decorate) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--callgrind") == 0) {
      BoardBench bench(decorate);
      RunDrags(bench, std::atol(argv[i + 1]));
      return 0;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Registers the drag benchmark of a board set up by `decorate`.
template <class Decorate>
void RegisterDragBenchmark(const char* name, Decorate decorate) {
  benchmark::RegisterBenchmark(name, [decorate](benchmark::State& state) {
    BoardBench bench(decorate);
    for (auto _ : state) bench.NextDrag();
    state.SetItemsProcessed(state.iterations());
    state.counters["ns_per_drag"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  });
}

}  // namespace lumo::pathgrid::bench
