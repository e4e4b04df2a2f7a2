// Keeps a bar along a window edge, enlarged in wide windows.
#include "screens/BarFit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/ColumnFit.h"

namespace lumo::pathgrid {

// Static, and it forwards to ColumnFit with this class's design width and maximum, so code without
// a BarFit instance can ask for the same enlargement.
float BarFit::ScaleFor(float canvasWidth, float canvasHeight) {
  return ColumnFit::ScaleFor(canvasWidth, canvasHeight, kDesignWidth, kMaxScale);
}

void BarFit::Update() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
  if (!parent) return;
  const engine::Rect area = parent->rect();
  // Both sizes start at -1, so the first call lays the bar out. After that, a changed field takes
  // effect only when the parent's size changes.
  if (area.width == appliedWidth_ && area.height == appliedHeight_) return;
  appliedWidth_ = area.width;
  appliedHeight_ = area.height;
  const float s = ScaleFor(area.width, area.height);
  const float edge = top ? 1.0f : 0.0f;
  rect->SetAnchors({0.5f, edge}, {0.5f, edge});
  rect->SetPivot({0.5f, edge});
  // Dividing by s cancels the local scale: at s = 1.5, a 1500-wide parent gives 1000 units, drawn
  // 1500 wide.
  rect->SetSizeDelta({width > 0.0f ? width : area.width / s, height});
  rect->SetAnchoredPosition({0.0f, (top ? -offset : offset) * s});
  rect->SetLocalScale(engine::Vector3(s, s, 1.0f));
}

}  // namespace lumo::pathgrid
