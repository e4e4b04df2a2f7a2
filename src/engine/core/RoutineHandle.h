// Handle of a started routine, used to stop it.
#pragma once

#include <cstdint>

namespace engine {

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
