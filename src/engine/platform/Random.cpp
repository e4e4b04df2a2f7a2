// Random numbers from one mt19937_64 with our own range mapping, so a seed gives the same
// sequence with any standard library.
#include "engine/platform/Random.h"

#include <algorithm>
#include <optional>
#include <random>

#include "engine/core/Guarded.h"

namespace engine {
namespace {

struct RandomState {
  std::mt19937_64 generator{0x5eed5eedULL};
  std::function<int(int, int)> ints;
  std::function<float(float, float)> floats;
};

Guarded<RandomState>& State() {
  static auto* state = new Guarded<RandomState>();  // workers may draw numbers during exit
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
  // An override runs outside the lock: it may draw numbers itself.
  std::function<int(int, int)> ints;
  std::optional<int> drawn = State().With([&](RandomState& s) -> std::optional<int> {
    if (s.ints) {
      ints = s.ints;
      return std::nullopt;
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(Below(s.generator, span)));
  });
  return drawn ? *drawn : std::clamp(ints(min, maxExclusive), min, maxExclusive - 1);
}

float Random::Range(float min, float max) {
  std::function<float(float, float)> floats;
  std::optional<float> drawn = State().With([&](RandomState& s) -> std::optional<float> {
    if (s.floats) {
      floats = s.floats;
      return std::nullopt;
    }
    // 24 random bits over 2^24 - 1 steps: both ends reachable.
    float t = static_cast<float>(s.generator() >> 40) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
  });
  return drawn ? *drawn : floats(min, max);
}

float Random::value() { return Range(0.0f, 1.0f); }

void Random::Seed(uint64_t seed) {
  State().With([&](RandomState& s) { s.generator.seed(seed); });
}

void Random::SeedFromEntropy() {
  std::random_device entropy;
  Seed((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
}

void Random::SetOverride(std::function<int(int, int)> ints, std::function<float(float, float)> floats) {
  State().With([&](RandomState& s) {
    s.ints = std::move(ints);
    s.floats = std::move(floats);
  });
}

}  // namespace engine
