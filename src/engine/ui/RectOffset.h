// Padding of a layout group, in canvas units.
#pragma once

namespace engine {

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

}  // namespace engine
