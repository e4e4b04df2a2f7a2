// Arranges the main screen's groups, stacked or side by side.
#include "screens/MainScreenLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/BarFit.h"

namespace lumo::pathgrid {

using engine::Rect;
using engine::Vector2;

// Only computes; Update applies the result. Rectangles are measured from the bottom-left corner
// with y growing upwards.
MainScreenLayout::Plan MainScreenLayout::Arrange(Vector2 size, const Config& c) {
  const float bars = BarFit::ScaleFor(size.x, size.y);
  // The top never drops below the bottom edge, so in a very short window the band has height 0,
  // not a negative one.
  const float bottom = c.bottomBar * bars, top = std::max(bottom, size.y - c.topBar * bars);
  Plan plan;
  plan.band = Rect(0, bottom, size.x, top - bottom);
  const float m = c.margin, bandH = plan.band.height;
  // The groups never grow past the bars, and shrink only when the room is short.
  const float stackH = c.brand.y + c.gap + c.actions.y;
  // The tightest of bar scale, height and width wins: with bars at 1, 460 units of free height for
  // a 920 stack and ample width, the scale is 0.5. The floor of 0.01 keeps it positive when there
  // is no room, as Update divides by it.
  const float stackScale = std::max(0.01f, std::min({bars, (bandH - 2 * m) / stackH, (size.x - 2 * m) / c.brand.x}));
  const float sideW = c.brand.x + c.actions.x + c.gap;
  const float sideScale =
      std::max(0.01f, std::min({bars, (bandH - 2 * m) / std::max(c.brand.y, c.actions.y), (size.x - 2 * m) / sideW}));
  // Side by side must win by more than 5 percent; ties stay stacked. Against a stacked scale of
  // 0.5, 0.52 stays stacked and 0.53 switches.
  plan.side = sideScale > stackScale * 1.05f;
  const float k = plan.side ? sideScale : stackScale;
  plan.scale = k;
  const Vector2 b = c.brand * k, a = c.actions * k;
  const float midY = bottom + bandH / 2;
  if (plan.side) {
    const float left = (size.x - (b.x + a.x + c.gap * k)) / 2;
    plan.brand = Rect(left, midY - b.y / 2, b.x, b.y);
    plan.actions = Rect(left + b.x + c.gap * k, midY - a.y / 2, a.x, a.y);
  } else {
    // Stacked from the top down: the brand hangs from groupTop, and the actions follow one scaled
    // gap below it.
    const float groupTop = midY + (stackH * k) / 2;
    plan.brand = Rect((size.x - b.x) / 2, groupTop - b.y, b.x, b.y);
    plan.actions = Rect((size.x - a.x) / 2, groupTop - b.y - c.gap * k - a.y, a.x, a.y);
  }
  return plan;
}

void MainScreenLayout::Update() {
  auto* self = GetComponent<engine::RectTransform>();
  if (!self) return;
  const Vector2 size = self->rect().size();
  // Skips the work until the size changes, so a change to config alone does not move the groups.
  if (size == arranged_) return;
  arranged_ = size;
  const Plan plan = Arrange(size, config);
  // The groups are designed at scale 1 and shown scaled, so their type grows with them.
  auto place = [&plan](engine::RectTransform* r, const Rect& at) {
    if (!r) return;
    // Anchoring to the bottom-left corner matches the plan's coordinates, and the centred pivot is
    // why the position below is the rectangle's centre.
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0.5f, 0.5f});
    // The plan's sizes are already scaled and the local scale applies again, so it is divided out
    // here: a width of 300 at scale 0.5 is set as 600.
    r->SetSizeDelta({at.width / plan.scale, at.height / plan.scale});
    r->SetAnchoredPosition({at.x + at.width / 2, at.y + at.height / 2});
    r->SetLocalScale(engine::Vector3(plan.scale, plan.scale, 1));
  };
  place(brand.get(), plan.brand);
  place(actions.get(), plan.actions);
}

}  // namespace lumo::pathgrid
