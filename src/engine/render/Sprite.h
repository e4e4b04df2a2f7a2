// A region of a texture drawn by images and sprite renderers, with its pivot, world scale and
// nine-slice borders.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  // rect: pixels of the texture (x, y from the bottom-left, as everything in the engine);
  // pivot: 0..1 within the rect; pixelsPerUnit: texture pixels per world unit.
  Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f);
  // The whole texture, centred.
  static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture,
                                        float pixelsPerUnit = 100.0f);
  static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

  const std::string& name() const { return name_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units (rect size / pixels per unit).
  Vector2 worldSize() const;

  // Nine-slice borders in texture pixels; all zero means the sprite stretches as a whole.
  float borderLeft = 0.0f, borderBottom = 0.0f, borderRight = 0.0f, borderTop = 0.0f;
  bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
