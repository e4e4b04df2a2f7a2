// Main-thread dispatch, worker threads and their main-thread report, and routine hosts.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/testing/SceneTest.h"
#include "services/InvokeOnMainThread.h"
#include "services/RoutineStarter.h"
#include "services/Worker.h"
#include "services/WorkerBehaviour.h"

namespace lumo::test {
using namespace lumo;
namespace {

// Exercises the ways work moves between threads and frames: actions queued for the main thread,
// workers that run on their own thread and report back, and routines hosted by a scene object.
// Tests start the work, wait for the other thread by joining or yielding, and then step frames by
// hand. Results meant for the main thread must appear only after a step, so checks before and
// after it show where a callback ran. Flags shared with a running worker are atomic; those set by
// main-thread callbacks are plain.
class DispatchTest : public engine::testing::SceneTest {
 protected:
  // Waits (without a clock) until the worker thread has reported its end.
  static void WaitStopped(const Worker& worker) {
    // The bound turns a worker that never ends into a failed test instead of a hang.
    for (long spins = 0; !worker.Stopped() && spins < 2'000'000'000L; ++spins) std::this_thread::yield();
    // A fatal failure leaves only this helper; the calling test carries on.
    ASSERT_TRUE(worker.Stopped());
  }
};

TEST_F(DispatchTest, ActionsFromAnotherThreadRunOnceEachOnTheMainThreadInOrder) {
  ASSERT_NE(InvokeOnMainThread::CreateInstance(), nullptr);
  const std::thread::id mainThread = std::this_thread::get_id();
  // Needs no lock: the producer only queues, and the actions that write here run during Step on
  // this thread.
  std::vector<int> ran;
  bool allOnMain = true;
  std::thread producer([&] {
    for (int i = 0; i < 200; ++i)
      InvokeOnMainThread::Action(
          [&](const std::any& arg) {
            ran.push_back(std::any_cast<int>(arg));
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          },
          i);
  });
  // Joining first puts all 200 actions in the queue before the frame. The empty list then shows
  // that queueing alone runs nothing.
  producer.join();
  EXPECT_TRUE(ran.empty());
  Step();
  ASSERT_EQ(ran.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
  EXPECT_TRUE(allOnMain);
  // A second frame must find the queue empty, or actions would run twice.
  Step();
  EXPECT_EQ(ran.size(), 200u);
}

TEST_F(DispatchTest, QueuedByAnActionRunsInTheSameFrameAndARaisingActionIsDropped) {
  InvokeOnMainThread* dispatcher = InvokeOnMainThread::CreateInstance();
  std::vector<std::string> ran;
  dispatcher->QueueAction(
      [&](const std::any&) {
        ran.push_back("first");
        InvokeOnMainThread::Action([&](const std::any&) { ran.push_back("queued by first"); }, {});
      },
      {});
  dispatcher->QueueAction([&](const std::any&) { throw std::runtime_error("action broke"); }, {});
  // The argument is made a std::string explicitly, because any_cast needs the exact type and a
  // literal would be held as a const char*.
  dispatcher->QueueAction([&](const std::any& arg) { ran.push_back(std::any_cast<std::string>(arg)); },
                          std::string("after the broken one"));
  Step();
  // An action queued during the frame goes behind those already waiting, so it comes last but
  // still runs in this frame. The exception ends only its own action.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the broken one", "queued by first"}));
  EXPECT_EQ(harness.CountLogs("action broke"), 1);
  Step();
  EXPECT_EQ(ran.size(), 3u);
  // Still one log line after another frame: the failed action is not tried again.
  EXPECT_EQ(harness.CountLogs("action broke"), 1);
}

TEST_F(DispatchTest, TheDispatcherIsMadeOnceKeptAcrossScenesAndRunsWhatWaitedForIt) {
  int ran = 0;
  // Queued while no dispatcher exists. The action has to wait through the next frame and run once
  // one is created.
  InvokeOnMainThread::Action([&](const std::any&) { ++ran; }, {});
  Step();
  EXPECT_EQ(ran, 0);
  InvokeOnMainThread* dispatcher = InvokeOnMainThread::CreateInstance();
  EXPECT_EQ(InvokeOnMainThread::CreateInstance(), dispatcher);
  EXPECT_EQ(dispatcher->gameObject()->name, "InvokeOnMainThread");
  Step();
  EXPECT_EQ(ran, 1);

  // The same dispatcher must survive the scene change and still run new actions.
  harness.engine().NewScene();
  EXPECT_EQ(InvokeOnMainThread::Instance(), dispatcher);
  InvokeOnMainThread::Action([&](const std::any&) { ++ran; }, {});
  Step();
  EXPECT_EQ(ran, 2);
}

// Counts up to a limit, one step per DoWork.
class CountingWorker : public Worker {
 public:
  // Atomic because the test's thread reads it while the worker's thread may be counting.
  std::atomic<int> count{0};
  std::atomic<bool> begun{false};
  // The count starts at 0 and only rises, so -1 means no step throws.
  int throwAt = -1;

 protected:
  void Begin() override { begun = true; }
  void DoWork() override {
    // Tested before the increment: with 7, seven steps succeed, the eighth throws and the count
    // stays at 7.
    if (count == throwAt) throw std::runtime_error("work broke");
    // Stop only asks for the end. The rest of this step still runs, so the progress reaches 50 /
    // 50 = 1.
    if (++count == 50) Stop();
    SetProgress(static_cast<float>(count) / 50.0f);
  }
};

TEST_F(DispatchTest, AWorkerReportsItsEndOnTheMainThreadOnce) {
  auto worker = std::make_shared<CountingWorker>();
  std::atomic<int> stoppedCalls{0};
  // Set before the start, since the thread could otherwise end before the handler is in place.
  worker->OnStopped = [&] { ++stoppedCalls; };
  int finished = 0;
  std::thread::id finishedOn;
  WorkerBehaviour* host = WorkerBehaviour::StartWorker(worker, [&](Worker& w) {
    ++finished;
    finishedOn = std::this_thread::get_id();
    EXPECT_EQ(&w, worker.get());
  });
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->gameObject()->name, "worker");
  WaitStopped(*worker);
  EXPECT_TRUE(worker->begun);
  EXPECT_EQ(worker->count, 50);
  EXPECT_FLOAT_EQ(worker->Progress(), 1.0f);
  // OnStopped runs on the worker thread just after Stopped turns true.
  for (long spins = 0; stoppedCalls == 0 && spins < 2'000'000'000L; ++spins) std::this_thread::yield();
  EXPECT_EQ(stoppedCalls, 1);
  // The worker has ended, yet the finish callback waits for a frame on the main thread.
  EXPECT_EQ(finished, 0);  // not before a frame sees it

  Step();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finishedOn, std::this_thread::get_id());
  // The host object leaves the scene in the same frame that delivers the report.
  EXPECT_EQ(scene().Find("worker"), nullptr);
  Step();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(worker->Error());
}

TEST_F(DispatchTest, AWorkerWhoseWorkRaisesStillReportsItFinished) {
  // Covers a failure in the very first step and one after some work was done.
  for (int throwAt : {0, 7}) {
    auto worker = std::make_shared<CountingWorker>();
    worker->throwAt = throwAt;
    bool finished = false;
    WorkerBehaviour::StartWorker(worker, [&](Worker&) { finished = true; });
    WaitStopped(*worker);
    Step();
    EXPECT_TRUE(finished) << throwAt;
    EXPECT_EQ(worker->count, throwAt);
    EXPECT_TRUE(worker->Error());
    EXPECT_TRUE(harness.HasLog("work broke"));
    // Without this, the message of the first round would satisfy the log check of the second.
    harness.ClearLogs();
  }

  // Run on the calling thread passes the error on, after marking the worker stopped.
  auto direct = std::make_shared<CountingWorker>();
  direct->throwAt = 3;
  // With no thread in between, the caller is there to receive the exception, so Run lets it
  // through.
  EXPECT_THROW(direct->Run(), std::runtime_error);
  EXPECT_TRUE(direct->Stopped());
}

// DoWork blocks until the test lets it go.
class BlockedWorker : public Worker {
 public:
  // The flag is set under the mutex that the wait uses, so a release that comes before the wait is
  // seen by its condition and not lost.
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    wake_.notify_all();
  }
  std::atomic<bool> inWork{false};

