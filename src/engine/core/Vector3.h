// 3D vector of floats: transform positions and scales (z is kept but the game is flat).
#pragma once

#include <cmath>

namespace engine {

// The three-component counterpart of Vector2, with the same tolerant equality, clamped
// interpolation and stepping, here counting z as well. Conversion from Vector2 is implicit, and
// its constructor is defined at the end, after the mutual include; whichever header comes in
// first, both structs are complete before either converting constructor is defined.
struct Vector2;

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  // With two arguments z stays 0, so flat positions can be written as {x, y}.
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // z = 0: UI positions pass for transform positions without a cast.
  constexpr Vector3(const Vector2& v);

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  Vector3& operator/=(float s) { return *this = *this / s; }
  // Equal when closer than 1e-5 (see Vector2).
  constexpr bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  constexpr bool operator!=(Vector3 o) const { return !(*this == o); }

  // Depth counts: vectors that match in x and y but lie 1 apart in z are neither equal nor at
  // distance 0.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    // At or below the 1e-5 limit the result is zero rather than a unit vector, so callers cannot
    // count on length 1.
    return m > 1e-5f ? *this / m : zero();
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // The component-wise product has no operator here, unlike in Vector2; Transform uses this to
  // multiply scales up the hierarchy.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // t is clamped to [0, 1].
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    // Clamping keeps the result between a and b: t = 1.5 gives the same as t = 1.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
  }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Steps along the straight line and ends on the target exactly. From the origin towards (2, 3,
    // 6) the distance is 7, so a step of 3.5 gives (1, 1.5, 3), and a step of 7 or more gives the
    // target.
    return m <= maxDistance || m == 0.0f ? target : current + d / m * maxDistance;
  }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine

#include "engine/core/Vector2.h"

namespace engine {
constexpr Vector3::Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
}  // namespace engine
