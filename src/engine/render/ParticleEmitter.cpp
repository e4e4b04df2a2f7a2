// Confetti-style particles.
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"

namespace engine {

// Throws, ages and retires particles held in two index-matched vectors, particles_ and baseAlpha_.
// Emit appends to both until maxParticles is reached, and Simulate advances the survivors and
// compacts both in place, so an index keeps pointing at the same particle in each. Update drives
// Simulate with frame time, while enabling can start a burst and disabling empties both.
void ParticleEmitter::Emit(int count) {
  Vector3 origin = transform()->position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.position = origin;
    float angle = (90.0f + Random::Range(-spreadDegrees, spreadDegrees)) * Mathf::Deg2Rad;
    float speed = Random::Range(minSpeed, maxSpeed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.rotation = Random::Range(0.0f, 360.0f);
    p.angularVelocity = Random::Range(-maxAngularVelocity, maxAngularVelocity);
    p.size = Random::Range(minSize, maxSize);
    p.lifetime = std::max(0.001f, Random::Range(minLifetime, maxLifetime));
    p.color = palette.empty() ? Color::white()
                              : palette[static_cast<size_t>(Random::Range(0, static_cast<int>(palette.size())))];
    particles_.push_back(p);
    baseAlpha_.push_back(p.color.a);
  }
}

void ParticleEmitter::Simulate(float dt) {
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    // Works on a copy, which is written back at kept; since kept never passes i, no unread entry
    // is overwritten and survivors stay in order.
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += Vector3(p.velocity * dt);
    p.rotation += p.angularVelocity * dt;
    float life = p.age / p.lifetime;
    // With fadeStart 0.7, a life of 0.85 gives 1 - 0.15 / 0.3 = 0.5. The 1e-5 floor avoids
    // dividing by zero when fadeStart is 1.
    float fade = life <= fadeStart ? 1.0f : 1.0f - (life - fadeStart) / std::max(1e-5f, 1.0f - fadeStart);
    // Fades from the stored starting alpha, because scaling the already faded one would compound
    // every step.
    p.color.a = baseAlpha_[i] * Mathf::Clamp01(fade);
    particles_[kept] = p;
    baseAlpha_[kept] = baseAlpha_[i];
    ++kept;
  }
  particles_.resize(kept);
  baseAlpha_.resize(kept);
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime()); }

void ParticleEmitter::OnEnable() {
  if (burstOnEnable > 0) Emit(burstOnEnable);
}

void ParticleEmitter::OnDisable() { Clear(); }

}  // namespace engine
