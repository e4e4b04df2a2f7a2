// Runs actions on the main thread: any thread queues an action with its argument, and the
// dispatcher runs the queue once per frame, in order, each action once.
#pragma once

#include <any>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lumo {

class InvokeOnMainThread : public engine::Behaviour {
 public:
  using Callback = std::function<void(const std::any& arg)>;

  // On the main thread: makes the dispatcher (object "InvokeOnMainThread", kept across
  // scene changes) unless there is one.
  static InvokeOnMainThread* CreateInstance();
  static InvokeOnMainThread* Instance() { return instance.get(); }
  // From any thread. Actions queued before CreateInstance wait for the dispatcher.
  static void Action(Callback callback, std::any arg);

  void QueueAction(Callback callback, std::any arg);

 protected:
  // Runs until the queue is empty, so actions queued by actions run in the same frame. An
  // action that raises is reported and dropped; the ones behind it still run.
  void Update() override;
  // What is still queued is dropped with the dispatcher (it may name objects of that scene).
  void OnDestroy() override;

 private:
  static inline engine::Ref<InvokeOnMainThread> instance;
};

}  // namespace lumo
