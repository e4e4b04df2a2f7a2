// A scene's routines, delayed calls and delayed destroys (used through Behaviour and Destroy).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Behaviour;
class GameObject;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineHandle Start(Behaviour* owner, Routine routine);
  void Stop(RoutineHandle handle);
  // Stops every routine of `owner`.
  void StopAll(const Behaviour* owner);
  bool HasRoutines(const Behaviour* owner) const;
  int routineCount() const;

  void Invoke(Behaviour* owner, std::string name, std::function<void()> callback, double delay, double rate);
  // Every call of `owner`, or only those named `name` when it is not null.
  void CancelInvoke(const Behaviour* owner, const std::string* name);
  bool IsInvoking(const Behaviour* owner, const std::string* name) const;

  void DestroyAfter(Object* object, double delay);

  // Seconds of real time until the soonest routine wait, delayed call or timed destroy falls
  // due (0 for a routine that runs frame by frame), or nothing when none is timed. A routine
  // waiting on a condition is not counted: an idle window polls those at its own pace.
  std::optional<double> SecondsUntilDue() const;

  // Routine step of the frame: routines whose waits are over, then due calls and destroys.
  void RunFrame();
  // End-of-frame waits.
  void RunEndOfFrame();

  // Moves the routines and calls of the owners `keep` accepts into `to`.
  void MoveTo(Scheduler& to, const std::function<bool(const GameObject*)>& keep);
  // Frees every routine frame and drops every call.
  void Clear();

 private:
  struct Task;
  struct Call;
  struct TimedDestroy {
    Ref<Object> target;
    double due;
  };
  void Resume(Task& task, bool endOfFrame);
  void Run(Task& task, Routine::Handle handle);
  void Finish(Task& task);
  void Compact();

  std::vector<std::unique_ptr<Task>> tasks_;
  std::vector<std::unique_ptr<Call>> calls_;
  std::vector<TimedDestroy> destroys_;
  uint64_t nextId_ = 1;
  int passDepth_ = 0;
};

}  // namespace engine
