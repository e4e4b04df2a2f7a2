// Background work on a thread of its own: Begin once, then DoWork until a stop is requested,
// with a progress value any thread may read. Make workers with std::make_shared: the thread
// keeps its worker alive until it ends.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace lumo {

class Worker : public std::enable_shared_from_this<Worker> {
 public:
  virtual ~Worker() = default;

  // Runs on the worker thread when the thread has stopped (not on the main thread).
  std::function<void()> OnStopped;

  // Starts the thread; false (with an error line) when the worker is not owned by a
  // shared_ptr or the thread cannot be made.
  virtual bool StartWorker();
  // Any thread: the worker finishes its current DoWork and ends. A DoWork that never
  // returns is never stopped.
  void Stop();
  // The thread body: Begin, DoWork while not stopping, then SetStopped, also when Begin or
  // DoWork raises (the error is then rethrown; on the worker thread it is logged instead).
  void Run();
  virtual void SetStopped();

  bool Stopping() const;
  bool Stopped() const;
  float Progress() const;
  void SetProgress(float progress);
  // What Begin or DoWork raised, if anything (read it once Stopped is true).
  std::exception_ptr Error() const;

 protected:
  Worker() = default;
  // One unit of work.
  virtual void DoWork() = 0;
  // Set-up, on the worker thread.
  virtual void Begin() = 0;

 private:
  // Begin and DoWork until stopping; what they raised, also kept for Error().
  std::exception_ptr RunSteps();

  mutable std::mutex stopLock;
  mutable std::mutex progressLock;
  bool stopping = false;
  bool stopped = false;
  float progress = 0.0f;
  std::exception_ptr error_;  // guarded by stopLock
};

}  // namespace lumo
