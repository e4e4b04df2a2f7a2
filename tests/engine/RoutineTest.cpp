// Routines: the wait kinds against frame time, nesting, stopping (frames freed), ownership.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/testing/SceneTest.h"

namespace {

using engine::Routine;
using engine::Time;

// Runs coroutines against a frame loop that the tests step by hand. Each test starts routines on a
// component, steps the harness a known number of frames, then reads what the routine wrote through
// raw pointers: a time, a frame number, a shared log or the count of live frames. A routine runs
// up to its first wait inside StartRoutine, so part of its output is there before the first step.
// The later tests end routines by stopping, self-stopping, exceptions and teardown, and check that
// the live count falls to zero.
class Host : public engine::Behaviour {};

// Counts frames alive: a local of a routine, so its destructor shows the frame was freed.
struct FrameProbe {
  // Not for copying: an implicit copy would lower the count on destruction without having raised
  // it.
  explicit FrameProbe(int* live) : live_(live) { ++*live_; }
  ~FrameProbe() { --*live_; }
  int* live_;
};

class RoutineTest : public engine::testing::SceneTest {
 protected:
  // The base class is constructed before this member, so scene() can already be called here.
  Host* host = scene().CreateGameObject("host")->AddComponent<Host>();
  std::vector<std::string> log;
  int live = 0;
};

// The wait is taken by value so that it lives in the coroutine frame; a reference would point at
// the caller's temporary, gone by the time the routine resumes. The note uses unscaled time, so a
// scaled wait shows its real length.
Routine WaitThenNote(Routine::Wait wait, double* resumedAt) {
  co_await std::move(wait);
  *resumedAt = Time::unscaledTimeAsDouble();
}

TEST_F(RoutineTest, ScaledWaitTakesTwiceAsLongAtHalfTimeScale) {
  Time::SetTimeScale(0.5f);
  double resumedAt = -1;
  host->StartRoutine(WaitThenNote(engine::WaitForSeconds(1.0f), &resumedAt));
  // One scaled second at half speed needs 120 frames of 1/60 s. After 119 the scaled clock has
  // moved only about 0.992 s, so the -1 must still stand.
  harness.StepFrames(119);  // 1.983 s of real time
  EXPECT_EQ(resumedAt, -1);
  harness.Step();
  EXPECT_NEAR(resumedAt, 2.0, 1e-4);
}

Routine WaitThenNoteFrame(Routine::Wait wait, int* resumedOnFrame) {
  co_await std::move(wait);
  *resumedOnFrame = Time::frameCount();
}

// Frame steps add up with float rounding (50 steps of 0.02 s come to a hair under 1 s), and a
// wait still ends on the frame that reaches its time, not one frame late.
TEST_F(RoutineTest, WaitEndsOnTheFrameThatReachesItsTime) {
  // The frames value is seconds divided by step: 0.3 / 0.02 gives 15.
  struct Case {
    float step;
    float seconds;
    int frames;
  } cases[] = {
      {1.0f / 60.0f, 1.0f, 60},
      {0.02f, 1.0f, 50},
      {0.1f, 1.0f, 10},
      {0.02f, 0.3f, 15},
  };
  for (const Case& c : cases) {
    int resumedOnFrame = -1;
    // The frame count runs on from case to case, so each one measures from its own start.
    const int start = Time::frameCount();
    host->StartRoutine(WaitThenNoteFrame(engine::WaitForSeconds(c.seconds), &resumedOnFrame));
    // Checked from both sides: one frame short the routine must still wait, and the next step must
    // resume it.
    harness.StepFrames(c.frames - 1, c.step);
    EXPECT_EQ(resumedOnFrame, -1) << c.step << " s steps";
    harness.Step(c.step);
    EXPECT_EQ(resumedOnFrame - start, c.frames) << c.step << " s steps";
  }
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
  Time::SetTimeScale(0.0f);
  double resumedAt = -1;
  host->StartRoutine(WaitThenNote(engine::WaitForSecondsRealtime(0.5f), &resumedAt));
  harness.StepSeconds(0.5f);
  // The wait ends on a whole frame, so it may overshoot by one; the extra 1% covers rounding.
  EXPECT_NEAR(resumedAt, 0.5, engine::testing::Harness::kFrame * 1.01);
}

Routine Steps(std::vector<std::string>* log, engine::testing::Harness* h) {
  log->push_back("begin");
  co_await engine::NextFrame();
  log->push_back("next frame " + std::to_string(Time::frameCount()));
  co_await engine::WaitForEndOfFrame();
  // In frame 2 the render count is already 2, which shows that this wait resumes after the frame
  // has been rendered.
  log->push_back("end of frame " + std::to_string(Time::frameCount()) + " after render " +
                 std::to_string(h->backend().framesRendered()));
  co_await engine::WaitUntil([] { return Time::frameCount() >= 5; });
  log->push_back("until " + std::to_string(Time::frameCount()));
  // A condition that already holds costs no frame, so this logs the same number as the line
  // before.
  co_await engine::WaitUntil([] { return true; });
  log->push_back("no wait " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, WaitsResumeAtTheirPointInTheFrame) {
  harness.Step();  // frame 1
  host->StartRoutine(Steps(&log, &harness));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));  // runs up to its first wait at once
  // Frames 2 to 6: one more than the last resume at frame 5 needs.
  harness.StepFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "next frame 2", "end of frame 2 after render 2", "until 5",
                                           "no wait 5"}));
}

