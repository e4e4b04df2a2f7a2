// The slowest frame of every transition a player sees (screen fades and slides, popup zooms,
// bundle paging, a level's start, a challenge run's start) and of the screens the menu
// benchmark leaves out (home, challenge, a challenge run), each frame as the window makes it:
// an engine step, the render list, painting on the software renderer. One benchmark
// iteration is one whole transition; the counters give its worst and mean frame, over every
// run and over the first run alone (pictures, text and boards made for the first time).
// Run on one core: taskset -c N build/default/bench/bench_transitions
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "art/PrebuiltAssets.h"
#include "board/PackInfo.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/SceneRenderList.h"
#include "engine/testing/Harness.h"
#include "game/BundleInfo.h"
#include "game/ChallengeMode.h"
#include "game/GameManager.h"
#include "scene/GameScene.h"
#include "screens/BundleScreen.h"
#include "services/GameEventManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace {

using namespace lumo;
using namespace lumo::pathgrid;
using Clock = std::chrono::steady_clock;

constexpr int kTransitionFrames = 45;  // 0.75 s at 60 frames a second: past every fade and zoom

struct Game {
  Game(int width, int height) : width(width), height(height) {
    engine::Screen::SetSize(width, height);
    std::string error;
    renderer = engine::OffscreenRenderer::Create(width, height, &error, "software");
    if (renderer) renderer->InstallFontMeasurer();
    engine::Screen::SetSize(width, height);
    PrebuiltAssets::SetFolder(std::string(PATHGRID_BINARY_DIR) + "/prebuilt");  // as the program reads them
    GameOptions options;
    options.contentRoot = PATHGRID_SOURCE_DIR;
    options.offline = true;
    GameScene::Build(h.scene(), options);
    for (int i = 0; i < 30; ++i) Frame();
  }
  // One frame as the window makes it, and how long it took in milliseconds.
  double Frame() {
    const auto start = Clock::now();
    h.Step(1.0f / 60.0f);
    renderer->Draw(engine::SceneRenderList::Build(h.scene(), width, height), false);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  void Settle() {
    for (int i = 0; i < 60; ++i) Frame();
  }
  std::shared_ptr<PackInfo> FirstPack() const { return GameManager::Instance()->BundleInfos()[0]->packInfos[0]; }
  void OpenPack() {
    auto pack = FirstPack();
    GameManager::Instance()->packLastCompletedLevel[pack->packId] = 70;  // a half-finished pack
    GameEventManager::Instance()->SendEvent(GameEventManager::EventId_PackSelected, engine::Boxed{pack});
  }

  int width, height;
  engine::testing::Harness h;
  std::unique_ptr<engine::OffscreenRenderer> renderer;
};

// A transition: `setUp` brings the game to where it starts (untimed), `start` begins it; the
// frames after `start` are timed.
struct Transition {
  std::function<void(Game&)> setUp;
  std::function<void(Game&)> start;
};

void BM_Transition(benchmark::State& state, Transition t) {
  Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!g.renderer) return state.SkipWithError("no software renderer");
  double worst = 0.0, firstWorst = 0.0, total = 0.0, firstTotal = 0.0;
  long frames = 0;
  bool first = true;
  for (auto _ : state) {
    state.PauseTiming();
    if (t.setUp) t.setUp(g);
    g.Settle();
    state.ResumeTiming();
    t.start(g);
    double runWorst = 0.0, runTotal = 0.0;
    for (int i = 0; i < kTransitionFrames; ++i) {
      const double ms = g.Frame();
      runWorst = std::max(runWorst, ms);
      runTotal += ms;
    }
    worst = std::max(worst, runWorst);
    total += runTotal;
    frames += kTransitionFrames;
    if (first) firstWorst = runWorst, firstTotal = runTotal, first = false;
  }
  state.counters["worst_ms"] = worst;
  state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0.0;
  state.counters["first_worst_ms"] = firstWorst;
  state.counters["first_mean_ms"] = firstTotal / kTransitionFrames;
}

ScreenManager* Screens() { return ScreenManager::Instance(); }

void ShowAndSettle(Game& g, const char* id) {
  Screens()->Show(id);
  g.Settle();
}

const Transition kMainToBundles{[](Game&) { Screens()->Show("main", true, true); },
                                [](Game&) { Screens()->Show("bundles"); }};
