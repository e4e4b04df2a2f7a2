// Fades and blocks a whole UI subtree: alpha, interactable and blocks-raycasts, combined with
// every canvas group above it (multiplied alpha, and-ed flags) up to one that ignores its parents.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;
class Transform;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined effect of the groups on `transform` and its ancestors (enabled groups on
  // active objects only).
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Combined(const Transform* transform);
  // One step of that: the groups on `object` applied to the state of its parent.
  static State Apply(const GameObject* object, State parentState);
};

}  // namespace engine
