// Combining canvas groups down the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Folds the enabled groups of one object into a single state and then combines it with the
// parent's; Combined recurses to the root first and applies each object on the way back down. An
// alpha of 0.5 under another 0.5 gives 0.25.
CanvasGroup::State CanvasGroup::Apply(const GameObject* object, State parent) {
  State own;
  bool stop = false;
  for (int i = 1; i < object->componentCount(); ++i) {
    auto* group = ComponentCast<CanvasGroup>(object->GetComponentAt(i));
    if (!group || !group->enabled()) continue;
    own.alpha *= group->alpha;
    own.interactable = own.interactable && group->interactable;
    own.blocksRaycasts = own.blocksRaycasts && group->blocksRaycasts;
    stop = stop || group->ignoreParentGroups;
  }
  // One group that ignores its parents is enough to cut off the inherited state for the whole
  // object.
  if (stop) return own;
  return {own.alpha * parent.alpha, own.interactable && parent.interactable,
          own.blocksRaycasts && parent.blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Combined(const Transform* transform) {
  if (!transform) return State();
  return Apply(transform->gameObject(), Combined(transform->parent()));
}

}  // namespace engine
