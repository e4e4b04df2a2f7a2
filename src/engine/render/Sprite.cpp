// Texture regions.
#include "engine/render/Sprite.h"

namespace engine {

// Builds sprites over a shared texture; both Create overloads end in this constructor, which
// replaces a pixelsPerUnit of zero or less with 100, so worldSize never divides by zero.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  // Measured before the texture pointer is moved away below; a null texture gives a default Rect.
  Rect whole =
      texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Rect();
  return std::make_shared<Sprite>(std::move(name), std::move(texture), whole, Vector2(0.5f, 0.5f), pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

// A 200 by 100 pixel rect at 100 pixels per unit measures 2 by 1.
Vector2 Sprite::worldSize() const { return rect_.size() / pixelsPerUnit_; }

}  // namespace engine
