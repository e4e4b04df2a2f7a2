// An RGBA image drawn by code: anti-aliased shapes from distance functions, for generated art.
#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rasterises shapes into a byte image: Fill and FillSoft evaluate a distance function at every
// pixel centre, turn the result into coverage and pass it to Blend, which composites the colour
// over what is there. Shapes painted later therefore cover earlier ones, whereas Clear overwrites
// colour and alpha outright.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Negative sizes become 0, giving an empty buffer; otherwise the image starts as transparent
// black.
PixelBuffer::PixelBuffer(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      bytes_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Color PixelBuffer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
  const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void PixelBuffer::Clear(Color color) {
  for (size_t i = 0; i < bytes_.size(); i += 4) {
    bytes_[i] = ToByte(color.r);
    bytes_[i + 1] = ToByte(color.g);
    bytes_[i + 2] = ToByte(color.b);
    bytes_[i + 3] = ToByte(color.a);
  }
}

void PixelBuffer::Fill(const Distance& shape, Color color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float d = shape(Vector2{x + 0.5f, y + 0.5f});
      // Coverage is 1 from half a pixel inside, 0.5 on the edge and 0 from half a pixel outside.
      Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
}

void PixelBuffer::FillSoft(const Distance& shape, float softness, Color color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float d = shape(Vector2{x + 0.5f, y + 0.5f});
      // Depth inside the edge as a share of softness: at softness 10, d = -5 gives 0.5. A shape
      // shallower than softness never reaches full colour.
      const float t = std::clamp(-d / std::max(softness, 1e-3f), 0.0f, 1.0f);
      Blend(x, y, color, t * t * (3.0f - 2.0f * t));  // smoothstep: no visible rim
    }
}

float PixelBuffer::Circle(Vector2 p, Vector2 centre, float radius) {
  return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

float PixelBuffer::Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
  const float abx = b.x - a.x, aby = b.y - a.y;
  const float apx = p.x - a.x, apy = p.y - a.y;
  const float len2 = abx * abx + aby * aby;
  // Position of the nearest point along the segment, clamped to its ends; when a equals b it stays
  // 0 and the shape is a circle.
  const float t = len2 > 0 ? std::clamp((apx * abx + apy * aby) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(apx - abx * t, apy - aby * t) - radius;
}

float PixelBuffer::Box(Vector2 p, Vector2 min, Vector2 max, float cornerRadius) {
  const float cx = (min.x + max.x) * 0.5f, cy = (min.y + max.y) * 0.5f;
  // Half extents are shrunk by the corner radius, which the last line adds back as rounding. A 10
  // by 10 box with radius 2 has hx = 3, so its centre yields -3 - 2 = -5.
  const float hx = (max.x - min.x) * 0.5f - cornerRadius, hy = (max.y - min.y) * 0.5f - cornerRadius;
  const float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
}

void PixelBuffer::Blend(int x, int y, Color color, float coverage) {
  const float sa = color.a * coverage;
  // Also keeps the division below valid, since oa is at least sa.
  if (sa <= 0.0f) return;
  uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float da = p[3] / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  const float src[3] = {color.r, color.g, color.b};
  for (int c = 0; c < 3; ++c) {
    const float dc = p[c] / 255.0f;
    // Colours are stored straight, so both are weighted by alpha and the sum is divided by the
    // resulting alpha.
    p[c] = ToByte((src[c] * sa + dc * da * (1.0f - sa)) / oa);
  }
  p[3] = ToByte(oa);
}

}  // namespace engine
