// The timed challenge through the game manager: the clock's text, the frame it reaches zero,
// the popup after it, crowns that touch no progress, and the way in without a network.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/platform/Prefs.h"
#include "game/ChallengeMode.h"
#include "services/GameEventManager.h"

namespace lumo::test {
namespace {

using pathgrid::ChallengeMode;

// Runs the timed challenge on top of GameFixture's scene. The constructor adds the clock and crown
// texts, hands them to the game manager, then creates the ChallengeMode component and steps one
// frame before a test begins. Tests write the manager's state directly, for example timeRemaining,
// step the harness by chosen frame lengths, and read back the two texts and the recorded popups.
struct ChallengeFixture : GameFixture {
  ChallengeFixture() {
    engine::GameObject* ui = h.scene().CreateGameObject<engine::RectTransform>("RunDisplay");
    timer = h.scene()
                .CreateGameObject<engine::RectTransform>("challengeTimerText", ui->transform())
                ->AddComponent<engine::Text>();
    crowns = h.scene()
                 .CreateGameObject<engine::RectTransform>("currentCrownText", ui->transform())
                 ->AddComponent<engine::Text>();
    game->challengeTimerText = timer;
    game->currentCrownText = crowns;
    mode = h.scene().CreateGameObject("ChallengeMode")->AddComponent<ChallengeMode>();
    mode->gameManager = game;
    h.Step();
  }
  // Returns -1 unless the popup data is exactly one int32_t, so wrongly shaped data cannot pass
  // for zero crowns. The at() calls throw when the popup was not shown that often, so check Shown
  // first.
  int TimeUpCrowns(size_t showing) const {
    const engine::Boxed& data = popups.at("time_up")->shownWith.at(showing);
    return data.size() == 1 && data[0].type() == typeid(int32_t) ? std::any_cast<int32_t>(data[0]) : -1;
  }
  ChallengeMode* mode = nullptr;
  engine::Text* timer = nullptr;
  engine::Text* crowns = nullptr;
};

// The text is the whole seconds rounded down, plus one: 298.99 gives 298 + 1 = 299, or 04:59. Zero
// therefore still reads 00:01, and only a negative time reads 00:00.
TEST(ChallengeClock, ReadsTheSecondStillRunning) {
  const std::pair<float, const char*> cases[] = {
      {299.99f, "05:00"}, {299.01f, "05:00"}, {298.99f, "04:59"}, {59.5f, "01:00"},  {58.9f, "00:59"},
      {0.5f, "00:01"},    {0.0f, "00:01"},    {-0.1f, "00:00"},   {329.0f, "05:30"},
  };
  for (auto [time, text] : cases) EXPECT_EQ(ChallengeMode::TimerText(time), text) << time;
}

TEST(ChallengeMode, ARunStartsFullOnARandomLevelWithoutTouchingTheBonusState) {
  ChallengeFixture f;
  f.game->isBonusLevel = true;
  // Set beforehand so that the 0 read after the start shows that the start cleared it.
  engine::Prefs::SetInt("moreChallengeTime", 1);
  f.mode->StartChallenge();
  EXPECT_TRUE(f.game->isChallenge);
  EXPECT_FALSE(f.game->isBonusLevel);
  EXPECT_EQ(f.game->timeRemaining, 300.0f);
  EXPECT_TRUE(f.game->timerIsRunning);
  EXPECT_EQ(f.game->currentCrown, 0);
  // The start writes the text without a leading zero; the first frame replaces it with the
  // two-digit form.
  EXPECT_EQ(f.timer->text, "5:00");
  EXPECT_EQ(f.crowns->text, "0");
  f.h.Step();
  EXPECT_EQ(f.timer->text, "05:00") << "the first second of the run";
  EXPECT_EQ(engine::Prefs::GetInt("moreChallengeTime"), 0) << "a new run offers the extra time again";
  ASSERT_NE(f.game->ActiveLevelData, nullptr);
  EXPECT_TRUE(f.mode->InChallenge());
}

TEST(ChallengeMode, TheClockReachesZeroOnOneFrameAndThePopupOpensOnTheNext) {
  ChallengeFixture f;
  f.mode->StartChallenge();
  f.game->timeRemaining = 0.5f;
  f.h.Step(0.1f);
  EXPECT_EQ(f.timer->text, "00:01");
  // 0.4 s less 0.6 s is below zero, so this frame shows 00:00. The popup, the stop and the reset
  // to exactly 0 come one frame later.
  f.h.Step(0.6f);
  EXPECT_EQ(f.timer->text, "00:00");
  EXPECT_EQ(f.Shown("time_up"), 0u);
  f.h.Step(0.1f);
  ASSERT_EQ(f.Shown("time_up"), 1u);
  EXPECT_EQ(f.TimeUpCrowns(0), 0);
  EXPECT_FALSE(f.game->timerIsRunning);
  EXPECT_EQ(f.game->timeRemaining, 0.0f);
  f.h.StepSeconds(5.0f);
  EXPECT_EQ(f.Shown("time_up"), 1u) << "the stopped clock opens it once";
}

// A window asleep on the run's board wakes when the clock's text is next to change.
TEST(ChallengeMode, TheClockAsksForAFrameAtItsNextTick) {
  ChallengeFixture f;
  f.mode->StartChallenge();
  f.h.Step();
  // Just past a whole second, so that the clock's request is the soonest of the frame's.
  f.game->timeRemaining = 10.12f;
  // Drops any request left by earlier frames, so the one taken below comes from the step in
  // between.
  engine::Time::TakeWakeRequest();
  f.h.Step(0.1f);
  EXPECT_EQ(f.timer->text, "00:11");
  const std::optional<double> wake = engine::Time::TakeWakeRequest();
  ASSERT_TRUE(wake.has_value());
  // The step left 10.02 s. At exactly 10 the text would still read 00:11, so the request goes
  // about a millisecond past the 0.02 s boundary.
  EXPECT_NEAR(*wake, 0.021, 1e-4);
  f.h.Step(static_cast<float>(*wake));
  EXPECT_EQ(f.timer->text, "00:10") << "the text changes on the frame asked for";
}

TEST(ChallengeMode, ASolvedLevelEarnsACrownAndTheNextLevelFollowsASecondLaterEvenAfterTimeIsUp) {
  ChallengeFixture f;
  f.mode->StartChallenge();
  const int32_t stars = f.game->StarAmount;
  // Less than the one-second pause after a solved level, so time runs out while the next level is
  // still pending.
  f.game->timeRemaining = 0.8f;
  f.Complete(3);
  EXPECT_EQ(f.game->currentCrown, 1);
  EXPECT_EQ(f.crowns->text, "1");
  f.h.StepSeconds(0.95f);
  EXPECT_EQ(f.Shown("time_up"), 1u) << "the clock kept running during the pause";
  EXPECT_EQ(f.TimeUpCrowns(0), 1);
  int started = 0;
  // Emptied so that a level started by the pending pause can be seen; 0.95 + 0.2 s passes its one
  // second.
  f.game->ActiveLevelData = nullptr;
  f.h.StepSeconds(0.2f);
  started += f.game->ActiveLevelData != nullptr;
  EXPECT_EQ(started, 1) << "the next level still starts after its second";
  EXPECT_EQ(f.game->StarAmount, stars) << "challenge levels earn no stars";
  EXPECT_TRUE(f.game->packLastCompletedLevel.empty()) << "nor progress";
  EXPECT_TRUE(f.game->packLevelStatuses.empty());
}

TEST(ChallengeMode, TheWayInNeedsANetwork) {
  ChallengeFixture f;
  engine::Network::ForceReachable(false);
  f.mode->CheckInternetConnectionBeforeChallenge();
  EXPECT_EQ(f.Shown("no_internet"), 1u);
  // The override is set by a static call and does not belong to the fixture, so it is lifted by
  // hand.
  engine::Network::ForceReachable(std::nullopt);
}

}  // namespace
}  // namespace lumo::test
