// A UI picture: a sprite (or a plain quad without one) stretched over the rectangle, tinted
// by its colour.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  // Simple images: draw the sprite at its aspect ratio, centred in the rectangle.
  bool preserveAspect = false;

  // Sizes the rectangle to the sprite's pixel size (at the canvas's 100 pixels per unit).
  void SetNativeSize();
  // The sprite's pixel size, or (0, 0) without a sprite.
  Vector2 nativeSize() const;

  float preferredWidth() const override { return nativeSize().x; }
  float preferredHeight() const override { return nativeSize().y; }
};

}  // namespace engine
