// Sliding window per address; addresses gone quiet are forgotten once a window, so the table
// holds only the last minute's callers.
#include "server/SigninLimiter.h"

namespace lumo::server {

int64_t SigninLimiter::Attempt(const std::string& address, int64_t nowMs) {
  if (limit_ <= 0) return 0;
  std::lock_guard lock(mutex_);
  if (nowMs - lastSweepMs_ >= kWindowMs) {
    for (auto it = attempts_.begin(); it != attempts_.end();) {
      if (it->second.empty() || it->second.back() <= nowMs - kWindowMs)
        it = attempts_.erase(it);
      else
        ++it;
    }
    lastSweepMs_ = nowMs;
  }
  std::deque<int64_t>& times = attempts_[address];
  while (!times.empty() && times.front() <= nowMs - kWindowMs) times.pop_front();
  times.push_back(nowMs);
  // Keep no more than the window can refuse by, so a flood costs bounded memory.
  while (times.size() > static_cast<size_t>(limit_) + 1) times.pop_front();
  if (static_cast<int>(times.size()) <= limit_) return 0;
  return times[times.size() - static_cast<size_t>(limit_)] + kWindowMs - nowMs;
}

}  // namespace lumo::server
