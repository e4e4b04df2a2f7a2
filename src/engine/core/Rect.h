// Axis-aligned rectangle: position of its minimum corner plus size (y grows upward).
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Stores one corner and a size, and computes edges, corners and centre from them on each call, so
// a changed field shows at once in the derived values. Sizes are kept as given: a negative width
// puts xMax() below xMin().
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  // Corners become a size: MinMaxRect(1, 2, 4, 6) gives x 1, y 2, width 3, height 4.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Edges included; a rectangle of negative size is taken as its mirror.
  constexpr bool Contains(Vector2 p) const {
    // Puts the edges in ascending order first: x 5 with width -3 gives x0 = 2 and x1 = 5.
    float x0 = width < 0 ? x + width : x, x1 = width < 0 ? x : x + width;
    float y0 = height < 0 ? y + height : y, y1 = height < 0 ? y : y + height;
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
  }
  // The comparisons are strict, so spans 0 to 2 and 2 to 4 only touch and don't overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  constexpr bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace engine
