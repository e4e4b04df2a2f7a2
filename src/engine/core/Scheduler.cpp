// Scheduler: resumes routines whose waits are over, runs due delayed calls and destroys.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Time stamps are sums of frame steps; this keeps 1.0 s from reading as 0.9999999 s.
constexpr double kTimeSlack = 1e-6;

// Rethrowing is how the stored exception's type is reached. The pointer must not be null, so
// Finish checks before calling.
void Report(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Error("routine ended with an exception that is not a std::exception");
  }
}

// Gives the object that decides whether an entry moves: the object itself, or the one that holds
// the component.
const GameObject* ObjectOf(const Object* object) {
  if (auto* go = dynamic_cast<const GameObject*>(object)) return go;
  if (auto* component = dynamic_cast<const Component*>(object)) return component->gameObject();
  return nullptr;
}
}  // namespace

// One started routine chain. The task owns the root frame through the bare handle; an empty root
// means the frame is gone and the entry only waits for Compact.
struct Scheduler::Task {
  uint64_t id;
  Behaviour* owner;
  Routine::Handle root;
  bool running = false;
  bool stopped = false;
};

// A delayed call. A rate above 0 repeats it, and order settles which of two calls with the same
// due time runs first.
struct Scheduler::Call {
  Behaviour* owner;
  std::string name;
  std::function<void()> callback;
  double due;
  double rate;
  uint64_t order;
  bool done = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() { Clear(); }

RoutineHandle Scheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  tasks_.push_back(std::make_unique<Task>(Task{nextId_++, owner, root}));
  // The task is allocated on its own, so this reference holds even if the routine starts others
  // and tasks_ reallocates.
  Task& task = *tasks_.back();
  RoutineHandle handle{task.id};
  Run(task, root);
  return handle;
}

// Resumes the given frame, which may be a nested one, but judges the end by the root. While
// running is set, Stop and StopAll only mark the task, because a frame must not be destroyed while
// it executes; the mark is acted on here.
void Scheduler::Run(Task& task, Routine::Handle handle) {
  task.running = true;
  handle.resume();
  task.running = false;
  if (task.stopped || task.root.done()) Finish(task);
}

void Scheduler::Finish(Task& task) {
  // Emptied before the frame is destroyed, so destructors that call back into the scheduler find
  // nothing left to free twice.
  Routine::Handle root = std::exchange(task.root, {});
  if (!root) return;
  task.stopped = true;
  // Copied out first, since the promise holding the error dies with the frame.
  std::exception_ptr error = root.done() ? root.promise().error : nullptr;
  root.destroy();  // frees nested frames too: each is owned by the frame awaiting it
  if (error) Report(error);
}

void Scheduler::Stop(RoutineHandle handle) {
  for (auto& task : tasks_)
    if (task->id == handle.id && task->root) {
      task->stopped = true;
      // A routine that stops itself is freed once it suspends.
      if (!task->running) Finish(*task);
      return;
    }
}

void Scheduler::StopAll(const Behaviour* owner) {
  // Goes by index because freeing a frame runs destructors, which may start routines and grow the
  // list.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Task& task = *tasks_[i];
    if (task.owner != owner || !task.root) continue;
    task.stopped = true;
    if (!task.running) Finish(task);
  }
}

bool Scheduler::HasRoutines(const Behaviour* owner) const {
  for (const auto& task : tasks_)
    if (task->owner == owner && task->root && !task->stopped) return true;
  return false;
}

int Scheduler::routineCount() const {
  int n = 0;
  for (const auto& task : tasks_)
    if (task->root && !task->stopped) ++n;
  return n;
}

