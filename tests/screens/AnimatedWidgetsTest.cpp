// The small self-running widgets through real frames: breathing button, sliding hand, pulse,
// spin, and the no-connection message.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/platform/Network.h"
#include "screens/ButtonAnimation.h"
#include "screens/ConnectInternetMessage.h"
#include "screens/HandAnimation.h"
#include "screens/PopupScaler.h"
#include "screens/ScaleAnimation.h"
#include "screens/ZRotation.h"

namespace lumo::test {
namespace {

// Adds the network reset to the shared screen fixture. The timings in these tests count frames of
// 1/16 second (12 frames make 0.75 s), so the durations are whole numbers of frames and exact in
// floating point.
class AnimatedWidgetsTest : public ScreensFixture {
 protected:
  // The base teardown must still be called, since this override replaces it.
  void TearDown() override {
    engine::Network::ForceReachable(std::nullopt);
    ScreensFixture::TearDown();
  }
  static float ScaleOf(engine::GameObject* go) { return go->transform()->localScale().x; }
};

// Follows one button through its first wait, a whole breath, the rest and the start of the next
// breath, all on one running clock.
TEST_F(AnimatedWidgetsTest, BreathingButtonWaitsASecondThenGrowsAndSettlesEveryTwoSeconds) {
  engine::GameObject* button = UI("playButton");
  button->AddComponent<ButtonAnimation>();
  // 15 frames, one short of the full second.
  Seconds(0.9375f);
  EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f) << "still in the first second";
  float largest = 1.0f;
  for (int i = 0; i < 12; ++i) {  // 0.75 s: the whole breath
    Frames(1);
    // The peak lies inside the breath, so it is picked up frame by frame; looking at the end alone
    // would show 1.0 again.
    largest = std::max(largest, ScaleOf(button));
    EXPECT_FLOAT_EQ(button->transform()->localScale().z, 1.0f);
  }
  EXPECT_FLOAT_EQ(largest, 1.05f);
  EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f) << "settled after growing and shrinking";
  // The clock goes from 1.6875 s to 3.1875 s here, still within the rest, and the next step takes
  // it to 3.9375 s, past it.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f) << "resting for two seconds";
  Seconds(0.75f);
  EXPECT_GT(ScaleOf(button), 1.0f) << "the next breath";
}

TEST_F(AnimatedWidgetsTest, BreathingButtonDisabledDuringAGrowStartsOverWithTheFirstWait) {
  engine::GameObject* button = UI("playButton");
  button->AddComponent<ButtonAnimation>();
  // A quarter of a second into the growth, which leaves the scale strictly between its two ends.
  Seconds(1.25f);
  const float frozen = ScaleOf(button);
  ASSERT_GT(frozen, 1.0f);
  ASSERT_LT(frozen, 1.05f);
  button->SetActive(false);
  Frames(3);
  button->SetActive(true);
  // Switching the button off keeps the scale it had reached, and the wait starts again from zero:
  // 0.875 s is still inside it, and the further 0.5 s reaches 1.375 s, beyond it.
  Seconds(0.875f);
  EXPECT_FLOAT_EQ(ScaleOf(button), frozen) << "waiting its first second again";
  Seconds(0.5f);
  EXPECT_NE(ScaleOf(button), frozen) << "breathing again";
}

TEST_F(AnimatedWidgetsTest, HandSlidesBetweenItsRestAndTwentyUnitsDownLeft) {
  engine::GameObject* hand = UI("hand");
  // Kept inactive while the component is added and its start position set, so that the animation
  // first becomes active with these values and not with its defaults.
  hand->SetActive(false);
  auto* animation = hand->AddComponent<HandAnimation>();
  animation->startX = 100;
  animation->startY = -40;
  hand->SetActive(true);
  // Starting values beyond any real position, so the first frame replaces all four.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    // Both offsets from the rest must have equal size and opposite sign: at the far end, (80,
    // -20), x is off by -20 and y by +20.
    const engine::Vector3 at = hand->transform()->localPosition();
    minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
    minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
    // Always on the segment between the two ends.
    EXPECT_FLOAT_EQ(at.x - 100.0f, -(at.y + 40.0f));
  }
  EXPECT_FLOAT_EQ(minX, 80.0f);
  EXPECT_FLOAT_EQ(maxX, 100.0f);
  EXPECT_FLOAT_EQ(minY, -40.0f);
  EXPECT_FLOAT_EQ(maxY, -20.0f);
}