Routine Inner(std::vector<std::string>* log, int* live) {
  FrameProbe probe(live);
  log->push_back("inner start");
  co_await engine::NextFrame();
  log->push_back("inner middle");
  co_await engine::NextFrame();
  log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log, int* live) {
  FrameProbe probe(live);
  log->push_back("outer start");
  // The inner routine starts at once, without a frame in between, and this one goes on only after
  // it has ended.
  co_await Inner(log, live);
  log->push_back("outer after inner");
  co_await engine::NextFrame();
  log->push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  host->StartRoutine(Outer(&log, &live));
  EXPECT_EQ(live, 2);
  // Three waits in all, two inner and one outer, fit in four steps.
  harness.StepFrames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner middle", "inner end",
                                           "outer after inner", "outer end"}));
  EXPECT_EQ(live, 0);
}

// Has no end of its own. While it is suspended two frames are alive, this one and the current
// Inner.
Routine Forever(std::vector<std::string>* log, int* live) {
  FrameProbe probe(live);
  while (true) {
    co_await Inner(log, live);
  }
}

// Each way a routine is stopped frees its frames, nested ones included.
TEST_F(RoutineTest, StoppingFreesFramesAndEndsTheRoutine) {
  struct Way {
    const char* name;
    std::function<void(Host*, engine::RoutineHandle)> stop;
  };
  const Way ways[] = {
      {"StopRoutine", [](Host* h, engine::RoutineHandle r) { h->StopRoutine(r); }},
      {"StopAllRoutines", [](Host* h, engine::RoutineHandle) { h->StopAllRoutines(); }},
      {"deactivate object", [](Host* h, engine::RoutineHandle) { h->gameObject()->SetActive(false); }},
      {"deactivate parent",
       [this](Host* h, engine::RoutineHandle) {
         // Only the parent is switched off; the host's own active flag is not touched.
         h->transform()->SetParent(scene().CreateGameObject("parent")->transform());
         h->transform()->parent()->gameObject()->SetActive(false);
       }},
      {"destroy object",
       [this](Host* h, engine::RoutineHandle) {
         engine::Destroy(h->gameObject());
         // Destruction waits for the end of a frame, so the frames are freed only after this step.
         harness.Step();
       }},
      {"destroy component",
       [this](Host* h, engine::RoutineHandle) {
         engine::Destroy(h);
         harness.Step();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Each way gets a fresh owner because some of them destroy it. The Ref then reads null, which
    // the cleanup at the end of the loop relies on.
    engine::Ref<Host> owner = scene().CreateGameObject("owner")->AddComponent<Host>();
    engine::RoutineHandle handle = owner->StartRoutine(Forever(&log, &live));
    harness.Step();
    EXPECT_EQ(live, 2);
    way.stop(owner.get(), handle);
    EXPECT_EQ(live, 0);
    // The log is shared by all the ways and not cleared, so the test compares its length before
    // and after.
    size_t lines = log.size();
    harness.StepFrames(3);
    EXPECT_EQ(log.size(), lines);
    if (owner) engine::Destroy(owner->gameObject());
  }
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
  host->StartRoutine(Forever(&log, &live));
  host->SetEnabled(false);
  harness.StepFrames(3);
  // StartRoutine itself logs one line, so a second one proves a resume after the component was
  // disabled.
  EXPECT_GT(log.size(), 1u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedAndFreed) {
  host->gameObject()->SetActive(false);
  engine::RoutineHandle handle = host->StartRoutine(Forever(&log, &live));
  EXPECT_FALSE(handle);
  EXPECT_EQ(live, 0);
  // Calling Forever only creates the coroutine; the empty log shows that its body was not entered.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(harness.HasLog("StartRoutine"));
}

Routine StopsItself(Host* host, std::vector<std::string>* log, int* live) {
  FrameProbe probe(live);
  co_await engine::NextFrame();
  host->gameObject()->SetActive(false);  // ends this very routine while it runs
  // Uses the log pointer kept in the frame, so the frame must not be freed before the routine
  // suspends.
  log->push_back("still running until the next wait");
  co_await engine::NextFrame();
  log->push_back("never");
}

TEST_F(RoutineTest, RoutineMayStopItself) {
  host->StartRoutine(StopsItself(host, &log, &live));
  harness.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"still running until the next wait"}));
  EXPECT_EQ(live, 0);
}

