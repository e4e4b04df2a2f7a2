// The gift box in the level-complete popup: goes back to its place, closed, on every opening.
#include "screens/GiftBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"

namespace lumo::pathgrid {

// Records the resting parent, scale and position that ResetUI restores, so it has to run before
// anything moves the box.
void GiftBox::Awake() {
  originalParent = engine::Ref<engine::Transform>(transform()->parent());
  originalScale = transform()->localScale();
  const engine::Vector2 at = RectT() ? RectT()->anchoredPosition() : engine::Vector2{};
  originalPosition = {at.x, at.y, 0.0f};
}

// Animations are removed first, since one still running could overwrite the values set below.
void GiftBox::ResetUI() {
  for (engine::CanvasGroup* part : {giftBase.get(), giftContainer.get(), giftTop.get()})
    if (part) UIAnimation::DestroyAllAnimations(part->gameObject());
  UIAnimation::DestroyAllAnimations(gameObject());
  // The parent comes back before scale and position, because both are local to it; passing false
  // keeps the local values instead of the place on screen.
  if (originalParent) transform()->SetParent(originalParent.get(), false);
  transform()->SetLocalScale(originalScale);
  if (engine::RectTransform* rt = RectT()) rt->SetAnchoredPosition({originalPosition.x, originalPosition.y});
  if (giftContainer) giftContainer->gameObject()->SetActive(false);
  for (engine::CanvasGroup* part : {giftBase.get(), giftTop.get()})
    if (part) part->gameObject()->SetActive(true);
  for (engine::CanvasGroup* part : {giftBase.get(), giftTop.get(), giftContainer.get()})
    if (part) part->alpha = 1.0f;
  // The base is left out: only the lid and the contents are moved back to their anchors.
  for (engine::CanvasGroup* part : {giftContainer.get(), giftTop.get()}) {
    if (!part) continue;
    if (auto* rt = part->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0.0f, 0.0f});
  }
}

}  // namespace lumo::pathgrid
