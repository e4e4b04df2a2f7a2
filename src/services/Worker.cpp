// Worker threads: cooperative stop, progress, and an end that is always reported.
#include "services/Worker.h"

#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace lumo {

// Runs a worker's steps on a detached thread and publishes the outcome through members guarded by
// stopLock. The thread started here and Run both go through RunSteps and then SetStopped, while
// Stop only raises a flag that RunSteps tests between DoWork calls. The error is stored before
// stopped turns true, so a poller that sees Stopped can read Error at once.
bool Worker::StartWorker() {
  std::shared_ptr<Worker> self = weak_from_this().lock();
  if (!self) {
    engine::Log::Error("[Worker] A worker must be made with std::make_shared to be started.");
    return false;
  }
  try {
    std::thread([self] {
      // An error has nowhere to go on this thread but the log, which it reaches before
      // Stopped reads true.
      if (std::exception_ptr error = self->RunSteps()) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          engine::Log::Exception(e);
        } catch (...) {
          engine::Log::Exception("[Worker] The worker raised an unknown error.", engine::Log::CurrentStackTrace());
        }
      }
      // OnStopped runs inside this call, and an exception leaving a thread's function would end
      // the whole process through std::terminate.
      try {
        self->SetStopped();
      } catch (const std::exception& e) {
        engine::Log::Exception(e);
      } catch (...) {
        engine::Log::Exception("[Worker] OnStopped raised an unknown error.", engine::Log::CurrentStackTrace());
      }
    }).detach();
  } catch (const std::system_error& error) {
    engine::Log::Error(std::string("[Worker] The worker thread could not be started: ") + error.what());
    return false;
  }
  return true;
}

void Worker::Stop() {
  std::lock_guard lock(stopLock);
  stopping = true;
}

std::exception_ptr Worker::RunSteps() {
  std::exception_ptr error;
  try {
    // A stop requested before this point does not skip Begin; it only means DoWork is never
    // called.
    Begin();
    while (!Stopping()) DoWork();
  } catch (...) {
    error = std::current_exception();
  }
  std::lock_guard lock(stopLock);
  error_ = error;
  return error;
}

void Worker::Run() {
  std::exception_ptr error = RunSteps();
  SetStopped();
  // Rethrown last, so the worker already reads as stopped when the caller receives the error.
  if (error) std::rethrow_exception(error);
}

void Worker::SetStopped() {
  {
    std::lock_guard lock(stopLock);
    stopped = true;
  }
  // Called after the lock is released: std::mutex is not recursive, so a callback asking Stopped()
  // under it would deadlock.
  if (OnStopped) OnStopped();
}

bool Worker::Stopping() const {
  std::lock_guard lock(stopLock);
  return stopping;
}

bool Worker::Stopped() const {
  std::lock_guard lock(stopLock);
  return stopped;
}

float Worker::Progress() const {
  std::lock_guard lock(progressLock);
  return progress;
}

void Worker::SetProgress(float value) {
  std::lock_guard lock(progressLock);
  progress = value;
}

std::exception_ptr Worker::Error() const {
  std::lock_guard lock(stopLock);
  return error_;
}

}  // namespace lumo
