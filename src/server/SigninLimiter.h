// Sign-in attempts per address over the last 60 seconds, counted in this process's memory.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lumo::server {

class SigninLimiter {
 public:
  static constexpr int64_t kWindowMs = 60000;

  // `limit` attempts per window; 0 lets every attempt through.
  explicit SigninLimiter(int limit) : limit_(limit) {}

  // Counts the attempt (every attempt counts, refused ones too). 0 when it may go on, else the
  // milliseconds until the oldest attempt in the window leaves it.
  int64_t Attempt(const std::string& address, int64_t nowMs);

 private:
  int limit_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<int64_t>> attempts_;
  int64_t lastSweepMs_ = 0;
};

}  // namespace lumo::server
