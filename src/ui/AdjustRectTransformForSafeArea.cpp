// Fits a full-screen element's top and bottom edges inside the platform's safe area.
#include "ui/AdjustRectTransformForSafeArea.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "services/Utilities.h"

namespace lumo {

void AdjustRectTransformForSafeArea::Start() { AdjustScreen(); }

void AdjustRectTransformForSafeArea::AdjustScreen() {
  engine::RectTransform* rt = RectT();
  if (!rt) return;
  const engine::Rect safe = engine::Screen::safeArea();
  const float height = static_cast<float>(engine::Screen::height());
  engine::Canvas* canvas = Utilities::GetCanvas(rt);
  // Outside a canvas (or before it has a scale) pixels and canvas units coincide.
  float s = canvas ? canvas->scaleFactor() : 1.0f;
  if (!(s > 0.0f)) s = 1.0f;
  engine::Vector2 offsetMax = rt->offsetMax();
  engine::Vector2 offsetMin = rt->offsetMin();
  // The engine's safe area has its origin at the bottom left: the top inset is what lies
  // above yMax, the bottom inset what lies below yMin (read the other way round, a notch at
  // the top would push the bottom edge up and leave the top under the notch).
  offsetMax.y = -(height - safe.yMax()) / s;
  offsetMin.y = safe.yMin() / s;
  rt->SetOffsetMax(offsetMax);
  rt->SetOffsetMin(offsetMin);
}

}  // namespace lumo
