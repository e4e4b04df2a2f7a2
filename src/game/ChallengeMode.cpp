// Challenge mode: the run, its random levels, the clock and the time-up popup.
#include "game/ChallengeMode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "board/LevelData.h"
#include "board/PackInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace lumo::pathgrid {
namespace {

constexpr const char* kNoInternetPopup = "no_internet";
constexpr const char* kRunStartText = "5:00";  // the first frame's tick shows 05:00
// A refused level file is drawn again rather than shown as an empty board.
constexpr int kPickAttempts = 8;
// Added to the wake-up delay so that the frame falls just past the whole second; a frame landing
// exactly on it would still draw the old text.
constexpr float kTickSlackSeconds = 0.001f;

}  // namespace

void ChallengeMode::Awake() { SetInstance(); }

void ChallengeMode::Start() {
  // The manager calls this hook after each level solved in a challenge, and that call is what
  // leads to the next level.
  if (GameManager* game = Game()) game->DelayBeforeNextChallenge = [this] { StartRoutine(DelayBeforeNextChallenge()); };
}

// A manager set in the scene wins over the singleton. The result may be null, so callers check it.
GameManager* ChallengeMode::Game() const {
  if (GameManager* set = gameManager.get()) return set;
  return GameManager::Exists() ? GameManager::Instance() : nullptr;
}

bool ChallengeMode::InChallenge() const {
  const GameManager* game = Game();
  return game && game->isChallenge;
}

void ChallengeMode::CheckInternetConnectionBeforeChallenge() {
  if (engine::Network::IsReachable()) {
    if (ScreenManager::Exists()) ScreenManager::Instance()->Show(kChallengeScreen);
  } else if (PopupManager::Exists()) {
    PopupManager::Instance()->Show(kNoInternetPopup);
  }
}

std::string ChallengeMode::TimerText(float time) {
  // The added second makes the clock round up: 299.5 becomes 300.5 and reads 05:00, and 0.4
  // becomes 1.4 and reads 00:01.
  const float t = time + 1.0f;
  const int minutes = static_cast<int>(std::floor(t / 60.0f));
  const int seconds = static_cast<int>(t) % 60;
  char text[16];
  // A last tick can take the time below zero; the clamp keeps minus signs out of the text.
  std::snprintf(text, sizeof text, "%02d:%02d", std::max(0, minutes), std::max(0, seconds));
  return text;
}

void ChallengeMode::SetTimerText(engine::Text* txt, float time) {
  if (txt) txt->text = TimerText(time);
}

void ChallengeMode::StartChallenge() {
  GameManager* game = Game();
  if (!game) return;
  if (engine::Text* timer = game->challengeTimerText.get()) {
    // The text is written directly because TimerText(300) would give 05:01; the formula fits once
    // the first tick has taken something off.
    timer->text = kRunStartText;
    timer->gameObject()->SetActive(true);
  }
  if (engine::Text* crowns = game->currentCrownText.get()) crowns->text = "0";
  if (engine::GameObject* group = game->challengeCrownGroup.get()) group->SetActive(true);
  game->currentCrown = 0;
  game->timeRemaining = kRunSeconds;
  game->timerIsRunning = true;
  engine::Prefs::SetInt(kMoreChallengeTime, 0);
  StartNewChallengeLevel();
}

void ChallengeMode::StartNewChallengeLevel() {
  GameManager* game = Game();
  if (!game) return;
  std::vector<std::shared_ptr<LevelData>> levels;
  for (const std::shared_ptr<BundleInfo>& bundle : game->BundleInfos())
    for (const std::shared_ptr<PackInfo>& pack : bundle->PackInfos())
      for (const std::shared_ptr<LevelData>& level : pack->LevelDatas()) levels.push_back(level);
  if (levels.empty()) {
    engine::Log::Warning("[ChallengeMode] The catalogue has no levels to play");
    return;
  }
  if (engine::Canvas* canvas = game->mainCanvas.get())
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
  std::shared_ptr<LevelData> level;
  // The draw stops at the first playable level. If all eight picks are refused, no level is
  // started and the flags stay as they were.
  for (int attempt = 0; attempt < kPickAttempts && !level; ++attempt) {
    std::shared_ptr<LevelData> pick =
        levels[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(levels.size())))];
    if (pick->IsPlayable()) level = pick;
  }
  if (!level) return;
  // Both flags have to be set before StartLevel: with no pack and no challenge flag it would hide
  // the timer and crowns and show the skip button.
  game->isChallenge = true;
  game->isBonusLevel = false;
  game->StartLevel(nullptr, level);
}

engine::Routine ChallengeMode::DelayBeforeNextChallenge() {
  GameManager* game = Game();
  if (!game) co_return;
  if (engine::Canvas* canvas = game->mainCanvas.get())
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
  if (engine::GameObject* confetti = game->confettiBlastVfx.get()) confetti->SetActive(true);
  co_await engine::WaitForSeconds(kPauseBetweenLevels);  // the clock keeps running meanwhile
  // The manager is looked up again because it may have gone during the wait.
  game = Game();
  if (!game) co_return;
  if (engine::GameObject* confetti = game->confettiBlastVfx.get()) confetti->SetActive(false);
  StartNewChallengeLevel();
  game->CheckToShowInterstitial();
}

void ChallengeMode::Update() {
  GameManager* game = Game();
  if (!game || !game->isChallenge || !game->timerIsRunning) return;
  if (game->timeRemaining > 0.0f) {
    // The tick that reaches zero or less still draws the clock and returns; the run ends on the
    // next frame. For the wake-up, 12.3 seconds left at normal speed asks for a frame within 0.301
    // seconds, and at half speed within 0.602.
    game->timeRemaining -= engine::Time::deltaTime();
    SetTimerText(game->challengeTimerText.get(), game->timeRemaining);
    // An idle window sleeps; the clock's text changes next once the time is below the whole
    // second under it, so the frame asked for comes a hair after that.
    if (engine::Time::timeScale() > 0.0f)
      engine::Time::WakeWithin(
          (std::max(0.0f, game->timeRemaining - std::floor(game->timeRemaining)) + kTickSlackSeconds) /
          engine::Time::timeScale());
    return;
  }
  // Set to exactly zero so that a time reward counts in full: the manager's addChallengeTime hook
  // adds its seconds to this value and sets timerIsRunning, which resumes the ticking here.
  game->timeRemaining = 0.0f;
  game->timerIsRunning = false;
  if (PopupManager::Exists()) PopupManager::Instance()->Show(kTimeUpPopup, engine::Box(game->currentCrown));
}

}  // namespace lumo::pathgrid