Routine Throws(int* live) {
  FrameProbe probe(live);
  // Waits first, so the exception comes out of a later resume and not out of StartRoutine.
  co_await engine::NextFrame();
  throw std::runtime_error("routine broke");
}

Routine ThrowsInside(int* live) {
  FrameProbe probe(live);
  co_await Throws(live);
}

Routine ConditionThrows(int* live) {
  FrameProbe probe(live);
  co_await engine::WaitUntil([] {
    // False on frame 1 and throwing on frame 2, hence the two steps in the test.
    if (Time::frameCount() > 1) throw std::runtime_error("condition broke");
    return false;
  });
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
  host->StartRoutine(Throws(&live));
  host->StartRoutine(ThrowsInside(&live));
  host->StartRoutine(ConditionThrows(&live));
  // One frame each for Throws and ConditionThrows, two for ThrowsInside with its nested Throws.
  EXPECT_EQ(live, 4);
  harness.StepFrames(2);
  EXPECT_EQ(live, 0);
  // One line per started routine: the nested exception is not logged again for the outer frame.
  EXPECT_EQ(harness.CountLogs("routine broke"), 2);
  EXPECT_EQ(harness.CountLogs("condition broke"), 1);
}

Routine Counter(int* ticks) {
  while (true) {
    ++*ticks;
    co_await engine::NextFrame();
  }
}

TEST_F(RoutineTest, SceneTeardownFreesRunningRoutines) {
  host->StartRoutine(Forever(&log, &live));
  harness.Step();
  EXPECT_EQ(live, 2);
  harness.DestroyEngine();
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthers) {
  int a = 0, b = 0;
  engine::RoutineHandle first = host->StartRoutine(Counter(&a));
  host->StartRoutine(Counter(&b));
  host->StopRoutine(first);
  harness.StepFrames(3);
  // The first tick falls inside StartRoutine, so the stopped counter keeps 1 and the other reaches
  // 1 + 3 = 4.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
}

}  // namespace
