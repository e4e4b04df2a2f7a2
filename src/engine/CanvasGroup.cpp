// Combining canvas groups down the hierarchy.
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

// Walks from the transform up to the root, multiplying alphas and and-ing the flags of active,
// enabled groups: alphas 0.5 and 0.5 give 0.25. A null transform yields the default state.
CanvasGroup::State CanvasGroup::Combined(const Transform* transform) {
  State state;
  for (const Transform* t = transform; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!group->isActiveAndEnabled()) continue;
      state.alpha *= group->alpha;
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      stop = stop || group->ignoreParentGroups;
    }
    // Tested after the inner loop, so sibling groups on this object still count.
    if (stop) break;
  }
  return state;
}

}  // namespace engine
