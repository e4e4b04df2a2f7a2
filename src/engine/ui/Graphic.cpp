// Drawn UI elements.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Ties a graphic to its rectangle: waking adds the RectTransform, and each lookup casts the
// object's transform to one again.
void Graphic::Awake() { gameObject()->AddComponent<RectTransform>(); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return Canvas::Find(transform()); }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  RectTransform* rt = rectTransform();
  // A transform that is not a RectTransform gives null here, which counts as no hit.
  return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
}

}  // namespace engine