// Follows the child links to the innermost routine, as only that one holds the current wait. If A
// awaits B and B waits 0.5 s, B is resumed, and A continues when B ends.
void Scheduler::Resume(Task& task, bool endOfFrame) {
  if (!task.root || task.stopped || task.running) return;
  Routine::Handle leaf = task.root;
  while (leaf.promise().child) leaf = leaf.promise().child;
  Routine::Wait& wait = leaf.promise().wait;
  using Kind = Routine::Wait::Kind;
  bool ready = false;
  switch (wait.kind) {
    case Kind::None:
      ready = !endOfFrame;
      break;
    case Kind::Seconds:
      // With until at 1.0 and a clock at 0.9999995, the slack gives 1.0000005 and the wait is
      // over.
      ready = !endOfFrame && Time::timeAsDouble() + kTimeSlack >= wait.until;
      break;
    case Kind::SecondsRealtime:
      ready = !endOfFrame && Time::unscaledTimeAsDouble() + kTimeSlack >= wait.until;
      break;
    case Kind::NextFrame:
      // Strictly greater, so a wait begun in frame 7 ends in frame 8 and not in a later pass of
      // frame 7.
      ready = !endOfFrame && Time::frameCount() > wait.frame;
      break;
    case Kind::EndOfFrame:
      ready = endOfFrame;
      break;
    case Kind::Until:
      if (endOfFrame) break;
      try {
        ready = !wait.predicate || wait.predicate();
      } catch (...) {
        // A condition that throws ends its routine like a throw inside the routine would.
        Report(std::current_exception());
        task.stopped = true;
        Finish(task);
        return;
      }
      break;
  }
  if (!ready) return;
  // Cleared before resuming, because the routine may store its next wait in the same place;
  // clearing afterwards would wipe that one.
  wait = {};
  Run(task, leaf);
}

// Gives the real seconds until the nearest timed work, 0 for work that is overdue or due in the
// next pass, and empty if there is none. At timeScale 0.5 a call due in 2 scaled seconds counts as
// 4.
std::optional<double> Scheduler::SecondsUntilDue() const {
  std::optional<double> soonest;
  const auto consider = [&soonest](double seconds) {
    seconds = std::max(seconds, 0.0);
    if (!soonest || seconds < *soonest) soonest = seconds;
  };
  // Scaled time runs at timeScale against real time; at 0 nothing scaled ever falls due.
  const double scale = Time::timeScale();
  const auto scaled = [&](double due) {
    if (scale > 0.0) consider((due - Time::timeAsDouble()) / scale);
  };
  using Kind = Routine::Wait::Kind;
  for (const auto& task : tasks_) {
    if (!task->root || task->stopped) continue;
    Routine::Handle leaf = task->root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    const Routine::Wait& wait = leaf.promise().wait;
    switch (wait.kind) {
      case Kind::Seconds:
        scaled(wait.until);
        break;
      case Kind::SecondsRealtime:
        consider(wait.until - Time::unscaledTimeAsDouble());
        break;
      // A condition has no known time, so it adds nothing to the result.
      case Kind::Until:
        break;
      case Kind::None:
      case Kind::NextFrame:
      case Kind::EndOfFrame:
        consider(0.0);
        break;
    }
  }
  for (const auto& call : calls_)
    if (!call->done) scaled(call->due);
  for (const TimedDestroy& d : destroys_)
    if (d.target) scaled(d.due);
  return soonest;
}

void Scheduler::Invoke(Behaviour* owner, std::string name, std::function<void()> callback, double delay, double rate) {
  // A negative delay counts as 0. The order number comes from the same counter as the routine ids,
  // so it rises with each call.
  calls_.push_back(std::make_unique<Call>(
      Call{owner, std::move(name), std::move(callback), Time::timeAsDouble() + std::max(delay, 0.0), rate, nextId_++}));
}

void Scheduler::CancelInvoke(const Behaviour* owner, const std::string* name) {
  // Cancelled calls are only marked, since RunFrame may be holding pointers to them. A null name
  // matches every call of the owner.
  for (auto& call : calls_)
    if (call->owner == owner && (!name || call->name == *name)) call->done = true;
}

bool Scheduler::IsInvoking(const Behaviour* owner, const std::string* name) const {
  for (const auto& call : calls_)
    if (!call->done && call->owner == owner && (!name || call->name == *name)) return true;
  return false;
}

void Scheduler::DestroyAfter(Object* object, double delay) {
  destroys_.push_back({Ref<Object>(object), Time::timeAsDouble() + delay});
}

