// Reminders scheduled at every launch, and the review request and dialog.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/testing/PointerHelpers.h"
#include "engine/ui/EventSystem.h"
#include "sdk/LocalNotifications.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

using sdk::LocalNotifications;

// Checks what a launch sets up for later: a series of ten reminders, one a day, and a review
// dialog that depends on information requested at start. The scheduled list, the clock and the
// random override are reached through static calls, so each test reads them after the fixture's
// own launch has already used them. The order of the titles matters, because a random pick from 0
// to 4 is used as an index into this list.
const std::vector<std::string> kTitles = {"New puzzles are ready! \U0001F419", "Do you need a brain teaser? \U0001F434",
                                          "Brain Time! \U0001F456", "Need to relax? \U0001F352",
                                          "Bored at work? \U0001F682"};

TEST(Reminders, EveryLaunchReplacesTheSeriesWithTenCountedFromIt) {
  GameFixture f;  // the launch scheduled the series
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 10u);
  // A launch an hour later replaces it: still ten, timed from the second launch.
  engine::Clock::Advance(3600);
  // Read after the clock has moved on, so a reminder left over from the first launch would show a
  // fire time 3600 seconds too early.
  const int64_t secondLaunch = engine::Clock::UtcSeconds();
  f.game->SetupNotification();
  const std::vector<LocalNotifications::Notification> scheduled = LocalNotifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 10u);
  for (size_t i = 0; i < scheduled.size(); ++i) {
    const LocalNotifications::Notification& n = scheduled[i];
    // Entry 0 is due after one day, 86400 seconds, and entry 9 after ten days, 864000 seconds.
    const int64_t day = static_cast<int64_t>(i) + 1;
    EXPECT_EQ(n.delaySeconds, day * 86400) << i;
    EXPECT_EQ(n.fireTime, secondLaunch + day * 86400) << i;
    EXPECT_TRUE(n.largeIconIsAppIcon);
    EXPECT_FLOAT_EQ(n.smallIconColor.r, 1.0f);
    EXPECT_FLOAT_EQ(n.smallIconColor.g, 0.6f);
    EXPECT_FLOAT_EQ(n.smallIconColor.b, 0.0f);
    if (day <= 4) {
      EXPECT_NE(std::find(kTitles.begin(), kTitles.end(), n.title), kTitles.end()) << n.title;
      EXPECT_EQ(n.body, "Tap to play.");
    } else {
      EXPECT_EQ(n.title, "Your account may be limited due to inactivity");
      EXPECT_EQ(n.body, "Enter the game to restore your data.");
    }
  }
}

TEST(Reminders, TheDailyTitlesArePickedAnewAndMayRepeat) {
  GameFixture f;
  std::vector<int> picks = {4, 4, 0, 2};
  size_t next = 0;
  // Installed after the fixture is built, so the launch inside it uses up no picks and the first
  // one goes to the first day. The upper bound of 5 is exclusive, matching the five titles.
  engine::Random::SetOverride([&](int min, int max) {
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 5);
    return picks[next++ % picks.size()];
  });
  f.game->SetupNotification();
  // The override refers to local variables of this test, so it must be gone before they are.
  engine::Random::ClearOverride();
  const auto scheduled = LocalNotifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 10u);
  for (size_t i = 0; i < picks.size(); ++i) EXPECT_EQ(scheduled[i].title, kTitles[static_cast<size_t>(picks[i])]);
  LocalNotifications::CancelAll();
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

TEST(Review, AnEarlyPlayerGetsOneReviewDialogPerLaunch) {
  GameFixture f;
  // The tap on the star further down is a pointer event and needs an event system in the scene.
  f.h.scene().CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  f.h.StepSeconds(0.5f);  // the store answers the request made at start
  f.game->LaunchInAppReview();
  f.h.Step();
  ASSERT_TRUE(f.review->isDialogShown());
  engine::GameObject* star = f.h.scene().Find(sdk::ReviewManager::kStarButton);
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(engine::testing::Tap(f.h, star));
  f.h.StepSeconds(0.5f);
  EXPECT_FALSE(f.review->isDialogShown());
  // The information was used: a second launch shows nothing until the next start.
  f.game->LaunchInAppReview();
  f.h.StepSeconds(0.5f);
  EXPECT_FALSE(f.review->isDialogShown());
  EXPECT_EQ(f.review->launchedCount(), 1);
}

TEST(Review, NoDialogWithoutInformation) {
  struct Case {
    const char* what;
    int stars;
    bool storeReachable;
  };
  const Case cases[] = {{"ten stars: never asked", 10, true}, {"the request failed", 3, false}};
  for (const Case& c : cases) {
    GameFixture f("{\"game\":{\"star_amount\":" + std::to_string(c.stars) + "}}");
    // The request goes out while the fixture is built but is answered only as time is stepped, so
    // a flag set here still decides the outcome.
    f.review->storeReachable = c.storeReachable;
    f.h.StepSeconds(0.5f);
    f.game->LaunchInAppReview();
    f.h.StepSeconds(0.5f);
    EXPECT_FALSE(f.review->isDialogShown()) << c.what;
    EXPECT_EQ(f.review->launchedCount(), 0) << c.what;
  }
}

}  // namespace
}  // namespace lumo::test
