// Drag-to-pixels latency on a 15 x 15 board: a mouse motion put into SDL's event queue, then
// the window's own frames (SdlBackend on SDL's offscreen driver and software renderer: the
// event read, the pointer routed to the board, the line redrawn, the frame painted and
// presented) until the presented pixels of the cell dragged into have changed. The drag runs
// along the solution's longest line, out to its far end and back, one cell per event. The
// time excludes reading the pixels back. A window already busy at the display rate reads the
// event at its next frame, up to one frame later; an idle window wakes for it at once.
// Run on one core: taskset -c N build/default/bench/bench_drag_latency
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/PrebuiltAssets.h"
#include "board/GameGrid.h"
#include "board/LevelData.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/sdl/SdlBackend.h"
#include "game/GameManager.h"
#include "scene/GameScene.h"

namespace {

using namespace lumo::pathgrid;
using Clock = std::chrono::steady_clock;

const std::string kLevel = std::string(PATHGRID_SOURCE_DIR) + "/tests/scene/levels/window-15x15.txt";
constexpr int kMostFrames = 5;  // frames waited for the change before the run fails

struct Window {
  engine::SdlBackend* backend = nullptr;
  std::unique_ptr<engine::Engine> engine;
  GameGrid* board = nullptr;
  int width = 0, height = 0;

  Window(int w, int h, std::string* error) : width(w), height(h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("PATHGRID_CONSENT", "accept", 0);  // no consent notice over the board
    setenv("PATHGRID_ADS_FILL", "0", 0);
    engine::SdlBackend::Options options;
    options.width = w;
    options.height = h;
    auto made = engine::SdlBackend::Create(options, error);
    if (!made) return;
    backend = made.get();
    engine = std::make_unique<engine::Engine>(std::move(made));
    PrebuiltAssets::SetFolder(std::string(PATHGRID_BINARY_DIR) + "/prebuilt");
    GameOptions game;
    game.contentRoot = PATHGRID_SOURCE_DIR;
    game.levelFile = kLevel;
    game.offline = true;
    GameScene::Build(engine->scene(), game);
    Frames(90);
    board = engine->scene().FindObjectOfType<GameGrid>();
  }
  ~Window() {
    if (engine) engine->Shutdown();
    engine.reset();
    engine::Application::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f);
  }
  // The window point (y down) of a cell's centre.
  SDL_Point At(const CellPos& cell) const {
    const engine::Vector2 p = board->CellScreenPoint(cell);
    return {static_cast<int>(p.x), height - static_cast<int>(p.y)};
  }
  void Push(Uint32 type, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    const Uint32 id = SDL_GetWindowID(backend->window());
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id;
      e.motion.x = at.x;
      e.motion.y = at.y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = at.x;
      e.button.y = at.y;
    }
    SDL_PushEvent(&e);
  }
  // The presented pixels of a square around `at`.
  std::vector<uint8_t> Pixels(SDL_Point at, int half) const {
    SDL_Renderer* renderer = SDL_GetRenderer(backend->window());
    const SDL_Rect r{at.x - half, at.y - half, 2 * half, 2 * half};
    std::vector<uint8_t> px(static_cast<size_t>(r.w) * r.h * 4);
    SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, px.data(), r.w * 4);
    return px;
  }
};

void BM_DragToPixels(benchmark::State& state) {
  std::string error;
  Window w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &error);
  if (!w.engine) return state.SkipWithError(("no window: " + error).c_str());
  GameManager* game = GameManager::Instance();
  if (!w.board || !game || !game->ActiveLevelData) return state.SkipWithError("the level did not start");
  const auto& lines = game->ActiveLevelData->LinePositions();
  const auto longest =
      std::max_element(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  if (longest == lines.end() || longest->size() < 3) return state.SkipWithError("no line to drag");
  // Out along the line to the cell before its far dot, and back: every step changes a cell.
  std::vector<CellPos> path(longest->begin(), longest->end() - 1);
  for (size_t i = path.size() - 1; i-- > 0;) path.push_back(path[i]);
  const int half = std::max(2, static_cast<int>(w.width / 15 / 4));
  w.Push(SDL_MOUSEBUTTONDOWN, w.At(path[0]));
  w.Frames(2);
  size_t step = 0;
  double worst = 0.0, total = 0.0;
  int mostFrames = 0;
  long measured = 0;
  for (auto _ : state) {
    step = step + 1 < path.size() ? step + 1 : 1;
    const CellPos& from = path[step - 1];
    const CellPos& to = path[step];
    // On the way back the cell left behind changes; on the way out the cell entered.
    const bool out = step < longest->size() - 1;
    const SDL_Point watch = w.At(out ? to : from);
    state.PauseTiming();
    const std::vector<uint8_t> before = w.Pixels(watch, half);
    state.ResumeTiming();
    const auto start = Clock::now();
    w.Push(SDL_MOUSEMOTION, w.At(to));
    int frames = 0;
    double ms = 0.0;
    bool shown = false;
    while (!shown && frames < kMostFrames) {
      w.engine->Step(1.0f / 60.0f);
      ++frames;
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      state.PauseTiming();
      shown = w.Pixels(watch, half) != before;
      state.ResumeTiming();
    }
    if (!shown) return state.SkipWithError("the dragged cell's pixels did not change");
    worst = std::max(worst, ms);
    total += ms;
    mostFrames = std::max(mostFrames, frames);
    ++measured;
  }
  state.counters["latency_ms"] = measured ? total / static_cast<double>(measured) : 0.0;
  state.counters["worst_ms"] = worst;
  state.counters["frames_to_pixels"] = mostFrames;
}
BENCHMARK(BM_DragToPixels)->Args({540, 960})->Args({1080, 1920})->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
