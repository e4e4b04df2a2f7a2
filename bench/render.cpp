// Frames per second of the game screen with a solved 15 x 15 board (the most pieces a screen
// shows), with the software renderer and the offscreen OpenGL renderer, at 540 x 960 and
// 1080 x 1920; building the frame's draw list and render list, and a whole frame short of
// painting; and the CPU an idle window uses.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>

#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/core/Engine.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TextAsset.h"
#include "engine/render/SceneRenderList.h"
#include "engine/render/UIDrawList.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/testing/Harness.h"
#include "scene/GameScene.h"

namespace {

using namespace lumo::pathgrid;

const std::string kLevel = std::string(PATHGRID_SOURCE_DIR) + "/tests/scene/levels/window-15x15.txt";

// The game screen with every line of the level placed.
void BuildSolvedScreen(engine::Scene& scene) {
  GameOptions options;
  options.contentRoot = PATHGRID_SOURCE_DIR;
  options.levelFile = kLevel;
  GameScene::Build(scene, options);
}

void PlaceSolution(engine::Scene& scene) {
  GameGrid* board = scene.FindObjectOfType<GameGrid>();
  auto asset = engine::TextAsset::Load(kLevel);
  if (!board || !asset) return;
  auto level = std::make_shared<LevelData>(std::make_shared<const engine::TextAsset>(*asset), "bench", 0);
  auto save = std::make_shared<LevelSaveData>();
  save->placedLineSegments = level->LinePositions();
  board->SetupLevel(level, save);
}

void BM_DrawGameScreen(benchmark::State& state, const char* driver) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  engine::Screen::SetSize(width, height);
  std::string error;
  auto renderer = engine::OffscreenRenderer::Create(width, height, &error, driver);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer->InstallFontMeasurer();
  engine::testing::Harness h;
  engine::Screen::SetSize(width, height);
  BuildSolvedScreen(h.scene());
  h.StepFrames(2);
  PlaceSolution(h.scene());
  h.StepFrames(2);
  const engine::RenderList frame = engine::SceneRenderList::Build(h.scene(), width, height);
  renderer->Draw(frame);  // textures uploaded once, as in the window
  for (auto _ : state) renderer->Draw(frame, false);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["items"] = static_cast<double>(frame.items.size());
}
BENCHMARK_CAPTURE(BM_DrawGameScreen, software, "software")
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawGameScreen, opengl, "opengl")
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_BuildRenderList(benchmark::State& state) {
  engine::testing::Harness h;
  engine::Screen::SetSize(540, 960);
  BuildSolvedScreen(h.scene());
  h.StepFrames(2);
  PlaceSolution(h.scene());
  h.StepFrames(2);
  for (auto _ : state) benchmark::DoNotOptimize(engine::SceneRenderList::Build(h.scene(), 540, 960));
}
BENCHMARK(BM_BuildRenderList)->Unit(benchmark::kMicrosecond);

// The draw list alone (what the render list and the pointer routing start from): its upkeep
// on a frame where nothing on screen changed.
void BM_UIDrawList(benchmark::State& state) {
  engine::testing::Harness h;
  engine::Screen::SetSize(540, 960);
  BuildSolvedScreen(h.scene());
  h.StepFrames(2);
  PlaceSolution(h.scene());
  h.StepFrames(2);
  for (auto _ : state) benchmark::DoNotOptimize(engine::UIDrawList::Build(h.scene()).size());
}
BENCHMARK(BM_UIDrawList)->Unit(benchmark::kMicrosecond);

// One whole frame of the settled game screen as a window runs it, short of painting: the
// engine's step (layout included) and the frame's render list.
void BM_GameScreenFrame(benchmark::State& state) {
  engine::testing::Harness h;
  engine::Screen::SetSize(540, 960);
  BuildSolvedScreen(h.scene());
  h.StepFrames(2);
  PlaceSolution(h.scene());
  h.StepFrames(2);
  size_t items = 0;
  for (auto _ : state) {
    h.Step();
    items = engine::SceneRenderList::Build(h.scene(), 540, 960).items.size();
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMicrosecond);

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU time and wall clock when the settled window's idle period began (set from a timer).
std::atomic<double> idleCpuStart{0.0};
std::atomic<double> idleWallStart{0.0};

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Needs a display (run under xvfb-run): the game's window left alone for ten seconds after
// two seconds to draw its first frames and settle.
void BM_IdleWindowCpu(benchmark::State& state) {
  for (auto _ : state) {
    engine::SdlBackend::Options options;
    std::string error;
    auto backend = engine::SdlBackend::Create(options, &error);
    if (!backend) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    engine::SdlBackend* window = backend.get();
    engine::Engine engine(std::move(backend));
    BuildSolvedScreen(engine.scene());
    engine.Step(1.0f / 60);
    PlaceSolution(engine.scene());
    SDL_InitSubSystem(SDL_INIT_TIMER);
    SDL_AddTimer(
        2000,
        [](Uint32, void*) -> Uint32 {
          idleCpuStart = CpuSeconds();
          idleWallStart = WallSeconds();
          return 0;
        },
        nullptr);
    SDL_AddTimer(
        12000,
        [](Uint32, void*) -> Uint32 {
          engine::Application::Quit();
          SDL_Event wake{};
          wake.type = SDL_USEREVENT;
          SDL_PushEvent(&wake);
          return 0;
        },
        nullptr);
    window->Run(engine);
    state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - idleCpuStart) / (WallSeconds() - idleWallStart);
    state.counters["frames_drawn"] = window->framesDrawn();
    engine.Shutdown();
    engine::Application::ResetForTests();
  }
}
BENCHMARK(BM_IdleWindowCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
