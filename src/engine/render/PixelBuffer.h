// An RGBA image drawn by code: anti-aliased shapes from distance functions, for generated art.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// Straight (not premultiplied) RGBA, one byte a channel, rows top to bottom, y grows down.
class PixelBuffer {
 public:
  // A signed distance in pixels from a point to a shape's edge: negative inside.
  using Distance = std::function<float(Vector2 point)>;

  PixelBuffer() = default;
  PixelBuffer(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  Color GetPixel(int x, int y) const;  // transparent black outside the image

  void Clear(Color color);
  // Paints colour over the shape, sampled at pixel centres; the pixel-wide band round the
  // edge gets partial coverage, which is the anti-aliasing.
  void Fill(const Distance& shape, Color color);
  // Like Fill, but the colour fades from full at the centre of the shape to none at its edge
  // over `softness` pixels (glows, soft cursors).
  void FillSoft(const Distance& shape, float softness, Color color);

  // Distance functions to combine (std::min is a union, std::max an intersection).
  static float Circle(Vector2 p, Vector2 centre, float radius);
  static float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius);  // a segment, round ends
  static float Box(Vector2 p, Vector2 min, Vector2 max, float cornerRadius = 0.0f);

 private:
  void Blend(int x, int y, Color color, float coverage);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
