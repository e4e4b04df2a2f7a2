// Multicast notification: listeners are called in the order they were added.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Handler.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using HandlerType = Handler<Args...>;

  // Returns an id for RemoveListener(int). The same handler may be added more than once.
  int AddListener(HandlerType handler) {
    int id = nextId_++;
    listeners_.push_back({id, std::make_shared<HandlerType>(std::move(handler))});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
  }
  // Removes the most recently added listener equal to `handler`; false when there is none.
  bool RemoveListener(const HandlerType& handler) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      if (*it->handler == handler) {
        listeners_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() { listeners_.clear(); }

  // Listeners added while this runs are called from the next Invoke on; listeners removed
  // while it runs are not called any more.
  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
      if (Contains(entry.id)) (*entry.handler)(args...);
    }
  }

  int listenerCount() const { return static_cast<int>(listeners_.size()); }

 private:
  struct Entry {
    int id;
    std::shared_ptr<HandlerType> handler;
  };
  bool Contains(int id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& entry) { return entry.id == id; });
  }

  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
