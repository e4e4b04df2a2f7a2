// The five-minute challenge: a run of random levels from the whole catalogue against the
// clock, a crown per solved level, the time-up popup at zero. It drives the game manager's
// challenge fields (clock, crowns, the challenge flag) and tells the screen manager that a run
// is on, so that leaving the game screen asks first.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SingletonComponent.h"
#include "ui/IChallengeState.h"

namespace engine {
class Text;
}

namespace lumo::pathgrid {

class GameManager;

class ChallengeMode : public engine::SingletonComponent<ChallengeMode>, public lumo::IChallengeState {
 public:
  static constexpr float kRunSeconds = 300.0f;
  static constexpr float kPauseBetweenLevels = 1.0f;
  static constexpr const char* kChallengeScreen = "challenge";
  static constexpr const char* kTimeUpPopup = "time_up";
  static constexpr const char* kMoreChallengeTime = "moreChallengeTime";

  engine::Ref<GameManager> gameManager;

  // The challenge entry: the leaderboard screen when online, else "no_internet".
  void CheckInternetConnectionBeforeChallenge();
  // A new run: full clock, no crowns, the extra time offered again, the first level.
  void StartChallenge();
  // A level picked uniformly from every level of every pack (locked ones too).
  void StartNewChallengeLevel();
  // "mm:ss" of the clock with the second still running counted: 05:00 for a run's first
  // second, 00:01 in its last.
  static void SetTimerText(engine::Text* txt, float time);
  static std::string TimerText(float time);

  bool InChallenge() const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine DelayBeforeNextChallenge();
  GameManager* Game() const;
};

}  // namespace lumo::pathgrid
