// Worker host: polls the worker each frame and hands it to the finished callback.
#include "services/WorkerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace lumo {

// Hosts a worker on a scene object and carries its end from the worker thread to the frame loop.
// Run starts the thread, Update polls Stopped and hands the worker over once, and OnDestroy
// requests a stop if that has not happened yet.
WorkerBehaviour* WorkerBehaviour::StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) {
    engine::Log::Error("[WorkerBehaviour] There is no scene to host the worker.");
    return nullptr;
  }
  auto* behaviour = scene->CreateGameObject("worker")->AddComponent<WorkerBehaviour>();
  if (!behaviour->Run(std::move(worker), std::move(finishedCallback))) {
    engine::Destroy(behaviour->gameObject());
    return nullptr;
  }
  return behaviour;
}

bool WorkerBehaviour::Run(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback) {
  if (!worker) return false;
  // Only logged: the worker still starts, and Update skips the call at the end.
  if (!finishedCallback) engine::Log::Error("[WorkerBehaviour] A worker needs a finished callback.");
  this->worker = std::move(worker);
  this->finishedCallback = std::move(finishedCallback);
  if (this->worker->StartWorker()) return true;
  this->worker.reset();
  return false;
}

void WorkerBehaviour::Update() {
  if (!worker || !worker->Stopped()) return;
  // Emptying the member makes a later Update return early and leaves OnDestroy nothing to stop,
  // while the local pointer keeps the worker alive through the callback.
  std::shared_ptr<Worker> finished = std::move(worker);
  engine::Destroy(gameObject());  // at the end of the frame, even if the callback raises
  if (finishedCallback) finishedCallback(*finished);
}

void WorkerBehaviour::OnDestroy() {
  if (worker) worker->Stop();
}

}  // namespace lumo
