// 2D affine matrix (rotation, scale, translation) for transform hierarchies; z rides along
// as a plain offset because the game is flat.
#pragma once

#include <cmath>

#include "engine/core/Vector3.h"

namespace engine {

struct Matrix2D {
  // | a c tx |
  // | b d ty |
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f, tz = 0.0f;

  static constexpr Matrix2D Identity() { return {}; }
  // Scale, then rotate by eulerZ degrees counter-clockwise, then translate.
  static Matrix2D TRS(Vector3 translation, float eulerZDegrees, Vector3 scale) {
    float rad = eulerZDegrees * 3.14159265358979323846f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Matrix2D m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = translation.x;
    m.ty = translation.y;
    m.tz = translation.z;
    return m;
  }

  // this * o: applies o first.
  constexpr Matrix2D operator*(const Matrix2D& o) const {
    Matrix2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.tz = tz + o.tz;
    return m;
  }

  constexpr Vector3 MultiplyPoint(Vector3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
  }
  constexpr Vector3 MultiplyVector(Vector3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z}; }

  constexpr float Determinant() const { return a * d - b * c; }
  // A singular matrix (zero scale) inverts to one that maps everything onto its translation.
  constexpr Matrix2D Inverse() const {
    float det = Determinant();
    Matrix2D m;
    if (det == 0.0f) {
      m.a = m.b = m.c = m.d = 0.0f;
      m.tx = -tx;
      m.ty = -ty;
      m.tz = -tz;
      return m;
    }
    float inv = 1.0f / det;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.tz = -tz;
    return m;
  }

  // Rotation of the x axis, in degrees.
  float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979323846f; }
  // Length of the mapped axes (sign of x flips when the matrix mirrors).
  Vector3 LossyScale() const {
    float sx = std::sqrt(a * a + b * b);
    float sy = std::sqrt(c * c + d * d);
    if (Determinant() < 0.0f) sx = -sx;
    return {sx, sy, 1.0f};
  }
};

}  // namespace engine