TEST_F(AnimatedWidgetsTest, PulseGoesFromItsStartScaleToItsEndAndBack) {
  engine::GameObject* badge = UI("badge");
  badge->SetActive(false);
  auto* pulse = badge->AddComponent<ScaleAnimation>();
  pulse->startScale = 0.9f;
  pulse->endScale = 1.2f;
  pulse->time = 0.5f;
  badge->SetActive(true);
  // This first frame and the 7 of the next step make 8 frames, or 0.5 s, exactly one way of the
  // pulse. Another 0.5 s brings it back.
  Frames(1);
  EXPECT_GT(ScaleOf(badge), 0.9f);
  Seconds(0.4375f);
  EXPECT_NEAR(ScaleOf(badge), 1.2f, 1e-5f) << "the end scale after one way";
  Seconds(0.5f);
  EXPECT_NEAR(ScaleOf(badge), 0.9f, 1e-5f) << "back at the start";
  EXPECT_FLOAT_EQ(badge->transform()->localScale().y, ScaleOf(badge));
}

TEST_F(AnimatedWidgetsTest, SpinTurnsBySpeedTimesScaledTimeAboutItsOwnOrTheWorldsAxis) {
  engine::GameObject* parent = UI("turned");
  // Turning the parent makes local and world angles differ, so the two checks below cannot be
  // mistaken for one another.
  parent->transform()->SetLocalEulerZ(30.0f);
  engine::GameObject* self = UI("self", parent->transform());
  self->AddComponent<ZRotation>();  // 20 degrees a second by default
  engine::GameObject* world = UI("world", parent->transform());
  world->AddComponent<ZRotation>()->isSelf = false;
  // 20 degrees a second for half a second gives 10 degrees.
  Seconds(0.5f);
  EXPECT_NEAR(self->transform()->localEulerZ(), 10.0f, 1e-4f);
  EXPECT_NEAR(world->transform()->eulerZ(), 40.0f, 1e-4f) << "30 inherited + 10 turned";
}

TEST_F(AnimatedWidgetsTest, NoConnectionMessageStaysWhileOfflineAndGoesWithinASecondOfTheNetwork) {
  engine::Network::ForceReachable(false);
  engine::GameObject* message = UI("noInternetMessage");
  message->AddComponent<ConnectInternetMessage>();
  Seconds(3.0f);
  EXPECT_TRUE(message->activeSelf());
  engine::Network::ForceReachable(true);
  // 17 frames, one more than a full second, so a check made once a second has certainly come
  // round.
  Seconds(1.0625f);
  EXPECT_FALSE(message->activeSelf());

  // Shown again while online, it goes at once.
  message->SetActive(true);
  Frames(1);
  EXPECT_FALSE(message->activeSelf());
}

TEST(PopupScalerTest, PanelGrowsIntoTheRoomTheWindowGivesUpToItsLargestScale) {
  struct Case {
    engine::Vector2 screen, panel;
    float scale;
    const char* why;
  };
  // The scale is the smaller of 0.9 of the screen divided by the panel, per axis, and at most 1.6.
  // For 900 x 640 on 1080 x 1920 that is 972 / 900 = 1.08 against 1728 / 640 = 2.7, so 1.08. On
  // 3413 wide both ratios exceed 1.6 and the limit applies. An empty panel gives 1.
  const Case cases[] = {
      {{1080, 1920}, {900, 640}, 1.08f, "portrait: the width limits"},
      {{1080, 1920}, {900, 1800}, 0.96f, "a panel taller than the share shrinks to fit"},
      {{3413, 1920}, {900, 640}, 1.6f, "landscape: at most the largest scale"},
      {{3413, 1920}, {900, 1600}, 1.08f, "landscape: a tall panel is limited by the height"},
      {{1080, 1920}, {0, 0}, 1.0f, "no panel size"},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PopupScaler::ScaleFor(c.screen, c.panel, 0.9f, 1.6f), c.scale, 1e-4f) << c.why;
}

}  // namespace
}  // namespace lumo::test
