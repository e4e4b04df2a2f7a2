// Centres and, in wide windows, enlarges a screen's content column.
#include "screens/ColumnFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/BarFit.h"

namespace lumo::pathgrid {

float ColumnFit::ScaleFor(float parentWidth, float parentHeight, float width, float maxScale) {
  if (parentHeight <= 0.0f || parentWidth <= parentHeight) return 1.0f;
  // Half the width a wide window has to spare beside the column goes to enlarging it.
  return std::clamp(parentWidth / (2.0f * width), 1.0f, maxScale);
}

void ColumnFit::Update() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
  if (!parent) return;
  const engine::Rect area = parent->rect();
  if (area.width == appliedWidth_ && area.height == appliedHeight_) return;
  appliedWidth_ = area.width;
  appliedHeight_ = area.height;
  const float s = ScaleFor(area.width, area.height, width, maxScale);
  const float bars = BarFit::ScaleFor(area.width, area.height);
  const float top = topInset + topBar * bars, bottom = bottomInset + bottomBar * bars;
  rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({width, std::max(0.0f, area.height - top - bottom) / s});
  rect->SetAnchoredPosition({0.0f, -top});
  rect->SetLocalScale(engine::Vector3(s, s, 1.0f));
}

}  // namespace lumo::pathgrid
