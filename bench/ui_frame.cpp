// Cost of the UI part of a frame: a scroll step in a list of N placeholder rows (fit + layout
// pass, nothing to relayout), and a pointer raycast over N graphics.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

// Builds a canvas holding one vertical list of rows in a headless engine. Both benchmarks
// construct it before their timing loop, so setup is not measured. The scroll run then moves the
// list and steps the engine each iteration, while the raycast run queries the scene as the
// constructor left it, without stepping.
struct ListScene {
  Engine engine{std::make_unique<HeadlessBackend>()};
  RectTransform* content = nullptr;

  ListScene(int rows, bool images) {
    GameObject* canvas = engine.scene().CreateGameObject<RectTransform>("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* list = engine.scene().CreateGameObject<RectTransform>("content", canvas->transform());
    list->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    content = dynamic_cast<RectTransform*>(list->transform());
    for (int i = 0; i < rows; ++i) {
      GameObject* row = engine.scene().CreateGameObject<RectTransform>("row", list->transform());
      if (images) row->AddComponent<Image>();
    }
    // Runs the first frame here, so that the initial layout of the new rows is not charged to the
    // first timed iteration.
    engine.Step(1.0f / 60.0f);
  }
};

void BM_ScrollFrame(benchmark::State& state) {
  ListScene s(static_cast<int>(state.range(0)), false);
  float y = 0;
  for (auto _ : state) {
    // Each iteration sets a new position (1, 2, 3, ...), until float precision stops y at
    // 16777216.
    s.content->SetAnchoredPosition({0, y += 1});
    s.engine.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_ScrollFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  ListScene s(static_cast<int>(state.range(0)), true);
  EventSystem* events = EventSystem::current();
  // DoNotOptimize keeps the otherwise unused result alive, so the compiler cannot discard it.
  for (auto _ : state) benchmark::DoNotOptimize(events->Raycast({540, 960}));
}
BENCHMARK(BM_Raycast)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
