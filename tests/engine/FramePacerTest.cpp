// Window pacing: the display rate while anything changes, a sleep until an event or the next
// timer once the screen is still, and game time that keeps up with the real time slept.
#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace lumo::test {
namespace {

using engine::FramePacer;

constexpr double kFrame = FramePacer::kFrameSeconds;

// One frame fed to the pacer and the wait it must answer with.
struct Row {
  bool drew = false;
  bool input = false;
  std::optional<double> dueIn;
  double elapsed = kFrame;
  bool untilEvent = false;  // expected: idle sleep
  double seconds = 0.0;     // expected wait
};

void Play(const std::vector<Row>& rows, const char* scenario) {
  FramePacer pacer;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const FramePacer::Wait wait = pacer.After({r.drew, r.input, r.dueIn}, r.elapsed, 0.004);
    EXPECT_EQ(wait.untilEvent, r.untilEvent) << scenario << ", frame " << i;
    EXPECT_NEAR(wait.seconds, r.seconds, 1e-9) << scenario << ", frame " << i;
  }
}

TEST(FramePacer, SleepsOnlyOnceTheScreenHasStayedStillAndNothingIsDue) {
  const double busy = kFrame - 0.004;
  Play({{true, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, true, FramePacer::kShortIdleWait}},
       "a still screen");
  Play({{true, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, true, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, true, FramePacer::kShortIdleWait}},
       "input starts the count again");
  Play({{false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, false, 0.01, kFrame, false, busy},
        {false, false, 0.23, kFrame, true, 0.1},
        {false, false, 0.05, 0.1, true, 0.05}},
       "a timer due within a frame keeps the display rate, a later one shortens the sleep");
  Play({{false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, true, 0.1},
        {false, false, {}, 0.1, true, 0.1},
        {false, false, {}, 0.1, true, 0.1},
        {false, false, {}, 0.1, true, 0.1},
        {false, false, {}, 0.1, true, 0.1},
        {false, false, {}, 0.1, true, FramePacer::kLongIdleWait},
        {false, false, 0.3, 0.5, true, 0.3}},
       "a long still screen sleeps longer, still no later than its next timer");
}

// A clock's tick redraws out of a sleep: one frame at the display rate shows whether it
// started an animation, then the long sleep goes on; a second drawn frame means it did.
TEST(FramePacer, ATimersTickOutOfASleepGoesBackToSleep) {
  const double busy = kFrame - 0.004;
  Play({{false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, false, {}, 0.6, true, FramePacer::kLongIdleWait},
        {true, false, 0.99, 0.5, false, busy},
        {false, false, 0.98, kFrame, true, FramePacer::kLongIdleWait}},
       "a tick");
  Play({{false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, false, {}, 0.6, true, FramePacer::kLongIdleWait},
        {true, false, {}, 0.5, false, busy},
        {true, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, false, busy},
        {false, false, {}, kFrame, true, FramePacer::kShortIdleWait}},
       "a tick that starts an animation");
}

TEST(FramePacer, AfterASleepTheWholeSleepIsSteppedWhileABusyHitchIsCapped) {
  FramePacer pacer;
  EXPECT_DOUBLE_EQ(pacer.StepFor(0.3), FramePacer::kLongestBusyStep) << "a hitch while busy";
  EXPECT_DOUBLE_EQ(pacer.StepFor(-1.0), 0.0);
  for (int i = 0; i < 3; ++i) pacer.After({}, kFrame, 0.0);
  pacer.After({}, 0.6, 0.0);  // long idle: half a second granted
  ASSERT_TRUE(pacer.idle());
  EXPECT_DOUBLE_EQ(pacer.StepFor(0.502), 0.502) << "a clock must not lose the time slept";
  EXPECT_DOUBLE_EQ(pacer.StepFor(30.0), FramePacer::kLongIdleWait + FramePacer::kLongestBusyStep)
      << "a machine that was suspended";
}

class Host : public engine::Behaviour {};

engine::Routine Wait(engine::Routine::Wait wait) { co_await std::move(wait); }

// What a sleeping window must wake for: timed waits of routines (scaled and real), delayed
// calls and destroys; a routine stepping frame by frame keeps it awake; a condition does not.
TEST(FramePacer, TheSchedulerSaysWhenItsNextTimerFallsDue) {
  struct Case {
    const char* what;
    std::function<void(Host*)> start;
    std::optional<double> due;
  };
  const Case cases[] = {
      {"nothing", [](Host*) {}, std::nullopt},
      {"a scaled wait at half speed", [](Host* h) { h->StartRoutine(Wait(engine::WaitForSeconds(1.0f))); }, 2.0},
      {"a real-time wait", [](Host* h) { h->StartRoutine(Wait(engine::WaitForSecondsRealtime(0.75f))); }, 0.75},
      {"a delayed call",
       [](Host* h) {
         h->Invoke(
             "later", [] {}, 0.25f);
       },
       0.5},
      {"a frame-by-frame routine", [](Host* h) { h->StartRoutine(Wait(engine::NextFrame())); }, 0.0},
      {"a condition", [](Host* h) { h->StartRoutine(Wait(engine::WaitUntil([] { return false; }))); }, std::nullopt},
      {"the soonest of two",
       [](Host* h) {
         h->StartRoutine(Wait(engine::WaitForSecondsRealtime(3.0f)));
         h->Invoke(
             "sooner", [] {}, 1.0f);
       },
       2.0},
  };
  for (const Case& c : cases) {
    engine::testing::Harness harness;
    engine::Time::SetTimeScale(0.5f);
    Host* host = harness.scene().CreateGameObject("host")->AddComponent<Host>();
    c.start(host);
    const std::optional<double> due = harness.scene().scheduler().SecondsUntilDue();
    ASSERT_EQ(due.has_value(), c.due.has_value()) << c.what;
    if (due) EXPECT_NEAR(*due, *c.due, 1e-6) << c.what;
  }
}

}  // namespace
}  // namespace lumo::test
