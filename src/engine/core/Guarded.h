// A value behind its own mutex: every read or change of a platform service's state goes
// through With(), so no access can forget the lock.
#pragma once

#include <mutex>
#include <utility>

namespace engine {

template <class T>
class Guarded {
 public:
  template <class F>
  decltype(auto) With(F&& access) {
    std::lock_guard lock(mutex_);
    return std::forward<F>(access)(value_);
  }

 private:
  std::mutex mutex_;
  T value_{};
};

}  // namespace engine
