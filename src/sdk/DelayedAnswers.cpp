// Delayed answers of the stand-in services.
#include "sdk/DelayedAnswers.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace sdk {

void DelayedAnswers::After(float seconds, std::function<void()> answer) {
  pending_.push_back({clock_ + std::max(0.0f, seconds), std::move(answer)});
}

void DelayedAnswers::Tick(float unscaledSeconds) {
  clock_ += unscaledSeconds;
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->dueAt <= clock_ + 1e-9) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) p.answer();
  // An idle window sleeps between events; the next answer wakes it on time.
  for (const Pending& p : pending_) engine::Time::WakeWithin(p.dueAt - clock_);
}

}  // namespace sdk
