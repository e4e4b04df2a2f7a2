// The challenge's leaderboard screen ("challenge"): signs the device in to the game backend,
// gives a new player a guest name, lets the player rename, and shows the daily or weekly board
// of challenge crowns with the player's own daily and weekly best.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "screens/LeaderboardService.h"
#include "ui/Screen.h"

namespace engine {
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class ChallengeScreen : public lumo::Screen {
 public:
  static constexpr const char* kId = "challenge";
  static constexpr const char* kDaily = "DailyScore";
  static constexpr const char* kWeekly = "WeeklyScore";
  static constexpr const char* kTodayBestKey = "todayBest";
  static constexpr float kFirstRetrySeconds = 1.0f;
  static constexpr float kLongestRetrySeconds = 30.0f;

  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::InputField> editNameField;
  engine::Prefab leaderboardItemTemplate;
  engine::Ref<engine::Text> leaderboardDescText;
  engine::Ref<engine::Image> dailyTab;
  engine::Ref<engine::Image> weeklyTab;
  engine::Ref<engine::Text> todayBest;
  engine::Ref<engine::Text> weeklyBest;

  // The backend (the scene's backend client unless a test gives its own).
  std::unique_ptr<LeaderboardService> service = std::make_unique<BackendLeaderboardService>();

  void Initialize() override;
  void Show(bool back, bool immediate) override;
  void Hide(bool back, bool immediate) override;

  void AuthenticateDevice();
  void ReAuthenticate();
  void GetLeaderboard(const std::string& leaderboardType);
  std::string GetRandomUserName();
  void EditName();
  void OnRequestFailure(const std::string& errorReport);
  // The leaderboard's entries: the value's JSON text read back as an array of objects, so a
  // string holding that text reads the same, and so does each entry. Anything else reads as
  // no entries.
  static std::vector<engine::Json> parseStringToJsonObject(const engine::Json& value);
  static void ScrollToTop(engine::ScrollRect* scroll);

  // Seconds before the next sign-in attempt after `failures` failed ones in a row.
  static float RetryDelay(int failures);
  bool isShown() const { return shown_; }

 private:
  void OnLeaderboardResult(const engine::Json& result);
  void AddRow(int index, const engine::Json& entry);
  void ClearRows();
  engine::Routine RetrySignIn(float delay);

  bool shown_ = false;
  int signInFailures_ = 0;
  std::string lastSignInFailure_;  // the report of the last failed sign-in
  int signInAttempt_ = 0;          // answers of an older attempt are dropped
  engine::RoutineHandle retry_;
};
