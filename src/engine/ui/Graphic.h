// Base of everything a canvas draws (images, labels): colour, raycast target, and the
// rectangle it covers. A renderer reads effectiveColor() and multiplies in the combined
// canvas-group alpha.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  // Whether the pointer can hit it.
  bool raycastTarget = true;
  // Multiplied into the colour by a selectable (a button's pressed tint); white by default.
  Color tint = Color::white();

  Color effectiveColor() const { return color * tint; }
  RectTransform* rectTransform() const;
  // The nearest enabled canvas above (or on) this object.
  Canvas* canvas() const;

  // Whether the screen point hits this graphic: inside its rectangle by default.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

  // Preferred size for layouts; negative means "no preference" (the rect is used as it is).
  virtual float preferredWidth() const { return -1.0f; }
  virtual float preferredHeight() const { return -1.0f; }

 protected:
  void Awake() override;
};

}  // namespace engine
