// Collects the log lines written while it lives, with the stderr echo muted: the one log
// capture of the tests (the harness holds one for its whole run).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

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
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  int Count(LogType type) const {
    int n = 0;
    for (const Line& line : lines_) n += line.type == type;
    return n;
  }
  // Lines whose message contains `part`.
  int Count(std::string_view part) const {
    int n = 0;
    for (const Line& line : lines_) n += line.message.find(part) != std::string::npos;
    return n;
  }
  bool Has(std::string_view part) const { return Count(part) > 0; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int id_ = 0;
  bool wasMuted_ = false;
};

}  // namespace engine::testing
