// Delayed calls by name: order, scaled time, cancelling, and dropping with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/testing/SceneTest.h"

namespace {

// Named callbacks are scheduled on an empty behaviour, frames are stepped, and the list of labels
// shows which callbacks ran and in what order. Asking for a call only queues it, even with a delay
// of 0; it runs inside a later frame, which is why a test can still cancel it or destroy its owner
// first.
class Host : public engine::Behaviour {};

class InvokeTest : public engine::testing::SceneTest {
 protected:
  Host* host = scene().CreateGameObject("host")->AddComponent<Host>();
  std::vector<std::string> calls;
  // The label is copied into the callback and may differ from the name given to Invoke, so two
  // calls with the same name can be told apart.
  std::function<void()> Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

TEST_F(InvokeTest, DueCallsRunByDueTimeThenByOrderOfAsking) {
  host->Invoke("late", Note("late"), 0.1f);
  host->Invoke("first", Note("first"), 0.05f);
  // Ties with "first" at 0.05, and the tie goes to the call that was asked for first.
  host->Invoke("second", Note("second"), 0.05f);
  host->Invoke("now", Note("now"), 0.0f);
  harness.Step(0.2f);  // one frame in which all four are due
  EXPECT_EQ(calls, (std::vector<std::string>{"now", "first", "second", "late"}));
}

TEST_F(InvokeTest, DelayIsScaledTime) {
  engine::Time::SetTimeScale(0.5f);
  host->Invoke("a", Note("a"), 1.0f);
  // At half speed a delay of 1 takes 2 seconds of frames, which is 120 frames of 1/60 s: still
  // pending after 119, run on the next.
  harness.StepFrames(119);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(host->IsInvoking("a"));
  harness.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(host->IsInvoking("a"));
}

TEST_F(InvokeTest, CancelByNameLeavesOtherNames) {
  host->Invoke("a", Note("a1"), 0.1f);
  host->Invoke("b", Note("b"), 0.1f);
  host->Invoke("a", Note("a2"), 0.2f);
  // Drops both calls named "a", whatever their delays.
  host->CancelInvoke("a");
  EXPECT_FALSE(host->IsInvoking("a"));
  EXPECT_TRUE(host->IsInvoking());
  harness.StepSeconds(0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(InvokeTest, ACallMayCancelALaterOneInTheSameFrame) {
  host->Invoke(
      "a",
      [this] {
        // "b" is already due in this frame, so a cancel has to be honoured even while the due
        // calls are being run.
        host->CancelInvoke("b");
        calls.push_back("a");
      },
      0.0f);
  host->Invoke("b", Note("b"), 0.0f);
  harness.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(InvokeTest, CallsDieWithTheirOwnerButNotWithDeactivation) {
  Host* other = scene().CreateGameObject("other")->AddComponent<Host>();
  host->Invoke("a", Note("destroyed owner"), 0.5f);
  other->Invoke("b", Note("inactive owner"), 0.5f);
  engine::Destroy(host->gameObject());
  other->gameObject()->SetActive(false);
  harness.StepSeconds(1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"inactive owner"}));
}

TEST_F(InvokeTest, RepeatingCallRunsAtItsRateUntilCancelled) {
  host->InvokeRepeating("tick", Note("tick"), 0.5f, 0.25f);
  harness.StepSeconds(1.0f);  // 0.5, 0.75, 1.0
  EXPECT_EQ(calls.size(), 3u);
  host->CancelInvoke("tick");
  harness.StepSeconds(1.0f);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(InvokeTest, CallsRunAfterRoutinesAndBeforeEndOfFrame) {
  struct Order : engine::Behaviour {
    std::vector<std::string>* calls;
    void Update() override { calls->push_back("update"); }
  };
  Order* order = scene().CreateGameObject("order")->AddComponent<Order>();
  order->calls = &calls;
  harness.Step();
  calls.clear();
  // The list is a parameter because a coroutine keeps copies of its parameters, while captures
  // would stay in the lambda object.
  auto routine = [](std::vector<std::string>* calls) -> engine::Routine {
    co_await engine::NextFrame();
    calls->push_back("routine");
    co_await engine::WaitForEndOfFrame();
    calls->push_back("end of frame");
  };
  host->StartRoutine(routine(&calls));
  host->Invoke("call", Note("invoke"), 0.0f);
  harness.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "routine", "invoke", "end of frame"}));
}

}  // namespace
