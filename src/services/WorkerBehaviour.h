// Reports a worker's end on the main thread: the first frame that sees the worker stopped
// calls the finished callback and removes this host object.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "services/Worker.h"

namespace lumo {

class WorkerBehaviour : public engine::Behaviour {
 public:
  using FinishedCallback = std::function<void(Worker& worker)>;

  // Starts the worker on a new host object named "worker"; null when it could not start.
  static WorkerBehaviour* StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);
  bool Run(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);

  std::shared_ptr<Worker> worker;
  FinishedCallback finishedCallback;

 protected:
  void Update() override;
  // A worker still running when its host goes is asked to stop; its thread ends on its own.
  void OnDestroy() override;
};

}  // namespace lumo
