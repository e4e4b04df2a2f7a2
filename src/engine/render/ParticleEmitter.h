// A small particle system, enough for a confetti burst: Emit(n) throws particles from the
// emitter's position with random speeds and spins; gravity pulls them, they fade over their
// life and are gone after it. Runs on scaled time; randomness comes from engine::Random.
// Particles live in world space (the emitter's parent space when it has a RectTransform
// parent is not special: positions are world positions).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleEmitter : public Behaviour {
 public:
  struct Particle {
    Vector3 position;
    Vector2 velocity;
    float rotation = 0.0f;         // degrees
    float angularVelocity = 0.0f;  // degrees per second
    float size = 1.0f;
    Color color = Color::white();  // alpha already faded by age
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  std::shared_ptr<Sprite> sprite;  // null: plain squares
  // Colours picked at random per particle.
  std::vector<Color> palette{Color::white()};
  float minSpeed = 2.0f, maxSpeed = 6.0f;
  // Directions within this many degrees of straight up (180 = every way).
  float spreadDegrees = 60.0f;
  float minLifetime = 1.0f, maxLifetime = 2.0f;
  float minSize = 0.1f, maxSize = 0.2f;
  float maxAngularVelocity = 360.0f;
  Vector2 gravity{0.0f, -9.8f};
  // Fraction of the life after which a particle starts to fade.
  float fadeStart = 0.7f;
  int maxParticles = 500;
  int sortingOrder = 0;
  // Particles thrown each time the emitter becomes active (a celebration object that is
  // switched on); switching it off clears what is in flight.
  int burstOnEnable = 0;

  void Emit(int count);
  void Clear() {
    particles_.clear();
    baseAlpha_.clear();
  }
  const std::vector<Particle>& particles() const { return particles_; }
  bool isAlive() const { return !particles_.empty(); }

  // Advances every particle by `dt` seconds (Update does this with the scaled frame time).
  void Simulate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::vector<Particle> particles_;
  std::vector<float> baseAlpha_;
};

}  // namespace engine
