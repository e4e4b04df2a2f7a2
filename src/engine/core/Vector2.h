// 2D vector of floats: positions, sizes, anchors, pivots.
#pragma once

#include <cmath>

namespace engine {

// A small value type whose operators return new vectors, with the compound forms and the static
// helpers built on the same arithmetic. It converts implicitly to and from Vector3, so the two
// headers include each other: each declares the other type first, defines its own struct, and only
// then includes the other header and defines its converting constructor.
struct Vector3;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Drops z: transform positions pass for UI positions without a cast.
  constexpr Vector2(const Vector3& v);

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  // Component-wise product (scaling a size by a pivot or a scale).
  constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vector2 operator/(Vector2 o) const { return {x / o.x, y / o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  Vector2& operator/=(float s) { return *this = *this / s; }
  // Equal when closer than 1e-5, so positions that went through a transform still compare equal.
  constexpr bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  constexpr bool operator!=(Vector2 o) const { return !(*this == o); }

  // Needs no square root, which lets operator== stay constexpr by comparing with the square of its
  // tolerance.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    float m = magnitude();
    // A vector too short to have a dependable direction gives zero, which also avoids dividing by
    // 0.
    return m > 1e-5f ? *this / m : zero();
  }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
  // Taken per axis, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  // t is clamped to [0, 1].
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
  }
  // Goes past the ends: from 0 to 10 on an axis, t = 1.5 gives 15.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // Returns the target itself once it is within reach, so a step never overshoots. From (0, 0)
    // towards (3, 4) the distance is 5, and a step of 1 gives (0.6, 0.8). The test for 0 prevents
    // a division by zero when maxDistance is negative.
    return m <= maxDistance || m == 0.0f ? target : current + d / m * maxDistance;
  }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine

#include "engine/core/Vector3.h"

namespace engine {
// Reads the members of Vector3, so it has to follow the include that completes that type.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
}  // namespace engine
