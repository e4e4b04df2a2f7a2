// Wall-clock time for game logic: whole seconds since 1970-01-01 UTC, replaceable so that
// tests (and cooldown logic under test) see the time they choose.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Clock {
 public:
  static int64_t UtcSeconds();

  // Reads time from `source`; an empty function goes back to the system clock.
  static void SetSource(std::function<int64_t()> source);
  // A clock standing still at `seconds` until moved by Advance or replaced.
  static void SetFixed(int64_t seconds);
  // Moves a fixed clock; any other clock becomes fixed at its current reading plus `seconds`.
  static void Advance(int64_t seconds);
  static void UseSystemClock() { SetSource({}); }
};

}  // namespace engine
