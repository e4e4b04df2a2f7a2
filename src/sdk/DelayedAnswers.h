// The later answers of a stand-in service: its callbacks arrive on the main thread after a
// delay of real (unscaled) time, as a real service's do, even while a time scale of 0 pauses
// the game. The owning component ticks it from its Update.
#pragma once

#include <functional>
#include <vector>

namespace sdk {

class DelayedAnswers {
 public:
  // Calls `answer` once `seconds` have passed, from a later Tick.
  void After(float seconds, std::function<void()> answer);
  // Advances the service's clock and runs the answers that are due, in the order they came;
  // answers may queue further answers.
  void Tick(float unscaledSeconds);
  int pendingCount() const { return static_cast<int>(pending_.size()); }
  void Clear() { pending_.clear(); }

 private:
  struct Pending {
    double dueAt;
    std::function<void()> answer;
  };
  std::vector<Pending> pending_;
  double clock_ = 0.0;
};

}  // namespace sdk
