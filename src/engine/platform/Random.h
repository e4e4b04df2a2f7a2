// The engine's one random generator (game logic never calls rand()): uniform integers in a
// half-open range and floats in a closed one, seedable for reproducible runs, replaceable in
// tests that need a chosen outcome.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Random {
 public:
  // An integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // A float in [min, max], both ends included.
  static float Range(float min, float max);
  // A float in [0, 1].
  static float value();

  static void Seed(uint64_t seed);
  // Seeds from the operating system's entropy (a fresh sequence every run).
  static void SeedFromEntropy();

  // Tests: every Range call asks these instead (an empty function keeps the generator for
  // that kind). The integer result is kept inside the requested range.
  static void SetOverride(std::function<int(int min, int maxExclusive)> ints,
                          std::function<float(float min, float max)> floats = {});
  static void ClearOverride() { SetOverride({}, {}); }
};

}  // namespace engine
