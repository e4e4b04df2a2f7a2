// UI pictures.
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Canvas units per world unit of a sprite, as in the usual component engines.
constexpr float kReferencePixelsPerUnit = 100.0f;
}  // namespace

Vector2 Image::nativeSize() const {
  if (!sprite) return Vector2::zero();
  return sprite->rect().size() * (kReferencePixelsPerUnit / sprite->pixelsPerUnit());
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(nativeSize());
}

}  // namespace engine