const Transition kBundlesBackToMain{[](Game& g) { ShowAndSettle(g, "bundles"); }, [](Game&) { Screens()->Back(); }};
const Transition kBundlesToLevelList{[](Game& g) { ShowAndSettle(g, "bundles"); },
                                     [](Game& g) {
                                       g.OpenPack();
                                       Screens()->Show("pack_levels");
                                     }};
const Transition kLevelStart{[](Game& g) {
                               ShowAndSettle(g, "bundles");
                               g.OpenPack();
                               ShowAndSettle(g, "pack_levels");
                             },
                             [](Game& g) {
                               auto pack = g.FirstPack();
                               GameManager::Instance()->StartLevel(pack, pack->LevelDatas()[0]);
                             }};
const Transition kMainToHome{[](Game&) { Screens()->Show("main", true, true); },
                             [](Game&) { Screens()->ShowHomeScene(); }};
const Transition kMainToChallenge{[](Game&) { Screens()->Show("main", true, true); },
                                  [](Game&) { Screens()->Show("challenge"); }};
const Transition kChallengeRunStart{[](Game& g) { ShowAndSettle(g, "challenge"); },
                                    [](Game&) { ChallengeMode::Instance()->StartChallenge(); }};
const Transition kBundlePage{[](Game& g) { ShowAndSettle(g, "bundles"); },
                             [](Game& g) {
                               auto* screen = g.h.scene().FindObjectOfType<BundleScreen>();
                               const int last = static_cast<int>(GameManager::Instance()->BundleInfos().size()) - 1;
                               screen->currentBundleIndex < last ? screen->OnRightButtonClicked()
                                                                 : screen->OnLeftButtonClicked();
                             }};
const Transition kSettingsPopup{[](Game&) {
                                  PopupManager::Instance()->CloseActivePopup();
                                  Screens()->Show("main", true, true);
                                },
                                [](Game&) { PopupManager::Instance()->Show("settings"); }};
// The popup a solve opens, over the board it was solved on: first star, new progress.
const Transition kLevelCompletePopup{
    [](Game& g) {
      PopupManager::Instance()->CloseActivePopup();
      g.Settle();
      auto pack = g.FirstPack();
      GameManager::Instance()->StartLevel(pack, pack->LevelDatas()[0]);
    },
    [](Game&) {
      PopupManager::Instance()->Show("level_complete", engine::Box(false, 40, 30, true, false, true, false, 0, 1, 25));
    }};

// Settled screens the menu benchmark does not have: frames with nothing starting.
const Transition kChallengeScreen{[](Game& g) { ShowAndSettle(g, "challenge"); }, [](Game&) {}};
const Transition kChallengeRun{[](Game& g) {
                                 if (!GameManager::Instance()->isChallenge) {
                                   ShowAndSettle(g, "challenge");
                                   ChallengeMode::Instance()->StartChallenge();
                                 }
                               },
                               [](Game&) {}};
const Transition kHomeScreen{[](Game&) { Screens()->ShowHomeScene(); }, [](Game&) {}};

#define TRANSITION(name, value)                 \
  BENCHMARK_CAPTURE(BM_Transition, name, value) \
      ->Args({540, 960})                        \
      ->Args({1080, 1920})                      \
      ->Iterations(8)                           \
      ->UseRealTime()                           \
      ->Unit(benchmark::kMillisecond)
TRANSITION(main_to_bundles, kMainToBundles);
TRANSITION(bundles_back_to_main, kBundlesBackToMain);
TRANSITION(bundles_to_level_list, kBundlesToLevelList);
TRANSITION(level_start, kLevelStart);
TRANSITION(main_to_home, kMainToHome);
TRANSITION(main_to_challenge, kMainToChallenge);
TRANSITION(challenge_run_start, kChallengeRunStart);
TRANSITION(bundle_page, kBundlePage);
TRANSITION(settings_popup_zoom, kSettingsPopup);
TRANSITION(level_complete_popup_zoom, kLevelCompletePopup);
TRANSITION(challenge_screen, kChallengeScreen);
TRANSITION(challenge_run, kChallengeRun);
TRANSITION(home_screen, kHomeScreen);

}  // namespace

BENCHMARK_MAIN();
