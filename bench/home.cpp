// The home-decoration screen's frame with a fully built room (every room finished, so the
// last one shows all its furniture), in the whole game scene: one engine step, the render
// list, and painting on the software renderer, at 540 x 960 and 1080 x 1920.
#include <benchmark/benchmark.h>

#include "engine/headless/OffscreenRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/SceneRenderList.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "home/HomeScreen.h"
#include "scene/GameScene.h"

namespace {

using namespace lumo::pathgrid;

void BM_HomeScreenFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  engine::Screen::SetSize(width, height);
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(width, height, &error, "software");
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer->InstallFontMeasurer();
  engine::testing::Harness h;
  engine::Screen::SetSize(width, height);
  GameOptions options;
  options.contentRoot = PATHGRID_SOURCE_DIR;
  GameScene::Build(h.scene(), options);
  h.StepFrames(2);
  HomeScreen* home = h.scene().FindObjectOfType<HomeScreen>();
  GameManager* game = GameManager::Instance();
  if (!home || !game) {
    state.SkipWithError("no home screen or game manager in the scene");
    return;
  }
  for (const RoomTemplate& room : home->rooms) {
    std::vector<int32_t> built;
    for (int i = 0; i < room.plan->GroupCount(); ++i) built.push_back(i);
    game->homeDecorationProgress[room.plan->roomID] = built;
  }
  home->Show(false, true);
  h.StepSeconds(1.0f);
  if (!home->currentRoom) {
    state.SkipWithError("the room did not appear");
    return;
  }
  size_t items = 0;
  renderer->Draw(engine::SceneRenderList::Build(h.scene(), width, height));  // textures uploaded once
  for (auto _ : state) {
    h.Step();
    const engine::RenderList frame = engine::SceneRenderList::Build(h.scene(), width, height);
    renderer->Draw(frame, false);
    items = frame.items.size();
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_HomeScreenFrame)->Args({540, 960})->Args({1080, 1920})->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
