// The boards' periods as keys: a UTC day ("2026-12-25") and an ISO week ("2026-W52", weeks
// starting on Monday 00:00 UTC). A new period is a new key, so boards reset by themselves.
#pragma once

#include <cstdint>
#include <string>

namespace lumo::server {

class Periods {
 public:
  static std::string DayKey(int64_t unixSeconds);
  static std::string WeekKey(int64_t unixSeconds);
};

}  // namespace lumo::server
