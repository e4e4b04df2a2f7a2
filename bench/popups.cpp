// Frames of every popup over the game screen with a solved 15 x 15 board (the busiest screen
// behind a popup): one engine step, the render list and painting on the software renderer,
// once the popup has settled and while its zoom runs, at 540 x 960 and 1080 x 1920.
// Run on one core: taskset -c 0 build/default/bench/bench_popups
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TextAsset.h"
#include "engine/render/SceneRenderList.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "scene/GameScene.h"
#include "ui/PopupManager.h"

namespace {

using namespace lumo::pathgrid;

const std::string kLevel = std::string(PATHGRID_SOURCE_DIR) + "/tests/scene/levels/window-15x15.txt";
const char* const kPopups[] = {
    "level_complete", "settings",    "free_gift",     "free_hint",         "rate_us",
    "quit_challenge", "no_internet", "ads_not_ready", "reward_ad_granted", "not_enough_stars_currency",
    "room_complete",  "time_up"};

// The whole scene on the solved board, with a software renderer of the window's size.
struct PopupBench {
  engine::testing::Harness h;
  std::unique_ptr<engine::OffscreenRenderer> renderer;
  int width, height;

  PopupBench(int w, int h_, std::string* error) : width(w), height(h_) {
    engine::Screen::SetSize(width, height);
    renderer = engine::OffscreenRenderer::Create(width, height, error, "software");
    if (!renderer) return;
    renderer->InstallFontMeasurer();
    engine::Screen::SetSize(width, height);
    GameOptions options;
    options.contentRoot = PATHGRID_SOURCE_DIR;
    options.levelFile = kLevel;
    GameScene::Build(h.scene(), options);
    h.StepFrames(2);
    if (GameGrid* board = h.scene().FindObjectOfType<GameGrid>()) {
      if (auto asset = engine::TextAsset::Load(kLevel)) {
        auto level = std::make_shared<LevelData>(std::make_shared<const engine::TextAsset>(*asset), "bench", 0);
        auto save = std::make_shared<LevelSaveData>();
        save->placedLineSegments = level->LinePositions();
        board->SetupLevel(level, save);
      }
    }
    h.StepFrames(2);
  }
  void Show(const std::string& id) {
    // The level-complete popup as a solve opens it: a first star, new progress.
    if (id == "level_complete")
      lumo::PopupManager::Instance()->Show(id, engine::Box(false, 40, 30, true, false, true, false, 0, 1, 25));
    else
      lumo::PopupManager::Instance()->Show(id);
  }
  size_t Frame() {
    h.Step();
    const engine::RenderList frame = engine::SceneRenderList::Build(h.scene(), width, height);
    renderer->Draw(frame, false);
    return frame.items.size();
  }
};

// The same screen with no popup: what the popups add to a frame.
void BM_NoPopupFrame(benchmark::State& state) {
  std::string error;
  PopupBench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &error);
  if (!b.renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  b.h.StepSeconds(1.0f);
  b.renderer->Draw(engine::SceneRenderList::Build(b.h.scene(), b.width, b.height));
  size_t items = 0;
  for (auto _ : state) items = b.Frame();
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_NoPopupFrame)->Args({540, 960})->Args({1080, 1920})->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PopupFrame(benchmark::State& state, std::string id) {
  std::string error;
  PopupBench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &error);
  if (!b.renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  b.Show(id);
  b.h.StepSeconds(2.0f);                                                             // zoom, star and bars settled
  b.renderer->Draw(engine::SceneRenderList::Build(b.h.scene(), b.width, b.height));  // textures uploaded once
  size_t items = 0;
  for (auto _ : state) items = b.Frame();
  state.counters["items"] = static_cast<double>(items);
}

// Frames while the popup zooms in (and, between runs, fades out untimed).
void BM_PopupZoom(benchmark::State& state, std::string id) {
  std::string error;
  PopupBench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &error);
  if (!b.renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  lumo::Popup* popup = lumo::PopupManager::Instance()->GetPopupById(id);
  if (!popup) {
    state.SkipWithError("no such popup");
    return;
  }
  b.Show(id);
  b.h.StepSeconds(2.0f);
  b.renderer->Draw(engine::SceneRenderList::Build(b.h.scene(), b.width, b.height));
  popup->Hide(true);
  b.h.StepSeconds(1.0f);
  b.Show(id);
  for (auto _ : state) {
    b.Frame();
    if (popup->state == lumo::Popup::State::Shown) {
      state.PauseTiming();
      popup->Hide(true);
      b.h.StepSeconds(1.0f);
      b.Show(id);
      state.ResumeTiming();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* id : kPopups) {
    benchmark::RegisterBenchmark((std::string("BM_PopupFrame/") + id).c_str(), BM_PopupFrame, std::string(id))
        ->Args({540, 960})
        ->Args({1080, 1920})
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  for (const char* id : {"level_complete", "settings", "free_gift"}) {
    benchmark::RegisterBenchmark((std::string("BM_PopupZoom/") + id).c_str(), BM_PopupZoom, std::string(id))
        ->Args({540, 960})
        ->Args({1080, 1920})
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
