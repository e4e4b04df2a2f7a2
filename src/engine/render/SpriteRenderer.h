// A sprite in the world (rooms, furniture, confetti): drawn at its transform, sized by the
// sprite's world size, tinted, in sorting order (higher on top).
#pragma once

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Behaviour {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  // The sprite's quad in world space: bottom-left, top-left, top-right, bottom-right (before
  // flipping, which only mirrors the picture). Empty (all at the position) without a sprite.
  std::array<Vector3, 4> GetWorldCorners() const;
};

}  // namespace engine
