// Base of objects made by an ObjectSpawner: told when spawned, fades in and out, and goes
// back to its pool when it dies.
#pragma once

#include "engine/ui/RectTransform.h"
#include "ui/UIElementBehaviour.h"

namespace lumo {

class SpawnObject : public UIElementBehaviour {
 public:
  // Called each time the spawner hands this object out.
  virtual void Spawned() {}
  // Back to the pool it came from.
  void Die();
  // Alpha from 0 to 1 over `duration`.
  void FadeIn(float duration);
  // Alpha from 1 to 0 over `duration`, then back to the pool.
  void FadeOut(float duration);
  // The parent transform as a rect transform, or null.
  engine::RectTransform* ParentRectT() const;
};

}  // namespace lumo