void Scheduler::RunFrame() {
  // While the depth is above 0 Compact does nothing, so indices and pointers used in this pass
  // stay valid even if a callback leads back here.
  ++passDepth_;
  // Only what existed when the step began; routines started now wait for the next frame.
  size_t taskCount = tasks_.size();
  for (size_t i = 0; i < taskCount; ++i) Resume(*tasks_[i], false);

  double now = Time::timeAsDouble() + kTimeSlack;
  // Collected after the routines ran, so a call they made with zero delay is included, while calls
  // added by the callbacks below wait for a later pass. Each Call has its own allocation, so the
  // pointers survive growth of calls_.
  std::vector<Call*> due;
  for (auto& call : calls_)
    if (!call->done && call->due <= now) due.push_back(call.get());
  std::stable_sort(due.begin(), due.end(), [](const Call* a, const Call* b) {
    return a->due != b->due ? a->due < b->due : a->order < b->order;
  });
  for (Call* call : due) {
    if (call->done) continue;  // cancelled by an earlier call
    // Advanced before the callback, so a cancel from inside it holds. The next time counts from
    // the due time, not from now: due 1.0 at rate 0.5, run at 1.02, gives 1.5. A call that is
    // behind runs once per pass until it catches up.
    if (call->rate > 0.0)
      call->due += call->rate;
    else
      call->done = true;
    try {
      call->callback();
    } catch (...) {
      Report(std::current_exception());
    }
  }

  for (size_t i = 0; i < destroys_.size();) {
    if (!destroys_[i].target || destroys_[i].due <= now) {
      Object* target = destroys_[i].target.get();
      // Removed before Destroy is called, and i stays put because the next entry slides into its
      // place. Entries whose target is already gone are dropped too.
      destroys_.erase(destroys_.begin() + static_cast<long>(i));
      if (target) Destroy(target);
    } else {
      ++i;
    }
  }
  --passDepth_;
  Compact();
}

void Scheduler::RunEndOfFrame() {
  ++passDepth_;
  size_t taskCount = tasks_.size();
  for (size_t i = 0; i < taskCount; ++i) Resume(*tasks_[i], true);
  --passDepth_;
  Compact();
}

void Scheduler::Compact() {
  if (passDepth_ > 0) return;
  std::erase_if(tasks_, [](const auto& task) { return !task->root && !task->running; });
  std::erase_if(calls_, [](const auto& call) { return call->done; });
}

void Scheduler::MoveTo(Scheduler& to, const std::function<bool(const GameObject*)>& keep) {
  for (auto& task : tasks_)
    if (task->root && keep(task->owner->gameObject())) {
      // Both tasks name the same frame for a moment; emptying the old root leaves the new task as
      // its one owner.
      to.tasks_.push_back(std::make_unique<Task>(*task));  // keeps its id: handles stay valid
      task->root = {};
    }
  for (auto& call : calls_)
    if (!call->done && keep(call->owner->gameObject())) {
      to.calls_.push_back(std::make_unique<Call>(std::move(*call)));
      call->done = true;
    }
  for (auto& d : destroys_)
    if (d.target && keep(ObjectOf(d.target.get()))) {
      to.destroys_.push_back(d);
      d.target.reset();
    }
  // Keeps ids unique after the move: with 42 here and 10 there, the target goes on from 42 and
  // can't reissue the id of a moved routine.
  to.nextId_ = std::max(to.nextId_, nextId_);
  Compact();
  std::erase_if(destroys_, [](const TimedDestroy& d) { return !d.target; });
}

void Scheduler::Clear() {
  // Frames are freed outside the list: their destructors may call back into the scheduler.
  std::vector<std::unique_ptr<Task>> tasks = std::move(tasks_);
  tasks_.clear();
  // The handle is emptied before the frame is destroyed, so the task no longer refers to it while
  // destructors run.
  for (auto& task : tasks)
    if (task->root) std::exchange(task->root, {}).destroy();
  calls_.clear();
  destroys_.clear();
}

}  // namespace engine
