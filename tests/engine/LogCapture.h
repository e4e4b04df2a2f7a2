// Collects the log lines written while it lives, with the stderr echo muted.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testsupport {

// Subscribes to the log on construction, stores the type and message of each delivered line for
// Count and Has to search, and on destruction unsubscribes and restores the mute state it found.
class LogCapture {
 public:
  struct Line {
    LogType type;
    std::string message;
  };
  LogCapture() : wasMuted_(Log::muted()) {
    Log::SetMuted(true);
    id_ = Log::Subscribe([this](LogType type, const std::string& m, const std::string&) {
      lines_.push_back({type, m});
    });
  }
  ~LogCapture() {
    Log::Unsubscribe(id_);
    Log::SetMuted(wasMuted_);
  }
  // The subscribed lambda holds this, so a copy would receive no lines of its own and would
  // unsubscribe the same id a second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  int Count(LogType type) const {
    int n = 0;
    for (const Line& line : lines_) n += line.type == type;
    return n;
  }
  bool Has(const std::string& part) const {
    for (const Line& line : lines_)
      if (line.message.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::vector<Line> lines_;
  int id_ = 0;
  bool wasMuted_ = false;
};

}  // namespace engine::testsupport
