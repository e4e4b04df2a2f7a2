// World sprites.
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

// Places the sprite's quad around its pivot in local space, then takes each corner through the
// transform's matrix.
std::array<Vector3, 4> SpriteRenderer::GetWorldCorners() const {
  Vector2 size = sprite ? sprite->worldSize() : Vector2::zero();
  Vector2 pivot = sprite ? sprite->pivot() : Vector2(0.5f, 0.5f);
  // Size 2 by 1 with a centred pivot spans (-1, -0.5) to (1, 0.5).
  Vector2 lo = -pivot * size, hi = lo + size;
  Matrix2D m = transform()->localToWorldMatrix();
  return {m.MultiplyPoint({lo.x, lo.y, 0}), m.MultiplyPoint({lo.x, hi.y, 0}), m.MultiplyPoint({hi.x, hi.y, 0}),
          m.MultiplyPoint({hi.x, lo.y, 0})};
}

}  // namespace engine