 protected:
  void Begin() override {}
  void DoWork() override {
    inWork = true;
    std::unique_lock lock(mutex_);
    // The condition also guards against spurious wake-ups.
    wake_.wait(lock, [this] { return released_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool released_ = false;
};

TEST_F(DispatchTest, StopDoesNotEndAWorkWhileItRuns) {
  auto worker = std::make_shared<BlockedWorker>();
  bool finished = false;
  WorkerBehaviour::StartWorker(worker, [&](Worker&) { finished = true; });
  // Stop has to arrive while DoWork is running; sent earlier, it might end the worker before any
  // work began.
  for (long spins = 0; !worker->inWork && spins < 2'000'000'000L; ++spins) std::this_thread::yield();
  worker->Stop();
  EXPECT_TRUE(worker->Stopping());
  // Stopping is a request the worker meets between steps, so no number of frames finishes it while
  // DoWork blocks.
  harness.StepFrames(30);
  EXPECT_FALSE(worker->Stopped());
  EXPECT_FALSE(finished);
  EXPECT_NE(scene().Find("worker"), nullptr);

  // DoWork can now return, and the earlier Stop keeps it from being called again.
  worker->Release();
  WaitStopped(*worker);
  Step();
  EXPECT_TRUE(finished);
}

// The start is refused with a log line and no thread runs, so Begin is never reached.
TEST_F(DispatchTest, AWorkerNotOwnedBySharedPointerIsNotStarted) {
  CountingWorker onStack;
  EXPECT_FALSE(onStack.StartWorker());
  EXPECT_TRUE(harness.HasLog("[Worker] A worker must be made with std::make_shared"));
  EXPECT_FALSE(onStack.begun);
}

// `done` is held by reference across the wait, so the caller's variable must outlive the routine.
engine::Routine Wait(float seconds, bool& done) {
  co_await engine::WaitForSeconds(seconds);
  done = true;
}

engine::Routine Broken() {
  // Waiting a frame first makes the exception come from a later resume, not from the call that
  // starts the routine.
  co_await engine::NextFrame();
  throw std::runtime_error("routine broke");
}

TEST_F(DispatchTest, ARoutineHostGoesWhenItsRoutineEnds) {
  bool done = false;
  RoutineStarter* starter = RoutineStarter::StartRoutine(Wait(1.0f, done));
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(starter->gameObject()->name, "routine");
  harness.StepSeconds(0.5f);
  EXPECT_FALSE(done);
  EXPECT_NE(scene().Find("routine"), nullptr);
  // 0.5 + 0.6 = 1.1 seconds in total, just past the one-second wait.
  harness.StepSeconds(0.6f);
  EXPECT_TRUE(done);
  EXPECT_EQ(scene().Find("routine"), nullptr);

  RoutineStarter::StartRoutine(Broken());
  // Enough frames for the routine to resume and throw; its host must go just as after a normal
  // end.
  harness.StepFrames(2);
  EXPECT_TRUE(harness.HasLog("routine broke"));
  EXPECT_EQ(scene().Find("routine"), nullptr);
}

}  // namespace
}  // namespace lumo::test
