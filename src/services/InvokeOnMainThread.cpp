// Main-thread dispatch: one process-wide queue under one lock, drained by the dispatcher.
#include "services/InvokeOnMainThread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace lumo {

namespace {

constexpr const char* kObjectName = "InvokeOnMainThread";

struct Queued {
  InvokeOnMainThread::Callback callback;
  std::any arg;
};

// The lock and the queue it guards; both made on first use and never destroyed, so threads
// that outlive static destruction still find them.
std::mutex& LockObj() {
  static auto* lock = new std::mutex();
  return *lock;
}
std::deque<Queued>& Actions() {
  static auto* actions = new std::deque<Queued>();
  return *actions;
}

}  // namespace

InvokeOnMainThread* InvokeOnMainThread::CreateInstance() {
  if (InvokeOnMainThread* existing = instance.get()) return existing;
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) {
    engine::Log::Error("[InvokeOnMainThread] There is no scene to host the dispatcher.");
    return nullptr;
  }
  engine::GameObject* host = scene->CreateGameObject(kObjectName);
  auto* dispatcher = host->AddComponent<InvokeOnMainThread>();
  instance = dispatcher;
  engine::DontDestroyOnLoad(host);
  return dispatcher;
}

void InvokeOnMainThread::Action(Callback callback, std::any arg) {
  std::lock_guard lock(LockObj());
  Actions().push_back({std::move(callback), std::move(arg)});
}

void InvokeOnMainThread::QueueAction(Callback callback, std::any arg) { Action(std::move(callback), std::move(arg)); }

void InvokeOnMainThread::Update() {
  for (;;) {
    Queued next;
    {
      // The lock is not held while the action runs: an action may wait for a thread that is
      // queueing right now.
      std::lock_guard lock(LockObj());
      if (Actions().empty()) return;
      next = std::move(Actions().front());
      Actions().pop_front();
    }
    if (!next.callback) continue;
    try {
      next.callback(next.arg);
    } catch (const std::exception& error) {
      engine::Log::Exception(error);
    } catch (...) {
      engine::Log::Exception("[InvokeOnMainThread] A queued action raised an unknown error.",
                             engine::Log::CurrentStackTrace());
    }
  }
}

void InvokeOnMainThread::OnDestroy() {
  if (instance.get() != this) return;
  std::deque<Queued> dropped;
  {
    std::lock_guard lock(LockObj());
    dropped.swap(Actions());
  }  // destroyed outside the lock: a capture's destructor may queue
}

}  // namespace lumo
