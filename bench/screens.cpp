// Frame time (update, layout and drawing with our software renderer) of every menu screen and
// of the game screen, of the bundle screen while its lists slide, and of the level list of a
// 150-level pack while it scrolls, with the tiles alive counted against the visible ones.
// Run on one core: taskset -c 2 build/default/bench/bench_screens
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "board/PackInfo.h"
#include "engine/core/GameObject.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/SceneRenderList.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/BundleInfo.h"
#include "game/GameManager.h"
#include "scene/GameScene.h"
#include "scene/LevelListScreenBuilder.h"
#include "screens/BundleScreen.h"
#include "screens/LevelListItem.h"
#include "screens/LevelListScreen.h"
#include "services/GameEventManager.h"
#include "ui/ScreenManager.h"

namespace {

using namespace lumo;
using namespace lumo::pathgrid;

struct Game {
  Game(int width, int height) : width(width), height(height) {
    engine::Screen::SetSize(width, height);
    std::string error;
    renderer = engine::OffscreenRenderer::Create(width, height, &error);
    if (renderer) renderer->InstallFontMeasurer();
    engine::Screen::SetSize(width, height);
    GameOptions options;
    options.contentRoot = PATHGRID_SOURCE_DIR;
    options.offline = true;
    GameScene::Build(h.scene(), options);
    h.StepFrames(2);
  }
  // One frame as the window makes it: update and layout, then the drawing.
  void Frame() {
    h.Step(1.0f / 60.0f);
    renderer->Draw(engine::SceneRenderList::Build(h.scene(), width, height), false);
  }
  void Show(const std::string& id) {
    ScreenManager::Instance()->Show(id);
    for (int i = 0; i < 60; ++i) Frame();  // past the transition
  }
  int width, height;
  engine::testing::Harness h;
  std::unique_ptr<engine::OffscreenRenderer> renderer;
};

void BM_ScreenFrame(benchmark::State& state, const char* screen) {
  Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!g.renderer) return state.SkipWithError("no renderer");
  GameManager* game = GameManager::Instance();
  const std::string id = screen;
  if (id == "pack_levels" || id == "game") {
    g.Show("bundles");
    auto pack = game->BundleInfos()[0]->packInfos[0];
    game->packLastCompletedLevel[pack->packId] = 70;  // a half-finished pack
    GameEventManager::Instance()->SendEvent(GameEventManager::EventId_PackSelected, engine::Boxed{pack});
    g.Show("pack_levels");
    if (id == "game") {
      game->StartLevel(pack, pack->LevelDatas()[0]);
      for (int i = 0; i < 60; ++i) g.Frame();
    }
  } else if (id != "main") {
    g.Show(id);
  }
  for (auto _ : state) g.Frame();
  state.counters["frame_ms"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
#define SCREEN(name)                             \
  BENCHMARK_CAPTURE(BM_ScreenFrame, name, #name) \
      ->Args({540, 960})                         \
      ->Args({1080, 1920})                       \
      ->UseRealTime()                            \
      ->Unit(benchmark::kMillisecond)
SCREEN(main);
SCREEN(bundles);
SCREEN(pack_levels);
SCREEN(home);
SCREEN(game);

// Every frame of the bundle screen while a slide runs: a new page as soon as the last ends.
void BM_BundleSlide(benchmark::State& state) {
  Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!g.renderer) return state.SkipWithError("no renderer");
  g.Show("bundles");
  auto* screen = g.h.scene().FindObjectOfType<BundleScreen>();
  const int last = static_cast<int>(GameManager::Instance()->BundleInfos().size()) - 1;
  int step = 1;
  for (auto _ : state) {
    if (!screen->isAnimatingContainers) {
      if (screen->currentBundleIndex + step < 0 || screen->currentBundleIndex + step > last) step = -step;
      step > 0 ? screen->OnRightButtonClicked() : screen->OnLeftButtonClicked();
    }
    g.Frame();
  }
  state.counters["frame_ms"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BundleSlide)->Args({540, 960})->Args({1080, 1920})->UseRealTime()->Unit(benchmark::kMillisecond);

// The level list of a 150-level pack scrolled down and up again, a little each frame; the
// most tiles alive at once against the tiles of the visible rows plus two rows.
void BM_LevelListScroll(benchmark::State& state) {
  Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!g.renderer) return state.SkipWithError("no renderer");
  GameManager* game = GameManager::Instance();
  std::shared_ptr<PackInfo> pack;
  for (const auto& bundle : game->BundleInfos())
    for (const auto& p : bundle->packInfos)
      if (!pack && p->levelFiles.size() >= 150) pack = p;
  if (!pack) return state.SkipWithError("no pack of 150 levels");
  game->packLastCompletedLevel[pack->packId] = 70;
  g.Show("bundles");
  GameEventManager::Instance()->SendEvent(GameEventManager::EventId_PackSelected, engine::Boxed{pack});
  g.Show("pack_levels");
  auto* list = g.h.scene().FindObjectOfType<LevelListScreen>();
  engine::RectTransform* content = list->levelListContainer.get();
  const float viewport = list->levelListScrollRect->viewRect()->rect().height;
  const float range = std::max(0.0f, content->rect().height - viewport);
  const float pitch = LevelListScreenBuilder::kTileSide + LevelListScreenBuilder::kSpacing;
  const int columns = LevelListScreenBuilder::kColumns;
  const int visibleTiles = (static_cast<int>(std::ceil(viewport / pitch)) + 1) * columns;
  int most = 0;
  float y = 0.0f, speed = 37.0f;
  for (auto _ : state) {
    y += speed;
    if (y > range || y < 0.0f) speed = -speed, y = std::clamp(y, 0.0f, range);
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
    g.Frame();
    int alive = 0;
    for (LevelListItem* tile : g.h.scene().FindObjectsOfType<LevelListItem>())
      alive += tile->gameObject()->activeInHierarchy();
    most = std::max(most, alive);
  }
  state.counters["frame_ms"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["tiles_alive_most"] = most;
  state.counters["tiles_allowed"] = visibleTiles + 2 * columns;
  state.counters["levels"] = static_cast<double>(pack->levelFiles.size());
  if (most > visibleTiles + 2 * columns) state.SkipWithError("more tiles alive than the visible rows and two more");
}
BENCHMARK(BM_LevelListScroll)->Args({540, 960})->Args({1080, 1920})->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
