// Covers the unsafe area above a bar.
#include "screens/UnsafeAreaFill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lumo::pathgrid {

void UnsafeAreaFill::Update() {
  if (!fill) return;
  const engine::Canvas* canvas = engine::Canvas::Find(transform());
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The bar may be enlarged in a wide window; the fill is measured in the bar's own units.
  const float barScale = std::max(transform()->localScale().y, 1e-3f);
  const float inset =
      (static_cast<float>(engine::Screen::height()) - engine::Screen::safeArea().yMax()) / (scale * barScale);
  if (inset == shown_) return;
  shown_ = inset;
  fill->SetOffsetMax({fill->offsetMax().x, inset});
  fill->gameObject()->SetActive(inset > 0.0f);
}

}  // namespace lumo::pathgrid
