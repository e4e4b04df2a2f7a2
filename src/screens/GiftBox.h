// The gift box in the level-complete popup: remembers where it sits and goes back there,
// closed, every time the popup opens.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIElementBehaviour.h"

namespace lumo::pathgrid {

class GiftBox : public UIElementBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> giftBase;
  engine::Ref<engine::CanvasGroup> giftTop;
  engine::Ref<engine::CanvasGroup> giftContainer;
  engine::AnimationCurve animCurve;
  engine::Ref<engine::Transform> originalParent;
  engine::Vector3 originalScale;
  engine::Vector3 originalPosition;

  void Awake() override;
  // Closed, in place, opaque, contents hidden, nothing moving.
  void ResetUI();
};

}  // namespace lumo::pathgrid
