// Clips the drawing and the pointer hits of everything below it to its rectangle (a scroll
// view's viewport).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"

namespace engine {

class RectMask2D : public Behaviour {
 public:
  // The rectangle in world space (axis-aligned bounds of its corners).
  Rect worldRect() const;

 protected:
  void Awake() override;
};

}  // namespace engine
