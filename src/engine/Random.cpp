// Random numbers from one mt19937_64 with our own range mapping, so a seed gives the same
// sequence with any standard library.
#include "engine/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace engine {
namespace {

struct RandomState {
  std::mutex mutex;
  std::mt19937_64 generator{0x5eed5eedULL};
  std::function<int(int, int)> ints;
  std::function<float(float, float)> floats;
};

RandomState& State() {
  static RandomState* state = new RandomState();  // workers may draw numbers during exit
  return *state;
}

// Unbiased: rejects the few raw values that would make the low residues more likely.
uint64_t Below(std::mt19937_64& generator, uint64_t span) {
  uint64_t threshold = (0 - span) % span;
  for (;;) {
    uint64_t raw = generator();
    if (raw >= threshold) return raw % span;
  }
}

}  // namespace

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  RandomState& s = State();
  std::function<int(int, int)> ints;
  {
    std::lock_guard lock(s.mutex);
    if (!s.ints) {
      uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
      return static_cast<int>(min + static_cast<int64_t>(Below(s.generator, span)));
    }
    ints = s.ints;
  }
  return std::clamp(ints(min, maxExclusive), min, maxExclusive - 1);
}

float Random::Range(float min, float max) {
  RandomState& s = State();
  std::function<float(float, float)> floats;
  {
    std::lock_guard lock(s.mutex);
    if (!s.floats) {
      // 24 random bits over 2^24 - 1 steps: both ends reachable.
      float t = static_cast<float>(s.generator() >> 40) / static_cast<float>((1u << 24) - 1);
      return min + (max - min) * t;
    }
    floats = s.floats;
  }
  return floats(min, max);
}

float Random::value() { return Range(0.0f, 1.0f); }

void Random::Seed(uint64_t seed) {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.generator.seed(seed);
}

void Random::SeedFromEntropy() {
  std::random_device entropy;
  Seed((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
}

void Random::SetOverride(std::function<int(int, int)> ints, std::function<float(float, float)> floats) {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.ints = std::move(ints);
  s.floats = std::move(floats);
}

}  // namespace engine
