// Rectangle clipping for UI subtrees.
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Reduces the object's rectangle to axis-aligned world bounds; Awake asks for the RectTransform
// that worldRect() measures, and without one the result is a default Rect.
void RectMask2D::Awake() { gameObject()->AddComponent<RectTransform>(); }

Rect RectMask2D::worldRect() const {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return Rect();
  auto c = rt->GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Under rotation any corner can be outermost, so all four are compared.
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
